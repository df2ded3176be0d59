#pragma once
// The mail password as an instance-file line: protected with the Windows user's data
// protection, so that the file alone (a copy, a backup, a pack) does not give it away. A line
// without the mark was written by an earlier version, which kept the password as typed.
#include "CString.h"

class CProtectedPassword
{
public:
    enum Reading
    {
        kPlain,       // an earlier version's line: the password as typed
        kProtected,   // unprotected for this user
        kUnreadable,  // marked, but not for this user or damaged
    };

    // The line for a password: the mark and the protected bytes in base64; an empty text for an
    // empty password, or when protection fails (never the password as typed).
    static CString ToLine(const CString& password);
    // The password of a line; empty when the line is unreadable.
    static Reading FromLine(const CString& line, CString& password);
};
