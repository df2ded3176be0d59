#include "CFileException.h"

IMPLEMENT_DYNAMIC(CFileException, CObject)

CFileException::CFileException(int cause, LONG lOsError, const char* lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{
}

int CFileException::OsErrorToException(LONG lOsError)
{
    static const struct { LONG osError; int cause; } table[] = {
        { NO_ERROR, none },
        { ERROR_FILE_NOT_FOUND, fileNotFound },
        { ERROR_PATH_NOT_FOUND, badPath },
        { ERROR_INVALID_NAME, badPath },
        { ERROR_BAD_PATHNAME, badPath },
        { ERROR_INVALID_DRIVE, badPath },
        { ERROR_FILENAME_EXCED_RANGE, badPath },
        { ERROR_TOO_MANY_OPEN_FILES, tooManyOpenFiles },
        { ERROR_ACCESS_DENIED, accessDenied },
        { ERROR_WRITE_PROTECT, accessDenied },
        { ERROR_FILE_EXISTS, accessDenied },
        { ERROR_ALREADY_EXISTS, accessDenied },
        { ERROR_INVALID_HANDLE, invalidFile },
        { ERROR_CURRENT_DIRECTORY, removeCurrentDir },
        { ERROR_CANNOT_MAKE, directoryFull },
        { ERROR_SEEK, badSeek },
        { ERROR_NEGATIVE_SEEK, badSeek },
        { ERROR_READ_FAULT, hardIO },
        { ERROR_WRITE_FAULT, hardIO },
        { ERROR_CRC, hardIO },
        { ERROR_SHARING_VIOLATION, sharingViolation },
        { ERROR_LOCK_VIOLATION, lockViolation },
        { ERROR_DISK_FULL, diskFull },
        { ERROR_HANDLE_DISK_FULL, diskFull },
        { ERROR_HANDLE_EOF, endOfFile },
    };
    for (const auto& entry : table)
        if (entry.osError == lOsError) return entry.cause;
    return genericException;
}
