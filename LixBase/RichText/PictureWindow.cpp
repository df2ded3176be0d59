#include "PictureWindow.h"
#include <algorithm>

CPictureWindow::CPictureWindow(const PictureReadAt& read) : m_read(read) {}

const BYTE* CPictureWindow::BytesAt(unsigned long long offset, DWORD size)
{
    const BYTE* bytes = nullptr;
    return size <= kMostBytes && SomeBytesAt(offset, &bytes) >= size ? bytes : nullptr;
}

DWORD CPictureWindow::SomeBytesAt(unsigned long long offset, const BYTE** bytes)
{
    const unsigned long long windowEnd = m_windowAt + m_windowSize;
    if (offset < m_windowAt || (offset + kMostBytes > windowEnd && !m_windowEndsPicture)) Move(offset);
    if (offset >= m_windowAt + m_windowSize) return 0;
    *bytes = &m_window[offset - m_windowAt];
    return static_cast<DWORD>(std::min<unsigned long long>(kMostBytes, m_windowAt + m_windowSize - offset));
}

void CPictureWindow::Move(unsigned long long offset)
{
    m_window.resize(2 * kMostBytes);  // a reader of headers alone never needs it
    m_windowAt = offset;
    m_windowSize = m_read(offset, m_window.data(), static_cast<DWORD>(m_window.size()));
    m_windowEndsPicture = m_windowSize < m_window.size();
}
