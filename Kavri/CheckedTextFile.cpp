#include "CheckedTextFile.h"
#include "CFile.h"

#include <zlib.h>

namespace {

const char* const kEnd = "End=";
// Far above the largest such file (a journal of the largest pack accepted, every path at its
// longest), far below what would hold the start up.
const ULONGLONG kMaxBytes = 16ULL * 1024 * 1024;

} // namespace

CCheckedTextFile::CCheckedTextFile(const CString& path, const char* header)
    : m_path(path), m_header(CString(header) + "\r\n") {}

CString CCheckedTextFile::Checksum(const CString& lines)
{
    const uLong sum = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(static_cast<const char*>(lines)),
                            static_cast<uInt>(lines.GetLength()));
    CString hex;
    hex.Format("%08lX", static_cast<unsigned long>(sum));
    return hex;
}

BOOL CCheckedTextFile::Exists() const { return GetFileAttributesA(m_path) != INVALID_FILE_ATTRIBUTES; }

BOOL CCheckedTextFile::Write(const CString& lines) const
{
    CString text = m_header + lines;
    text += kEnd + Checksum(text) + "\r\n";
    CFile file;
    if (!file.Open(WritingPath(), CFile::modeCreate | CFile::modeWrite)) return FALSE;
    BOOL written = file.Write(static_cast<const char*>(text), static_cast<UINT>(text.GetLength())) && file.Flush();
    written = file.Close() && written;
    if (written && MoveFileExA(WritingPath(), m_path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return TRUE;
    DeleteFileA(WritingPath());
    return FALSE;
}

CString CCheckedTextFile::Line(const char* key, const CString& value) { return CString(key) + "=" + value + "\r\n"; }

BOOL CCheckedTextFile::CanWrite(const CString& value)
{
    for (int i = 0; i < value.GetLength(); ++i)
        if (static_cast<unsigned char>(value[i]) < ' ') return FALSE;
    return TRUE;
}

BOOL CCheckedTextFile::Read(const std::function<BOOL(const CString& key, const CString& value)>& eachLine) const
{
    CString lines;
    if (!ReadChecked(lines)) return FALSE;
    for (int at = 0; at < lines.GetLength();) {
        const int end = lines.Find("\r\n", at);
        const CString line = lines.Mid(at, end - at);
        const int equals = line.Find('=');
        if (!eachLine(line.Left(equals < 0 ? 0 : equals), line.Mid(equals + 1))) return FALSE;
        at = end + 2;
    }
    return TRUE;
}

// The lines between the header and the checksum, each ending with "\r\n", once the checksum says
// they are as written.
BOOL CCheckedTextFile::ReadChecked(CString& lines) const
{
    CFile file;
    if (!file.Open(m_path, CFile::modeRead)) return FALSE;
    const ULONGLONG length = file.GetLength();
    if (length == 0 || length > kMaxBytes) return FALSE;
    CString all;
    const UINT read = file.Read(all.GetBuffer(static_cast<int>(length)), static_cast<UINT>(length));
    all.ReleaseBuffer(static_cast<int>(read));
    if (read != length || all.Find('\0') >= 0) return FALSE;
    const int end = all.Find(CString("\r\n") + kEnd);
    if (all.Left(m_header.GetLength()) != m_header || end < 0) return FALSE;
    const CString checked = all.Left(end + 2);
    if (all.Mid(end + 2) != kEnd + Checksum(checked) + "\r\n") return FALSE;
    lines = checked.Mid(m_header.GetLength());
    return TRUE;
}

void CCheckedTextFile::Remove() const
{
    DeleteFileA(m_path);
    DeleteFileA(WritingPath());
}
