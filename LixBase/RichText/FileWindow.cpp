#include "FileWindow.h"
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include "PictureHeader.h"

namespace {

// At first as large as a picture file's first read, whose buffer becomes the window: a small file's
// walk touches no other memory than what it keeps (fresh memory costs here more than reading into
// the same again). Each read costs some 35 us under Wine beside what it reads (a 37 MB walk took
// 20 ms in reads of 64 KB, 5 in reads of 256 KB), so a walk that goes on past the first megabyte
// (passing over less than such a window) reads a larger window; one that jumps there (to a TIFF's
// values, say) reads what it may need.
const size_t kFirstWindowSize = 64 << 10, kLongWalkWindowSize = 256 << 10;
const unsigned long long kLongWalk = 1 << 20;

} // namespace

CFileWindow::CFileWindow(HANDLE file, unsigned long long size, std::vector<BYTE>* first, unsigned long long mostRead)
    : m_file(file), m_size(size)
{
    m_buffer.swap(*first);
    m_held = static_cast<size_t>(std::min<unsigned long long>(m_buffer.size(), m_size));
    m_readLeft = mostRead - std::min<unsigned long long>(mostRead, m_held);
}

const BYTE* CFileWindow::At(unsigned long long offset, size_t least, size_t* count)
{
    least = std::min(least, kFirstWindowSize);
    const unsigned long long wanted = std::min(offset + least, m_size);
    if (offset < m_start || wanted > m_start + m_held) MoveTo(offset);
    const unsigned long long end = m_start + m_held;
    if (end < wanted && m_readLeft == 0) m_spent = TRUE;
    *count = offset < end ? static_cast<size_t>(end - offset) : 0;
    return *count ? m_buffer.data() + (offset - m_start) : nullptr;
}

void CFileWindow::MoveTo(unsigned long long offset)
{
    const BOOL goesOn = offset >= m_start && offset < m_start + m_held + kLongWalkWindowSize;
    size_t kept = 0;
    if (offset >= m_start && offset < m_start + m_held) {
        kept = static_cast<size_t>(m_start + m_held - offset);
        memmove(m_buffer.data(), m_buffer.data() + (offset - m_start), kept);
    }
    const size_t windowSize = goesOn && offset >= kLongWalk ? kLongWalkWindowSize : kFirstWindowSize;
    const size_t size = static_cast<size_t>(std::min<unsigned long long>(windowSize, m_size - std::min(offset, m_size)));
    const size_t wanted = std::min<size_t>(size, kept + std::min<unsigned long long>(m_readLeft, size));
    if (m_buffer.size() < wanted) m_buffer.resize(wanted);
    m_start = offset;
    m_held = kept;
    for (DWORD read = 1; m_held < wanted && read > 0; m_held += read)
        read = CPictureHeader::ReadFileAt(m_file, m_start + m_held, m_buffer.data() + m_held, static_cast<DWORD>(wanted - m_held));
    m_readLeft -= m_held - kept;
}

BOOL CFileWindow::AppendTo(unsigned long long offset, unsigned long long count, std::vector<BYTE>* out)
{
    while (count > 0) {
        size_t held = 0;
        const BYTE* bytes = At(offset, static_cast<size_t>(std::min<unsigned long long>(count, kFirstWindowSize)), &held);
        if (!bytes) return FALSE;
        const size_t taken = static_cast<size_t>(std::min<unsigned long long>(held, count));
        try {
            out->insert(out->end(), bytes, bytes + taken);
        } catch (const std::exception&) {
            return FALSE;
        }
        offset += taken;
        count -= taken;
    }
    return TRUE;
}
