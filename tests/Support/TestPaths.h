#pragma once
// Folders for tests: a fresh temporary folder per fixture and the output folder for renderings.
#include "CString.h"

#include <set>
#include <string>

namespace TestPaths {

// Windows path of a Unix path of the build machine (Wine shows its root as drive Z).
CString FromUnixPath(const char* unixPath);

// Windows path of the build tree's test-output folder (PNG renderings for review).
CString OutputFolder();

// Creates a new empty folder under the system's temporary folder; the caller removes it.
CString MakeTempFolder(const char* prefix);

// Removes a folder tree made by MakeTempFolder (or a file), at any depth.
void RemoveTree(const CString& folder);

// A chain of folders made under the folder until its path is `length` characters long, each
// name of 99 letters at most (with the "\\?\" prefix of the wide calls: the plain calls and the
// shell stop short of MAX_PATH); its path.
CString MakeDeepFolder(const CString& folder, int length);

// Copies what a folder holds, subfolders included, into another folder (created when missing).
void CopyTree(const CString& from, const CString& to);

// Every file and folder under the folder, as paths relative to it ("sub", "sub\\file.txt").
std::set<std::string> TreeNames(const CString& folder);

// Writes a file with the given bytes, at a path of any length; returns false on failure.
bool WriteFileBytes(const CString& path, const void* data, int size);

// Reads a whole file; an empty text when it cannot be read.
CString ReadFileBytes(const CString& path);

} // namespace TestPaths
