#pragma once
// CStdioFile: a file read and written by lines. Opened as text (the default), every LF written
// is stored as CR LF and a CR directly before an LF is dropped on reading; any other CR stays.
// With typeBinary the bytes pass unchanged. Reading goes through a small buffer of its own,
// which Write, Seek and GetPosition take into account.
// In ReadString and WriteString, in either mode, a line's text ends at a NUL, as every text
// handed to the system does; the line still runs to its own line end, so that a NUL inside one
// field never joins the next line to it nor moves the lines after it.
#include "CFile.h"

class CStdioFile : public CFile
{
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;

    BOOL Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    BOOL Close() override;
    void Abort() override;

    // The next line without its line end, cut at a NUL; FALSE, with rString empty, when no line
    // is left. The last line counts even without a line end.
    virtual BOOL ReadString(CString& rString);
    virtual BOOL WriteString(const char* lpsz);
    // Every line of the text, each cut at a NUL it holds, with its line end.
    BOOL WriteString(const CString& text);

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
