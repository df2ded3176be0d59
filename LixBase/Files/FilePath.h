#pragma once
// Path text helpers shared by the file records, the tree operations and their callers.
#include "CString.h"

// folder + "\" + name, without doubling a trailing "\" and without one for an empty folder.
CString JoinPath(const CString& folder, const CString& name);

// The text before the last "\"; empty when there is none.
CString GetFolderOf(const CString& path);

// Creates every missing folder of the path, outermost first; failures are ignored.
void MakePath(const CString& path);
