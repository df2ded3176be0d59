#include "LayerElement.h"
#include "CWnd.h"
#include "LayerSurface.h"

CLayerElement::CLayerElement() = default;

CLayerElement::~CLayerElement() = default;

BOOL CLayerElement::SetPos(int x, int y)
{
    m_x = x;
    m_y = y;
    return TRUE;
}

BOOL CLayerElement::SetWidth(int width)
{
    m_width = width;
    return TRUE;
}

BOOL CLayerElement::SetHeight(int height)
{
    m_height = height;
    return TRUE;
}

BOOL CLayerElement::SetSurface(CLayerSurface* surface)
{
    m_surface = surface;
    CWnd* owner = surface ? surface->GetOwner() : nullptr;
    m_ownerWindow = owner ? owner->GetSafeHwnd() : nullptr;
    return TRUE;
}

BOOL CLayerElement::Register()
{
    if (m_surface)
        m_surface->AddElement(this);
    return TRUE;
}

BOOL CLayerElement::Unregister()
{
    if (m_surface)
        m_surface->RemoveElement(this);
    return TRUE;
}

BOOL CLayerElement::SetFixed(BOOL fixed)
{
    m_scrolling = !fixed;
    return TRUE;
}

BOOL CLayerElement::GetDrawPos(POINT* pos) const
{
    pos->x = m_x;
    pos->y = m_y;
    if (m_scrolling && m_surface) {
        POINT offset;
        m_surface->GetScrollOffset(&offset);
        pos->x += offset.x;
        pos->y += offset.y;
    }
    return TRUE;
}

BOOL CLayerElement::GetRect(Gdiplus::Rect* rect) const
{
    POINT pos;
    GetDrawPos(&pos);
    *rect = Gdiplus::Rect(pos.x, pos.y, m_width, m_height);
    return TRUE;
}

BOOL CLayerElement::SetTabStop(BOOL tabStop, BOOL bringToFront)
{
    m_tabStop = tabStop;
    if (tabStop) {
        EnableTabStop();
        m_bringToFrontOnFocus = bringToFront;
    } else {
        DisableTabStop();
        m_bringToFrontOnFocus = TRUE;
    }
    return TRUE;
}

BOOL CLayerElement::SetVisible(BOOL visible)
{
    m_visible = visible;
    return TRUE;
}

BOOL CLayerElement::SetParked(BOOL parked)
{
    m_parked = parked;
    return TRUE;
}

BOOL CLayerElement::ClearDirty()
{
    m_dirty = FALSE;
    return TRUE;
}

Gdiplus::Rect CLayerElement::GetVisiblePart() const
{
    Gdiplus::Rect own;
    GetRect(&own);
    Gdiplus::Rect container;
    if (m_surface)
        m_surface->GetContainerRect(&container);
    Gdiplus::Rect visible;
    if (!Gdiplus::Rect::Intersect(visible, container, own))
        return Gdiplus::Rect();
    return visible;
}

BOOL CLayerElement::Invalidate()
{
    m_dirty = TRUE;
    if (!m_surface)
        return TRUE;
    if (m_scrolling && GetVisiblePart().IsEmptyArea())
        return TRUE;
    Gdiplus::Rect own;
    GetRect(&own);
    m_surface->AddDirtyRect(own);
    return TRUE;
}

BOOL CLayerElement::ScrollIntoView(CLayerElement* front)
{
    if (!m_surface)
        return TRUE;
    Gdiplus::Rect own;
    GetRect(&own);
    if (m_tabStop && m_scrolling) {
        Gdiplus::Rect visible = GetVisiblePart();
        if (visible.Width != m_width || visible.Height != m_height) {
            Gdiplus::Rect container;
            m_surface->GetContainerRect(&container);
            POINT offset;
            m_surface->GetScrollOffset(&offset);
            int newOffset = own.Y > container.Y
                ? offset.y + (container.Y + container.Height) - (own.Y + m_height)
                : offset.y + container.Y - own.Y;
            SIZE content;
            m_surface->GetContentSize(&content);
            // Content shorter than its container must never be pushed down: the lowest
            // offset is 0 then, not the (positive) difference of the heights.
            int lowest = container.Height - content.cy;
            if (lowest > 0)
                lowest = 0;
            if (newOffset > 0)
                newOffset = 0;
            if (newOffset < lowest)
                newOffset = lowest;
            m_surface->SetScrollY(newOffset);
            m_surface->InvalidateContainer();
        }
    } else {
        m_surface->AddDirtyRect(own);
    }
    if (m_bringToFrontOnFocus)
        m_surface->BringToFront(front);
    return TRUE;
}

BOOL CLayerElement::IsFront() const
{
    return m_surface && m_surface->IsFrontElement(const_cast<CLayerElement*>(this));
}

void CLayerElement::PostOwnerMessage(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    if (msg && m_ownerWindow)
        ::PostMessageA(m_ownerWindow, msg, wParam, lParam);
}

void CLayerElement::PostOwnerClick() const
{
    if (!m_clickMessage || !m_ownerWindow)
        return;
    DWORD position = ::GetMessagePos();
    POINT point = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ::ScreenToClient(m_ownerWindow, &point);
    // A control that clicks on release passes no held button: its click drags nothing.
    const WPARAM held = (::GetKeyState(VK_LBUTTON) & 0x8000) ? MK_LBUTTON : 0;
    ::PostMessageA(m_ownerWindow, m_clickMessage, held, MAKELPARAM(point.x, point.y));
}

void CLayerElement::PostOwnerCommand(UINT id) const
{
    if (id && m_ownerWindow)
        ::PostMessageA(m_ownerWindow, WM_COMMAND, id, 0);
}
