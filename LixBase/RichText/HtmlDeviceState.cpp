#include "HtmlDeviceState.h"

void HtmlDeviceState::Begin(HDC dc)
{
    m_dc = dc;
    m_pixelsPerInch = ::GetDeviceCaps(dc, LOGPIXELSY);
    m_backMode.known = m_textColour.known = m_backColour.known = false;
    m_justified = true;
}

void HtmlDeviceState::SetBackMode(int mode)
{
    if (m_backMode.Changes(mode)) ::SetBkMode(m_dc, mode);
}

void HtmlDeviceState::SetTextColour(COLORREF colour)
{
    if (m_textColour.Changes(colour)) ::SetTextColor(m_dc, colour);
}

void HtmlDeviceState::SetBackColour(COLORREF colour)
{
    if (m_backColour.Changes(colour)) ::SetBkColor(m_dc, colour);
}

void HtmlDeviceState::SetJustification(int extra, int breaks)
{
    bool justified = extra != 0 || breaks != 0;
    if (!justified && !m_justified) return;
    ::SetTextJustification(m_dc, extra, breaks);
    m_justified = justified;
}
