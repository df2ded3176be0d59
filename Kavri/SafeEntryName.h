#pragma once
// The rule that keeps what an archive names inside the folder it is extracted to.
#include "CString.h"

// Whether an entry name, read with "/" and "\" as separators, may be joined to the base folder
// (which ends with a backslash). Refused: an empty name, a name that starts at a root ("/x",
// "\x"), holds a ":" (drives, streams), has a ".." component, a component that Windows would
// silently shorten (ending with "." or " ") or that names a device (CON, NUL, COM1...), and a
// name that makes a path of MAX_PATH characters or more: it is never cut to fit.
bool IsSafeEntryName(const CString& baseFolder, const char* name);

// The folders of an entry name or relative path: all before its last "/" or "\".
CString EntryFolderPart(const char* name);
