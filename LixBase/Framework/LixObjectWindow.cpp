// CLixObject: moving, resizing with the grip, docking, and the Locked, TopMost, Tab and hidden
// states.
#include "LixObject.h"
#include <cstdlib>
#include "LayerButton.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
#include "LixDocking.h"

namespace {

// Widgets that are not top-most live in the desktop layer; where the shell has no such window,
// they are kept at the bottom of the z-order instead, behind every ordinary window.
HWND DesktopLayerWindow() { return ::FindWindowA("Progman", nullptr); }

// A change of parent hides and shows the window again (and under Wine makes its X window anew):
// none when it already lies there.
void MoveUnder(HWND window, HWND parent)
{
    if (::GetAncestor(window, GA_PARENT) != parent) ::SetParent(window, parent);
}

} // namespace

RECT CLixObject::GripRect()
{
    RECT grip = { m_width - m_skin.resizeWidth - m_skin.resizeMarginRight,
                  m_height - m_skin.resizeHeight - m_skin.resizeMarginBottom, m_width, m_height };
    return grip;
}

BOOL CLixObject::IsActiveWindow() { return ::GetActiveWindow() == m_hWnd; }

BOOL CLixObject::IsTopLevelParentActive()
{
    CWnd* top = GetTopLevelParent();
    return top != nullptr && ::GetActiveWindow() == top->GetSafeHwnd();
}

void CLixObject::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_tabMode && m_tabRolled) return;
    POINT press = point;
    ClientToScreen(&press);
    // A press on a circling widget brings it back to its place first; a drag begun with it then
    // moves the widget from there by as much as the pointer moves.
    if (m_animating) AnimateLixAround();
    if (!m_locked) {
        RECT grip = GripRect();
        if (::PtInRect(&grip, point) && m_resizable && m_resizeGrip) {
            BeginGripDrag(point);
        } else if (::PtInRect(&grip, point)) {
            m_modified = TRUE;
        } else if (flags & MK_LBUTTON) {  // a press posted only to end the circle drags nothing
            BeginDrag(press);
        }
    }
    OnActivate(WA_CLICKACTIVE, nullptr, FALSE);
    if (IsTopLevelParentActive()) SetFocus();
    Default();
}

// The widget follows the pointer itself, from the messages of the press, the moves and the
// release: the system's move loop would start only once the press is handled and measure from
// the pointer's place at that moment, so a drag made while the thread is busy would be lost.
void CLixObject::BeginDrag(POINT press)
{
    RECT window;
    GetWindowRect(&window);
    m_dragStart = { window.left, window.top };
    m_dragPress = press;
    m_dragging = TRUE;
    m_dragMoved = FALSE;
    SetCapture();
    SetTimer(IDT_LIX_RESIZE, 100, nullptr);
}

void CLixObject::DragTo(POINT cursor)
{
    int dx = cursor.x - m_dragPress.x, dy = cursor.y - m_dragPress.y;
    // A press that wanders by a pixel or two is a click, not a move.
    if (!m_dragMoved && abs(dx) < ::GetSystemMetrics(SM_CXDRAG) && abs(dy) < ::GetSystemMetrics(SM_CYDRAG)) return;
    m_dragMoved = TRUE;
    MoveWindowTo(m_dragStart.x + dx, m_dragStart.y + dy);
}

// Dropped, the widget lies wholly on its monitor, clear of the taskbar.
void CLixObject::EndDrag()
{
    if (!m_dragging) return;
    m_dragging = FALSE;
    KillTimer(IDT_LIX_RESIZE);
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    if (!m_dragMoved) return;
    m_modified = TRUE;
    RECT window;
    GetWindowRect(&window);
    POINT corner = { window.left, window.top };
    POINT inside = CLixDocking::KeepInside(CLixDocking::FreeAreaAt(corner), corner, window.right - window.left,
                                           window.bottom - window.top);
    if (inside.x != corner.x || inside.y != corner.y) MoveWindowTo(inside.x, inside.y);
}

void CLixObject::BeginGripDrag(CPoint point)
{
    m_resizeAnchorX = point.x + m_skin.resizeMarginRight + m_skin.resizeWidth / 2;
    m_resizeAnchorY = point.y + m_skin.resizeMarginBottom + m_skin.resizeHeight / 2;
    ::SendMessageA(m_hostWnd, WMU_LIX_RESIZE_START, static_cast<WPARAM>(GetHandle()), 0);
    m_gripDragging = TRUE;
    SetCapture();
    SetTimer(IDT_LIX_RESIZE, 100, nullptr);
}

void CLixObject::EndGripDrag()
{
    if (!m_gripDragging) return;
    m_gripDragging = FALSE;
    KillTimer(IDT_LIX_RESIZE);
    ::SendMessageA(m_hostWnd, WMU_LIX_RESIZE_END, static_cast<WPARAM>(GetHandle()), 0);
    if (::GetCapture() == m_hWnd) ReleaseCapture();
}

// The release's own point: each queued message brings the place the pointer had when it was
// made, so a drag made while the thread was busy ends where the user let go.
void CLixObject::OnLButtonUp(UINT flags, CPoint point)
{
    POINT cursor = point;
    ClientToScreen(&cursor);
    FinishHeldPointer(cursor);
    Default();
}

void CLixObject::FinishHeldPointer(POINT cursor)
{
    if (m_dragging) {
        DragTo(cursor);
        EndDrag();
    } else if (m_gripDragging) {
        ResizeToCursor(&cursor);
        EndGripDrag();
    }
}

// Another window took the mouse (a menu, a box): the drag ends where the widget is.
void CLixObject::OnCaptureLost()
{
    EndDrag();
    EndGripDrag();
}

void CLixObject::ResizeToCursor(POINT* screenPoint)
{
    POINT point = *screenPoint;
    ScreenToClient(&point);
    point.x += m_skin.resizeMarginRight + m_skin.resizeWidth / 2;
    point.y += m_skin.resizeMarginBottom + m_skin.resizeHeight / 2;
    if (point.x == m_resizeAnchorX && point.y == m_resizeAnchorY) return;

    int width = m_width, height = m_height;
    if (m_sizeToContent) {
        SIZE content = {};
        m_surface->GetContentSize(&content);
        auto fit = [](int candidate, int initial, int container, int contentSize) {
            if (candidate < initial) return initial;
            int limit = initial - container + contentSize;
            return (contentSize >= 0 && candidate > limit) ? limit : candidate;
        };
        width = fit(m_width - m_resizeAnchorX + point.x, m_skin.initialWidth, m_skin.containerWidth, content.cx);
        height = fit(m_height - m_resizeAnchorY + point.y, m_skin.initialHeight, m_skin.containerHeight, content.cy);
    } else {
        auto bound = [](int candidate, int minimum, int maximum, BOOL noMaximum) {
            if (candidate < minimum) return minimum;
            return (!noMaximum && candidate > maximum) ? maximum : candidate;
        };
        if (!(m_tabMode && m_tabSide == kTabRight))
            width = bound(m_width - m_resizeAnchorX + point.x, m_skin.minimumWidth, m_skin.maximumWidth,
                          m_quantizeAutoHeight);
        if (!(m_tabMode && m_tabSide == kTabBottom))
            height = bound(m_height - m_resizeAnchorY + point.y, m_skin.minimumHeight, m_skin.maximumHeight, FALSE);
    }
    BOOL changed = width != m_width || height != m_height;
    m_width = width;
    m_height = height;
    if (QuantizeLayout()) changed = TRUE;
    if (!changed) return;
    m_modified = TRUE;
    ApplyNewSize();
}

// The show, hide and Tab switches around an attention animation are not the user's: they end
// where they began and leave the saved state alone.
void CLixObject::MarkStateChange(BOOL changed)
{
    if (changed && !m_animating) m_modified = TRUE;
}

void CLixObject::OnMouseMove(UINT flags, CPoint point)
{
    if (m_dragging || m_gripDragging) {
        FollowHeldPointer(flags, point);
        return;
    }
    if (m_lixResizing) {
        Default();
        return;
    }
    if (!m_mouseTracked && IsActiveWindow()) {
        m_mouseTracked = TRUE;
        TRACKMOUSEEVENT track = { sizeof(track), TME_LEAVE, m_hWnd, HOVER_DEFAULT };
        ::TrackMouseEvent(&track);
    }
    if (m_tabMode && m_tabRolled) RollTab(FALSE);
    RECT grip = GripRect();
    if (m_resizable && !m_locked && !m_animating && ::PtInRect(&grip, point))
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENWSE));
    Default();
}

// The pointer runs ahead of a dragged widget: leaving it then ends nothing.
void CLixObject::OnMouseLeave()
{
    if (!m_dragging && !m_gripDragging) ReleaseCapture();
    m_mouseTracked = FALSE;
}

// A move with the button no longer held stands for a release that went elsewhere: the drag ends
// at its point.
void CLixObject::FollowHeldPointer(UINT flags, CPoint point)
{
    POINT cursor = point;
    ClientToScreen(&cursor);
    if (!(flags & MK_LBUTTON)) FinishHeldPointer(cursor);
    else if (m_dragging) DragTo(cursor);
    else ResizeToCursor(&cursor);
}

void CLixObject::OnLButtonDblClk(UINT flags, CPoint point)
{
    m_modified = TRUE;
    SetTopMost(!m_topMost);
}

void CLixObject::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    if (m_lixResizing || !m_autoHide || m_tabMode) return;
    if (state == WA_INACTIVE) SetInactiveLook(TRUE);
    else if (IsTopLevelParentActive() || state == WA_CLICKACTIVE) SetInactiveLook(FALSE);
}

void CLixObject::OnWindowPosChanging(WINDOWPOS* pos)
{
    if (!(pos->flags & SWP_NOMOVE)) {
        RECT window;
        GetWindowRect(&window);
        int width = window.right - window.left, height = window.bottom - window.top;
        POINT proposed = { pos->x, pos->y };
        LixFreeArea area = CLixDocking::FreeAreaAt(proposed);
        if (m_tabMode && !m_animating) proposed = CLixDocking::Dock(area, proposed, width, height);
        else if (!(::GetKeyState(VK_SHIFT) & 0x8000)) proposed = CLixDocking::Snap(area, proposed, width, height);
        pos->x = proposed.x;
        pos->y = proposed.y;
    }
    Default();
}

void CLixObject::OnWindowPosChanged(WINDOWPOS* pos)
{
    Default();
    if (!(pos->flags & SWP_NOZORDER)) KeepAtTheBottom();
    // The side follows the window's place and size: a change of the z-order, the activation or
    // the visibility alone leaves it as it was.
    if (m_animating || ((pos->flags & SWP_NOMOVE) && (pos->flags & SWP_NOSIZE))) return;
    RECT window;
    GetWindowRect(&window);
    POINT position = { window.left, window.top };
    LixFreeArea area = CLixDocking::FreeAreaAt(position);
    m_tabSide = CLixDocking::TabSide(area, position, window.right - window.left, window.bottom - window.top);
}

void CLixObject::SetTabMode(BOOL on)
{
    MarkStateChange(!on != !m_tabMode);
    if (!on) {
        m_tabMode = FALSE;
        m_tabRolled = FALSE;
        KillTimer(IDT_LIX_TAB);
        SetButtonState(m_buttons[kBtnTab], kBtnTab, FALSE);
        m_surface->UnrollTab(m_tabSide);
        return;
    }
    SetInactiveLook(FALSE);
    m_tabMode = TRUE;
    m_tabRolled = FALSE;
    SetButtonState(m_buttons[kBtnTab], kBtnTab, TRUE);
    m_surface->SetTabText(m_title);
    // One pixel toward the tab side: the resulting position change docks the widget.
    RECT window;
    GetWindowRect(&window);
    static const POINT kNudge[] = { { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 } };
    const POINT& nudge = kNudge[m_tabSide & 3];
    SetWindowPos(nullptr, window.left + nudge.x, window.top + nudge.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetTimer(IDT_LIX_TAB, 1000, nullptr);
}

void CLixObject::RollTab(BOOL roll)
{
    if (roll) {
        KillTimer(IDT_LIX_TAB);
        m_surface->RollToTab(m_tabSide);
        m_tabRolled = TRUE;
    } else {
        m_surface->UnrollTab(m_tabSide);
        m_tabRolled = FALSE;
        SetTimer(IDT_LIX_TAB, 1000, nullptr);
    }
}

void CLixObject::SetLocked(BOOL on)
{
    if (on == m_locked) return;
    m_locked = on;
    if (m_resizeGrip) {
        m_resizeGrip->GetElement()->Show(!on);
        m_resizeGrip->GetElement()->Invalidate();
    }
    SetButtonState(m_buttons[kBtnLock], kBtnLock, on);
}

void CLixObject::SetTopMost(BOOL on)
{
    if (on == m_topMost) return;
    HWND tipWindow = m_toolTip.GetSafeHwnd();
    if (on) {
        MoveUnder(m_hWnd, ::GetDesktopWindow());  // an ordinary window among the others
        m_topMost = TRUE;
    } else {
        m_topMost = FALSE;
        if (HWND desktopLayer = DesktopLayerWindow()) MoveUnder(m_hWnd, desktopLayer);
        else KeepAtTheBottom();
    }
    if (tipWindow) {
        MoveUnder(tipWindow, ::GetDesktopWindow());
        ::SetWindowPos(tipWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    SetButtonState(m_buttons[kBtnTopMost], kBtnTopMost, m_topMost);
}

// Outside the shell's desktop layer, a widget that is not top-most goes back to the bottom of the
// z-order whenever something raised it (an activation, a click): the z-order change cannot be
// refused while the position changes, not everywhere.
void CLixObject::KeepAtTheBottom()
{
    if (m_topMost || m_sinking || ::GetAncestor(m_hWnd, GA_PARENT) != ::GetDesktopWindow()) return;
    m_sinking = TRUE;
    ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_sinking = FALSE;
}

void CLixObject::ShowLix() { Show(FALSE); }

void CLixObject::Show(BOOL inSteps)
{
    MarkStateChange(m_hidden);
    m_hidden = FALSE;
    if (m_surface->GetAlpha() < 255) {
        m_surface->SetAlpha(255);
        if (!inSteps) m_surface->AnimateShow();
        else if (m_surface->BeginShow()) SetTimer(IDT_LIX_SHOW, 10, nullptr);
    }
    if (m_tabBeforeHide) SetTabMode(TRUE);
    ::PostMessageA(m_hostWnd, WMU_LIX_VISIBILITY, static_cast<WPARAM>(GetHandle()), 0);
}

void CLixObject::HideLix()
{
    if (m_hidden) return;
    MarkStateChange(TRUE);
    m_tabBeforeHide = m_tabMode;
    if (m_tabMode) SetTabMode(FALSE);
    m_hidden = TRUE;
    if (m_surface && m_surface->GetAlpha() > 0) {
        m_surface->AnimateHide();
        m_surface->UpdateAlpha(0);
    }
    m_mouseTracked = FALSE;
    ::PostMessageA(m_hostWnd, WMU_LIX_VISIBILITY, static_cast<WPARAM>(GetHandle()), 0);
}
