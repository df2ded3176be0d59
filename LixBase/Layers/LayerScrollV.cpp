#include "LayerScrollV.h"
#include <algorithm>
#include "LayerImage.h"
#include "LayerSurface.h"

IMPLEMENT_DYNAMIC(CLayerScrollV, CButton)

BEGIN_MESSAGE_MAP(CLayerScrollV, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

int ClampByte(int value)
{
    return std::min(std::max(value, 0), 255);
}

} // namespace

CLayerScrollV::CLayerScrollV(CLayerSurface* surface, int x, int y, int width, int height)
    : CLayerControlCore(surface, x, y, width, height, TRUE)
{
    // The bar is known to the surface before it registers, so that the registration already
    // brings it in step with the current offset.
    surface->SetScrollBarV(this);
    m_element.Register();
    Create("CButton", WS_CHILD | WS_VISIBLE | BS_FLAT, InitialRect(), surface->GetOwner(), 0);
}

BOOL CLayerScrollV::SetPos(float percent)
{
    percent = std::min(std::max(percent, 0.0f), 100.0f);
    if (percent == m_position)
        return TRUE;
    m_position = percent;
    const int before = m_picture->GetCursorPercent();
    m_picture->SetCursorPercent(static_cast<int>(percent));
    if (m_picture->GetCursorPercent() != before) {
        m_element.Invalidate();
        if (CLayerSurface* surface = m_element.GetSurface())
            surface->InvalidateContainer();
    }
    return TRUE;
}

BOOL CLayerScrollV::SetCursorVisible(BOOL visible)
{
    if (!visible == !m_picture->IsCursorVisible())
        return TRUE;
    m_picture->SetCursorVisible(visible);
    m_element.Invalidate();
    return TRUE;
}

BOOL CLayerScrollV::SetCursorImage(CString path, int width, int height, int cutLeft, int cutTop,
                                   int cutRight, int cutBottom)
{
    m_picture->SetCursorImage(path, width, height, cutLeft, cutTop, cutRight, cutBottom);
    m_cursorWidth = width;
    m_cursorHeight = height;
    m_picture->SetCursorVisible(TRUE);
    m_picture->SetCursorHorizontal(0);
    return TRUE;
}

BOOL CLayerScrollV::SetCursorMargins(int left, int top, int right, int bottom)
{
    m_marginLeft = left;
    m_marginTop = top;
    m_marginRight = right;
    m_marginBottom = bottom;
    return m_picture->SetCursorMargins(left, top, right, bottom);
}

BOOL CLayerScrollV::SetInactiveColor(int alpha, int red, int green, int blue)
{
    m_inactive = {ClampByte(alpha), ClampByte(red), ClampByte(green), ClampByte(blue)};
    return TRUE;
}

BOOL CLayerScrollV::SetActiveColor(int alpha, int red, int green, int blue)
{
    m_active = {ClampByte(alpha), ClampByte(red), ClampByte(green), ClampByte(blue)};
    return TRUE;
}

BOOL CLayerScrollV::SetInactiveLumPercent(int percent)
{
    m_inactiveLum = percent;
    return TRUE;
}

BOOL CLayerScrollV::SetActiveLumPercent(int percent)
{
    m_activeLum = percent;
    return TRUE;
}

BOOL CLayerScrollV::IsScrollable() const
{
    CLayerSurface* surface = m_element.GetSurface();
    if (!surface)
        return FALSE;
    SIZE content;
    surface->GetContentSize(&content);
    Gdiplus::Rect container;
    surface->GetContainerRect(&container);
    return content.cy > container.Height;
}

BOOL CLayerScrollV::IsParentActive() const
{
    return ::GetActiveWindow() == ::GetParent(m_hWnd);
}

void CLayerScrollV::MoveTo(float position)
{
    m_position = position;
    if (CLayerSurface* surface = m_element.GetSurface())
        surface->ScrollToPercentY(position);
    m_element.Invalidate();
}

void CLayerScrollV::DragTo(int y)
{
    const int half = m_cursorHeight / 2;
    const int height = m_element.GetHeight();
    const int top = m_marginTop;
    const int bottom = m_marginBottom;
    // The thumb's centre follows the pointer, kept inside the track.
    int centre = std::max(y, top + half);
    centre = std::min(centre, height - bottom - half);
    const int track = height - bottom - top - m_cursorHeight;
    const int thumbTop = std::min(centre - half - top, track);
    if (track > 0 && static_cast<float>(thumbTop * 100 / track) != m_position)
        MoveTo(thumbTop * 100.0f / track);
}

void CLayerScrollV::OnMouseMove(UINT nFlags, CPoint point)
{
    if (point.x == m_lastX && point.y == m_lastY)
        return;
    m_element.PostOwnerMessage(m_element.GetMoveMessage(), point.x, point.y);
    if (m_element.GetEnterMessage() && !m_entered) {
        m_element.PostOwnerMessage(m_element.GetEnterMessage());
        m_entered = TRUE;
    }
    const BOOL mayTakeFocus = m_element.HasTabStop() && IsParentActive();
    if (!m_hovered) {
        m_lastY = point.y;
        m_hovered = TRUE;
        m_element.Invalidate();
        if (mayTakeFocus)
            SetFocus();
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        ::TrackMouseEvent(&track);
    } else if (mayTakeFocus && !m_focused) {
        SetFocus();
    }
    if (m_dragging && IsScrollable() && point.y != m_lastY && IsParentActive())
        DragTo(point.y);
    m_lastX = point.x;
    m_lastY = point.y;
}

void CLayerScrollV::OnMouseLeave()
{
    m_hovered = FALSE;
    m_entered = FALSE;
    m_focused = FALSE;
    m_element.Invalidate();
}

void CLayerScrollV::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_element.PostOwnerCommand(m_element.GetClickCommand());
    m_element.PostOwnerClick();
    if (m_picture->IsCursorVisible()) {
        SetCapture();
        m_dragging = TRUE;
        m_element.Invalidate();
    }
    if (m_element.HasTabStop())
        CButton::OnLButtonDown(nFlags, point);
}

void CLayerScrollV::OnLButtonUp(UINT nFlags, CPoint point)
{
    ::ReleaseCapture();
    m_dragging = FALSE;
    m_element.Invalidate();
    if (m_element.HasTabStop())
        CButton::OnLButtonUp(nFlags, point);
}

void CLayerScrollV::OnRButtonDown(UINT nFlags, CPoint point)
{
    m_element.PostOwnerMessage(m_element.GetRightClickMessage());
    if (m_element.HasTabStop())
        CButton::OnRButtonDown(nFlags, point);
}

BOOL CLayerScrollV::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    CLayerSurface* surface = m_element.GetSurface();
    if (!surface || zDelta == 0)
        return TRUE;
    SIZE content;
    surface->GetContentSize(&content);
    if (content.cy <= 0 || !IsScrollable())
        return TRUE;
    Gdiplus::Rect container;
    surface->GetContainerRect(&container);
    // In floating point: the visible fraction of the content is below 1.
    const float visibleFraction = static_cast<float>(container.Height) / content.cy;
    float position = m_position - visibleFraction * m_wheelStep * zDelta * 0.01f;
    position = std::min(std::max(position, 0.0f), 100.0f);
    if (position != m_position)
        MoveTo(position);
    return TRUE;
}

void CLayerScrollV::OnSetFocus(CWnd* pOldWnd)
{
    if (m_element.HasTabStop() && IsTopLevelActive(m_hWnd) && IsScrollable()) {
        m_focused = TRUE;
        m_picture->ShowFocusFrame(TRUE);
        m_element.ScrollIntoView(&m_element);
        m_element.Invalidate();
    } else if (pOldWnd && pOldWnd->GetSafeHwnd()) {
        ::SetFocus(pOldWnd->GetSafeHwnd());
    }
}

void CLayerScrollV::OnKillFocus(CWnd* pNewWnd)
{
    if (!m_element.HasTabStop())
        return;
    m_focused = FALSE;
    m_picture->ShowFocusFrame(FALSE);
    m_element.Invalidate();
}

BOOL CLayerScrollV::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (!IsScrollable())
        return CButton::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
    return TRUE;
}

BOOL CLayerScrollV::OnEraseBkgnd(CDC* pDC)
{
    return TRUE;
}

void CLayerScrollV::OnPaint()
{
    ValidateWithoutDrawing(m_hWnd);
}

void CLayerScrollV::ApplyTrackLook(const Color& color, int lumPercent)
{
    m_picture->SetBackgroundLumPercent(lumPercent);
    m_picture->SetBackgroundColor(color.alpha, color.red, color.green, color.blue);
}

void CLayerScrollV::ApplyHoverLook()
{
    if (IsScrollable()) {
        SetCursorVisible(TRUE);
        m_picture->SetCursorPercent(static_cast<int>(m_position));
        const BOOL active = m_hovered || ::GetFocus() == m_hWnd;
        ApplyTrackLook(active ? m_active : m_inactive, active ? m_activeLum : m_inactiveLum);
        m_picture->SetCursorLumPercent(m_dragging ? m_activeLum : m_inactiveLum);
    } else {
        SetCursorVisible(FALSE);
        ApplyTrackLook(m_inactive, m_inactiveLum);
        m_picture->SetCursorLumPercent(m_inactiveLum);
        m_picture->SetCursorPercent(0);
    }
}
