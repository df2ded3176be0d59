#include "LayerControlElement.h"
#include "LayerControlCore.h"
#include "LayerImage.h"
#include "LayerSurface.h"

CLayerControlElement::CLayerControlElement(CLayerControlCore& control)
    : m_control(control)
{
}

void CLayerControlElement::PlaceWindow(const Gdiplus::Rect& rect)
{
    if (m_everPlaced && m_placed.Equals(rect))
        return;
    m_everPlaced = TRUE;
    m_placed = rect;
    HWND window = m_control.GetControlHwnd();
    if (!window)
        return;
    // A control without a tab stop rises above its siblings; focusable ones keep their order.
    const UINT flags = SWP_NOREDRAW | SWP_NOACTIVATE | (m_tabStop ? SWP_NOZORDER : 0);
    ::SetWindowPos(window, HWND_TOP, rect.X, rect.Y, rect.Width, rect.Height, flags);
}

BOOL CLayerControlElement::MakeWindow()
{
    if (!m_control.IsWaitingForWindow())
        return FALSE;
    Gdiplus::Rect place;
    if (m_everPlaced)
        place = m_placed;
    else
        GetRect(&place);
    const RECT rect = {place.X, place.Y, place.GetRight(), place.GetBottom()};
    return m_control.CreateControlWindow(rect, (m_visible ? WS_VISIBLE : 0) | (m_tabStop ? WS_TABSTOP : 0));
}

void CLayerControlElement::RaiseWindow()
{
    HWND window = m_control.GetControlHwnd();
    if (window && !m_tabStop)
        ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void CLayerControlElement::DrawPicture(Gdiplus::Graphics* graphics)
{
    CLayerImage* picture = m_control.GetPicture();
    picture->Render();
    Gdiplus::Bitmap* bitmap = picture->GetBitmap();
    if (!bitmap)
        return;
    POINT pos;
    GetDrawPos(&pos);
    graphics->DrawImage(bitmap, Gdiplus::Rect(pos.x, pos.y, bitmap->GetWidth(),
                                              bitmap->GetHeight()));
}

BOOL CLayerControlElement::Paint(Gdiplus::Graphics* graphics)
{
    if (!m_visible)
        return TRUE;
    m_control.ApplyHoverLook();
    if (!m_scrolling) {
        m_parked = FALSE;
        m_control.PrepareToShow();
        Gdiplus::Rect own;
        GetRect(&own);
        PlaceWindow(own);
        DrawPicture(graphics);
        return TRUE;
    }
    const Gdiplus::Rect visible = GetVisiblePart();
    if (visible.IsEmptyArea()) {
        if (!m_parked)
            Park();
        return TRUE;
    }
    m_parked = FALSE;
    m_control.PrepareToShow();
    // Only the part that is seen takes mouse input.
    PlaceWindow(visible);
    DrawPicture(graphics);
    return TRUE;
}

BOOL CLayerControlElement::Move(int x, int y, BOOL redraw)
{
    SetPos(x, y);
    if (redraw && m_surface)
        m_surface->Refresh();
    return TRUE;
}

BOOL CLayerControlElement::Destroy()
{
    m_control.DeleteControl();
    return TRUE;
}

BOOL CLayerControlElement::Show(BOOL show)
{
    m_visible = show;
    if (HWND window = m_control.GetControlHwnd())
        ::ShowWindow(window, show ? SW_SHOWNORMAL : SW_HIDE);
    Invalidate();
    if (!show)
        m_control.ReleaseHiddenBitmap();
    return TRUE;
}

BOOL CLayerControlElement::Park()
{
    m_parked = TRUE;
    PlaceWindow(Gdiplus::Rect(0, 0, 0, 0));
    m_control.ReleaseHiddenBitmap();
    return TRUE;
}

BOOL CLayerControlElement::EnableTabStop()
{
    HWND window = m_control.GetControlHwnd();
    if (window)
        ::SetWindowLongA(window, GWL_STYLE, ::GetWindowLongA(window, GWL_STYLE) | WS_TABSTOP);
    return TRUE;
}

BOOL CLayerControlElement::DisableTabStop()
{
    HWND window = m_control.GetControlHwnd();
    if (window)
        ::SetWindowLongA(window, GWL_STYLE, ::GetWindowLongA(window, GWL_STYLE) & ~WS_TABSTOP);
    return TRUE;
}

BOOL CLayerControlElement::HighlightOn()
{
    m_control.GetPicture()->SetHighlighted(TRUE);
    return TRUE;
}

BOOL CLayerControlElement::HighlightOff()
{
    m_control.GetPicture()->SetHighlighted(FALSE);
    return TRUE;
}

BOOL CLayerControlElement::Resize(int width, int height)
{
    if (width == m_width && height == m_height)
        return TRUE;
    m_width = width;
    m_height = height;
    m_control.GetPicture()->Resize(width, height);
    return TRUE;
}
