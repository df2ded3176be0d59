#pragma once
// Path text helpers shared by the file records, the tree operations and their callers.
#include <string>
#include "CString.h"

// folder + "\" + name, without doubling a trailing "\" and without one for an empty folder.
CString JoinPath(const CString& folder, const CString& name);

// The folder ending with one "\", as the beginning of the paths inside it.
CString WithBackslash(const CString& folder);

// folder + name when the name stays inside the folder; the folder alone when it would lead out
// of it (a ".." step, a drive, a root or a share), so that a skin, pack or instance file naming
// such a file reads as naming none. The folder ends with a backslash.
CString PathInsideFolder(const CString& folder, const CString& name);

// A shell-browser skin file named from a widget's skin folder (<App>\PlugLix\<Name>\Skin\<Skin>\):
// the skins share one in the application's own folder, reached through "..\..\..\..\". The
// path when it stays inside the application folder; the skin folder alone otherwise.
CString SharedSkinFilePath(const CString& skinFolder, const CString& name);

// The text before the last "\"; empty when there is none.
CString GetFolderOf(const CString& path);

// Creates every missing folder of the path, outermost first; failures are ignored.
void MakePath(const CString& path);

// The path as the wide calls of the file system take it at any length: a full path as long as
// the plain calls' limit or longer gets the "\\?\" prefix ("\\?\UNC\" for a share), so that a
// file deeper than that limit is still reached; a shorter path stays as it is.
std::wstring WideFilePath(const CString& path);

// The wide path's text in the code page of the plain calls; FALSE when a character has no place
// in it (the path would name another file or none).
BOOL NarrowFilePath(const std::wstring& wide, CString& narrow);
