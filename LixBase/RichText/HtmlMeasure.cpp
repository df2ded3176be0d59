#include "HtmlMeasure.h"

CHtmlMeasure::CHtmlMeasure(int width) : m_dc(::CreateCompatibleDC(nullptr)), m_width(width)
{
    m_painter.SetMaxWidth(width);
}

CHtmlMeasure::~CHtmlMeasure()
{
    if (m_dc) ::DeleteDC(m_dc);
}

SIZE CHtmlMeasure::Measure(const CString& html)
{
    SIZE size = {0, 0};
    if (m_dc) m_painter.PrepareText(m_dc, html, &size);
    return size;
}

// A width of 0 or less would lay the text out unwrapped: nothing fits there.
bool CHtmlMeasure::Fits(const CString& html, int height)
{
    if (m_width <= 0) return false;
    const SIZE size = Measure(html);
    return size.cx <= m_width && size.cy <= height;
}
