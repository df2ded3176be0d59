#pragma once
// CStdioFile: a file read and written by lines. Opened as text (the default), every LF written
// is stored as CR LF and a CR directly before an LF is dropped on reading; any other CR stays.
// With typeBinary the bytes pass unchanged. Reading goes through a small buffer of its own,
// which Write, Seek and GetPosition take into account.
#include "CFile.h"

class CStdioFile : public CFile
{
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;

    BOOL Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    BOOL Close() override;
    void Abort() override;

    // The next line without its line end; FALSE, with rString empty, when no line is left.
    // The last line counts even without a line end.
    virtual BOOL ReadString(CString& rString);
    virtual BOOL WriteString(const char* lpsz);

    UINT Read(void* lpBuf, UINT nCount) override;
    BOOL Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;

private:
    BOOL FillBuffer();
    int PeekByte();
    int NextByte();
    BOOL DropReadAhead();
    UINT BufferedCount() const { return m_nBufLen - m_nBufPos; }

    BOOL m_bText = TRUE;
    UINT m_nBufPos = 0;
    UINT m_nBufLen = 0;
    // Read ahead a few pages at a time: a call to the system per line made a file of megabytes
    // cost a second.
    char m_buffer[16384];
};
