#pragma once
// CFileException: why a file operation failed. Nothing here is ever thrown: CFile::Open fills
// one when the caller passes it, so the reason can be told to the user or tested.
#include <windows.h>
#include "CObject.h"
#include "CString.h"

class CFileException : public CObject
{
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, const char* lpszFileName = nullptr);

    // The cause that best describes a system error code.
    static int OsErrorToException(LONG lOsError);

    int m_cause;
    LONG m_lOsError;     // the system error code, -1 when there is none
    CString m_strFileName;
};
