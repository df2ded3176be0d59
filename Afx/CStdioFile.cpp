#include "CStdioFile.h"

#include <string.h>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

// The text with each of its lines cut at its first NUL, the line ends kept.
CString LinesCutAtNul(const CString& text)
{
    const char* rest = text;
    const char* const end = rest + text.GetLength();
    if (strlen(rest) == static_cast<size_t>(text.GetLength())) return text;
    CString cut;
    while (rest < end) {
        const char* lineFeed = static_cast<const char*>(memchr(rest, '\n', end - rest));
        const char* lineEnd = lineFeed ? lineFeed : end;
        cut += CString(rest, static_cast<int>(strnlen(rest, lineEnd - rest)));
        if (lineFeed) cut += '\n';
        rest = lineFeed ? lineFeed + 1 : end;
    }
    return cut;
}

} // namespace

BOOL CStdioFile::Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    m_bText = !(nOpenFlags & typeBinary);
    return CFile::Open(lpszFileName, nOpenFlags, pError);
}

BOOL CStdioFile::Close()
{
    m_nBufPos = m_nBufLen = 0;
    return CFile::Close();
}

void CStdioFile::Abort()
{
    m_nBufPos = m_nBufLen = 0;
    CFile::Abort();
}

BOOL CStdioFile::ReadString(CString& rString)
{
    rString.Empty();
    BOOL gotAny = FALSE;
    BOOL endedByLineFeed = FALSE;
    while (!endedByLineFeed && (BufferedCount() > 0 || FillBuffer())) {
        const char* start = m_buffer + m_nBufPos;
        const char* lineFeed = static_cast<const char*>(memchr(start, '\n', BufferedCount()));
        UINT span = lineFeed ? static_cast<UINT>(lineFeed - start) : BufferedCount();
        if (span > 0) rString += CString(start, static_cast<int>(span));
        endedByLineFeed = lineFeed != nullptr;
        m_nBufPos += span + (endedByLineFeed ? 1 : 0);
        gotAny = TRUE;
    }
    int length = rString.GetLength();
    if (m_bText && endedByLineFeed && length > 0 && rString[length - 1] == '\r') rString.Delete(length - 1);
    const int textLength = static_cast<int>(strlen(rString));
    if (textLength < rString.GetLength()) rString = rString.Left(textLength);
    return gotAny;
}

BOOL CStdioFile::WriteString(const char* lpsz)
{
    return Write(lpsz, static_cast<UINT>(strlen(lpsz)));
}

BOOL CStdioFile::WriteString(const CString& text)
{
    const CString cut = LinesCutAtNul(text);
    return WriteString(static_cast<const char*>(cut));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    char* out = static_cast<char*>(lpBuf);
    UINT stored = 0;
    while (stored < nCount) {
        int ch = NextByte();
        if (ch < 0) break;
        if (m_bText && ch == '\r' && PeekByte() == '\n') continue;
        out[stored++] = static_cast<char>(ch);
    }
    return stored;
}

BOOL CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    if (!DropReadAhead()) return FALSE;
    if (!m_bText) return CFile::Write(lpBuf, nCount);
    // Each LF grows into two bytes, so a chunk is flushed while room for two remains.
    const char* in = static_cast<const char*>(lpBuf);
    char chunk[16384];
    UINT used = 0;
    for (UINT i = 0; i < nCount; ++i) {
        if (in[i] == '\n') chunk[used++] = '\r';
        chunk[used++] = in[i];
        if (used >= sizeof(chunk) - 1) {
            if (!CFile::Write(chunk, used)) return FALSE;
            used = 0;
        }
    }
    return CFile::Write(chunk, used);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (!DropReadAhead()) return static_cast<ULONGLONG>(-1);
    return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetPosition() const
{
    ULONGLONG position = CFile::GetPosition();
    return position == static_cast<ULONGLONG>(-1) ? position : position - BufferedCount();
}

BOOL CStdioFile::FillBuffer()
{
    m_nBufPos = 0;
    m_nBufLen = CFile::Read(m_buffer, sizeof(m_buffer));
    return m_nBufLen > 0;
}

int CStdioFile::PeekByte()
{
    if (BufferedCount() == 0 && !FillBuffer()) return -1;
    return static_cast<unsigned char>(m_buffer[m_nBufPos]);
}

int CStdioFile::NextByte()
{
    int ch = PeekByte();
    if (ch >= 0) ++m_nBufPos;
    return ch;
}

// Bytes read ahead but not yet handed out lie before the file pointer; step back over them
// so that writing and seeking start where the reader stands.
BOOL CStdioFile::DropReadAhead()
{
    LONGLONG unread = BufferedCount();
    m_nBufPos = m_nBufLen = 0;
    return unread == 0 || CFile::Seek(-unread, current) != static_cast<ULONGLONG>(-1);
}
