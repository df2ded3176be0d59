#pragma once
// A test application folder for the host: the shipped translation file, a settings file, stub
// lix libraries under PlugLix and instance files under Lix.
#include "CString.h"

namespace HostTestFolder {

// Folder of the running test program, where the stub libraries are built.
CString ModuleFolder();

// A fresh folder holding the shipped Kavri.Trad and a Kavri.ini with the given text.
CString Make(const char* prefix, const char* iniText);

// Copies the stub library <stub>.lix to PlugLix\<folder>\<folder>.lix.
void AddLibrary(const CString& app, const char* folder, const char* stub);
CString LibraryPath(const CString& app, const char* folder);

// A widget kind as the application folder ships it: PlugLix\<name> from the shipped App folder
// (skins, translations, icon) with the library built at lixFile.
void AddShippedLibrary(const CString& app, const char* name, const CString& lixFile);

// A valid instance file of a lix of that library, with the kind's own lines (each ending in "\n").
void SaveInstance(const CString& app, const char* id, const char* libraryName, const CString& ownLines = CString());
// The first of the kind's own lines in such a file; empty when the file cannot be read.
CString FirstOwnLine(const CString& app, const char* id, const char* libraryName);
// All of them, each ending in "\n".
CString AllOwnLines(const CString& app, const char* id, const char* libraryName);

void WriteText(const CString& path, const char* text);
BOOL Exists(const CString& path);

} // namespace HostTestFolder
