#include "CFile.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

DWORD DesiredAccess(UINT nOpenFlags)
{
    switch (nOpenFlags & 3) {
    case CFile::modeWrite: return GENERIC_WRITE;
    case CFile::modeReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
    }
}

// The compatibility mode shares nothing, as with an exclusive open.
DWORD ShareMode(UINT nOpenFlags)
{
    switch (nOpenFlags & 0x70) {
    case CFile::shareDenyWrite: return FILE_SHARE_READ;
    case CFile::shareDenyRead: return FILE_SHARE_WRITE;
    case CFile::shareDenyNone: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: return 0;
    }
}

DWORD CreationDisposition(UINT nOpenFlags)
{
    if (!(nOpenFlags & CFile::modeCreate)) return OPEN_EXISTING;
    return (nOpenFlags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
}

} // namespace

CFile::~CFile()
{
    Abort();
}

BOOL CFile::Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    Abort();
    SECURITY_ATTRIBUTES security = { sizeof(SECURITY_ATTRIBUTES), nullptr, !(nOpenFlags & modeNoInherit) };
    HANDLE file = CreateFileA(lpszFileName, DesiredAccess(nOpenFlags), ShareMode(nOpenFlags), &security,
                              CreationDisposition(nOpenFlags), FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        LONG osError = static_cast<LONG>(::GetLastError());
        if (pError) *pError = CFileException(CFileException::OsErrorToException(osError), osError, lpszFileName);
        SetLastError(static_cast<DWORD>(osError));
        return FALSE;
    }
    m_hFile = file;
    m_strFileName = lpszFileName;
    m_bWriteFailed = FALSE;
    if (pError) *pError = CFileException();
    return TRUE;
}

BOOL CFile::Close()
{
    BOOL closed = TRUE;
    if (m_hFile != INVALID_HANDLE_VALUE) closed = CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    m_strFileName.Empty();
    return closed;
}

void CFile::Abort()
{
    DWORD lastError = ::GetLastError();
    Close();
    SetLastError(lastError);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    DWORD got = 0;
    if (nCount == 0 || !ReadFile(m_hFile, lpBuf, nCount, &got, nullptr)) return 0;
    return got;
}

BOOL CFile::Write(const void* lpBuf, UINT nCount)
{
    DWORD written = 0;
    if (nCount == 0) return TRUE;
    if (!WriteFile(m_hFile, lpBuf, nCount, &written, nullptr)) {
        m_bWriteFailed = TRUE;
        return FALSE;
    }
    if (written == nCount) return TRUE;
    m_bWriteFailed = TRUE;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

BOOL CFile::Flush()
{
    return m_hFile != INVALID_HANDLE_VALUE && FlushFileBuffers(m_hFile);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    static const DWORD methods[] = { FILE_BEGIN, FILE_CURRENT, FILE_END };
    LARGE_INTEGER distance, result;
    distance.QuadPart = lOff;
    if (nFrom > end || !SetFilePointerEx(m_hFile, distance, &result, methods[nFrom])) return static_cast<ULONGLONG>(-1);
    return static_cast<ULONGLONG>(result.QuadPart);
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero, result;
    zero.QuadPart = 0;
    if (!SetFilePointerEx(m_hFile, zero, &result, FILE_CURRENT)) return static_cast<ULONGLONG>(-1);
    return static_cast<ULONGLONG>(result.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_hFile, &size)) return static_cast<ULONGLONG>(-1);
    return static_cast<ULONGLONG>(size.QuadPart);
}
