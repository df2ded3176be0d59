#pragma once
// CFile: a binary file over a Win32 handle. No operation throws: a failed Open returns FALSE and
// fills the optional CFileException, Read returns the bytes it got, Write and Close return FALSE,
// Seek returns (ULONGLONG)-1; after any failure ::GetLastError() holds the system's reason.
// That keeps file errors from escaping a window procedure or crossing a module boundary.
#include <windows.h>
#include "CObject.h"
#include "CString.h"
#include "CFileException.h"

class CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    static const HANDLE hFileNull;

    CFile() = default;
    explicit CFile(HANDLE hFile) : m_hFile(hFile) {}
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Closes a file this object still holds, then opens lpszFileName.
    virtual BOOL Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual BOOL Close();
    // Closes without reporting anything, for clean-up after a failure.
    virtual void Abort();

    // The number of bytes read: fewer than nCount at the end of the file or on a failure.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual BOOL Write(const void* lpBuf, UINT nCount);
    virtual BOOL Flush();

    // The new position from the start, or (ULONGLONG)-1 on a failure.
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;

    CString GetFilePath() const { return m_strFileName; }
    // Whether any write since the file was opened failed: a writer that hands the file to other
    // code, which may ignore what Write returns, checks this before it trusts the content.
    BOOL HasWriteFailed() const { return m_bWriteFailed; }

    // hFileNull spelled out: a file object made during static initialisation must start closed too.
    HANDLE m_hFile = INVALID_HANDLE_VALUE;

protected:
    CString m_strFileName;
    BOOL m_bWriteFailed = FALSE;
};
