#pragma once
// The rule that keeps what an archive names inside the folder it is extracted to.
#include "CString.h"

// Why an entry name, read with "/" and "\" as separators, may not be joined to the base folder
// (which ends with a backslash).
enum EntryNameFault
{
    ENTRY_NAME_SAFE,
    ENTRY_NAME_OUTSIDE,   // starts at a root ("/x", "\x") or a drive ("C:x"), or has a ".." component
    ENTRY_NAME_INVALID,   // empty, holds a ":" (a stream), a control character or one of < > " | ? *
                          // (no Windows name has them), a component that Windows would silently
                          // shorten (ending with "." or " ") or that names a device (CON, NUL, COM1...)
    ENTRY_NAME_TOO_LONG,  // makes a path of MAX_PATH characters or more: it is never cut to fit
};

EntryNameFault CheckEntryName(const CString& baseFolder, const char* name);

inline bool IsSafeEntryName(const CString& baseFolder, const char* name)
{
    return CheckEntryName(baseFolder, name) == ENTRY_NAME_SAFE;
}

// The folders of an entry name or relative path: all before its last "/" or "\".
CString EntryFolderPart(const char* name);
