// CPPToolTip: following the owner's mouse and keys, finding tools, and the timer state machine
// of delays, fades and hiding.
#include "PPToolTip.h"
#include <algorithm>

namespace {

const int FadeStep = 20;

// Messages that hide the tip at once: the user clicked, typed or turned the wheel.
bool HidesTip(UINT message)
{
    switch (message) {
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_MOUSEWHEEL:
    case WM_KEYDOWN: case WM_SYSKEYDOWN:
    case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK: case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

bool IsDropDownCombo(HWND window)
{
    if (!window || (GetWindowLongA(window, GWL_STYLE) & 0x0f) != CBS_DROPDOWN) return false;
    char className[16] = "";
    GetClassNameA(window, className, sizeof(className));
    return _strnicmp(className, "combobox", 8) == 0;
}

// Left and top inclusive, right and bottom exclusive.
bool RectContains(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

} // namespace

// ---------------------------------------------------------------- relaying

void CPPToolTip::RelayEvent(MSG* msg)
{
    if (!m_created || !msg) return;
    if (msg->message == WM_MOUSEMOVE) {
        TrackMouse(msg->pt);
    } else if (msg->message == WM_LBUTTONDOWN) {
        if (IsMouseOverTip()) {
            POINT point = msg->pt;
            ::ScreenToClient(m_hWnd, &point);
            if (m_painter) m_painter->ClickAt(&point);
        }
        Pop();
    } else if (HidesTip(msg->message)) {
        Pop();
    }
}

BOOL CPPToolTip::IsMouseOverTip()
{
    POINT cursor;
    if (!IsWindowVisible() || !m_environment->GetCursorPos(&cursor)) return FALSE;
    return m_environment->WindowFromPoint(cursor) == m_hWnd;
}

void CPPToolTip::TrackMouse(POINT screenPoint)
{
    if (screenPoint.x == m_lastPoint.x && screenPoint.y == m_lastPoint.y) return;
    m_lastPoint = screenPoint;
    POINT point = screenPoint;
    ::ScreenToClient(m_owner, &point);

    if (m_windowInfo) {
        TipToolInfo info;
        info.text = BuildWindowInfo(point);
        m_currentToolWindow = nullptr;
        ShowTip(TipWindow(), info, TRUE);
        return;
    }
    if (IsMouseOverTip() && !(m_currentTool.showFlags & TIP_FOLLOW_MOUSE)) {
        if (m_currentTool.showFlags & TIP_STAY_OVER_TIP)
            RestartAutoHide();
        else
            StartHiding();
        return;
    }
    HWND toolWindow = nullptr;
    TipToolInfo tool;
    if (!FindTool(point, TRUE, toolWindow, tool)) {
        ForgetCurrentTool();
        StopTimer(IDT_TIP_SHOW);
        StartHiding();
        return;
    }
    if (toolWindow == m_currentToolWindow && EqualRect(&tool.rect, &m_currentTool.rect)) {
        const UINT flags = m_currentTool.showFlags;
        if (flags & TIP_FOLLOW_MOUSE) {
            RestartAutoHide();
            FollowMouse(screenPoint);
            return;
        }
        if (flags & TIP_STAY_WHILE_MOVING) {
            RestartAutoHide();
            return;
        }
        if (!(flags & TIP_SHOW_AGAIN)) {
            StartHiding();
            return;
        }
    }
    ShowTip(toolWindow, tool, TRUE);
}

// The anchor stays on the mouse, as where the tip was first placed.
void CPPToolTip::FollowMouse(POINT screenPoint)
{
    SetWindowPos(&wndTopMost, screenPoint.x - m_anchor.x, screenPoint.y - m_anchor.y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
}

void CPPToolTip::ForgetCurrentTool()
{
    m_currentToolWindow = nullptr;
    SetRectEmpty(&m_currentTool.rect);
}

// ---------------------------------------------------------------- finding tools

HWND CPPToolTip::ToolWindowAt(POINT screenPoint, BOOL enabledOnly)
{
    HWND under = m_environment->WindowFromPoint(screenPoint);
    if (!under) return nullptr;
    HWND parent = ::GetParent(under);
    if (!parent) return nullptr;
    if (IsDropDownCombo(parent)) return parent;
    POINT client = screenPoint;
    ::ScreenToClient(under, &client);
    HWND toolWindow = ::ChildWindowFromPoint(under, client);
    if (!toolWindow || (enabledOnly && !::IsWindowEnabled(toolWindow))) return nullptr;
    return toolWindow;
}

BOOL CPPToolTip::FindTool(POINT ownerPoint, BOOL enabledOnly, HWND& toolWindow,
                          TipToolInfo& tool)
{
    POINT screenPoint = ownerPoint;
    ::ClientToScreen(m_owner, &screenPoint);
    toolWindow = ToolWindowAt(screenPoint, enabledOnly);
    if (!toolWindow) return FALSE;

    if (const ToolList* found = ToolsOfHandle(toolWindow)) {
        const ToolList& tools = *found;
        if (tools.size() == 1 && IsRectEmpty(&tools[0].rect)) {
            tool = tools[0];
            return TRUE;
        }
        POINT client = screenPoint;
        ::ScreenToClient(toolWindow, &client);
        for (const TipToolInfo& candidate : tools) {
            if (RectContains(candidate.rect, client)) {
                tool = candidate;
                return TRUE;
            }
        }
    }
    // The window-information table still wants the window under the mouse.
    if (enabledOnly) toolWindow = nullptr;
    return FALSE;
}

// ---------------------------------------------------------------- scheduling

void CPPToolTip::ShowTip(HWND toolWindow, const TipToolInfo& tool, BOOL delayed)
{
    m_pending = FALSE;
    if (m_state == TIP_FADING_IN || m_state == TIP_SHOWN) StartHiding();
    m_nextToolWindow = toolWindow;
    m_nextTool = tool;
    const BOOL wait = delayed && m_initialDelay != 0;
    if (m_state != TIP_HIDDEN) {
        m_pending = TRUE;
        m_pendingDelayed = wait;
        return;
    }
    if (wait)
        StartTimer(IDT_TIP_SHOW, m_initialDelay);
    else
        ShowStep();
}

// The tool being shown is the next tool: the current one follows it only at the next paint.
void CPPToolTip::RestartAutoHide()
{
    if (m_autoHideTime != 0 && !(m_nextTool.showFlags & TIP_NEVER_HIDE))
        StartTimer(IDT_TIP_HIDE, m_autoHideTime);
}

void CPPToolTip::StartHiding()
{
    if (m_state == TIP_FADING_IN) StopTimer(IDT_TIP_FADE_IN);
    if (m_state == TIP_FADING_IN || m_state == TIP_SHOWN) HideStep();
}

void CPPToolTip::Pop()
{
    m_state = TIP_HIDDEN;
    for (UINT_PTR id = IDT_TIP_SHOW; id <= IDT_TIP_ANIMATION; ++id) StopTimer(id);
    if (!m_hWnd || !IsWindowVisible()) return;
    if (m_currentTool.showFlags & TIP_SHOW_AGAIN) ForgetCurrentTool();
    ShowWindow(SW_HIDE);
}

// ---------------------------------------------------------------- timers

void CPPToolTip::StartTimer(UINT_PTR id, UINT milliseconds)
{
    if (HWND window = TipWindow()) m_environment->SetTimer(window, id, milliseconds);
}

void CPPToolTip::StopTimer(UINT_PTR id)
{
    if (m_hWnd) m_environment->KillTimer(m_hWnd, id);
}

void CPPToolTip::OnTimer(UINT_PTR id)
{
    switch (id) {
    case IDT_TIP_SHOW: ShowStep(); break;
    case IDT_TIP_HIDE: HideStep(); break;
    case IDT_TIP_FADE_IN: FadeInStep(); break;
    case IDT_TIP_FADE_OUT: FadeOutStep(); break;
    case IDT_TIP_ANIMATION: AnimationStep(); break;
    default: CWnd::OnTimer(id); break;
    }
}

void CPPToolTip::ShowStep()
{
    StopTimer(IDT_TIP_SHOW);
    POINT cursor = {};
    m_environment->GetCursorPos(&cursor);
    if (cursor.x != m_lastPoint.x || cursor.y != m_lastPoint.y) {
        StartHiding();
        return;
    }
    if (m_state != TIP_HIDDEN) return;
    m_state = TIP_FADING_IN;
    PrepareTip(m_lastPoint);
    if (m_fadeInTime != 0) {
        StartTimer(IDT_TIP_FADE_IN, m_fadeInTime);
    } else {
        EnterShown();
    }
}

void CPPToolTip::HideStep()
{
    if ((m_currentTool.showFlags & TIP_STAY_OVER_TIP) && IsMouseOverTip()) return;
    StopTimer(IDT_TIP_SHOW);
    StopTimer(IDT_TIP_FADE_IN);
    StopTimer(IDT_TIP_HIDE);
    StopTimer(IDT_TIP_ANIMATION);
    if (m_state == TIP_HIDING) return;
    m_state = TIP_HIDING;
    if (m_fadeOutTime != 0) {
        StartTimer(IDT_TIP_FADE_OUT, m_fadeOutTime);
    } else {
        m_alpha = 100;
        FadeOutStep();
    }
}

void CPPToolTip::FadeInStep()
{
    m_alpha = std::max(m_alpha - FadeStep, 0);
    if (m_alpha <= m_currentTool.transparency) {
        m_alpha = m_currentTool.transparency;
        StopTimer(IDT_TIP_FADE_IN);
        EnterShown();
    }
    RedrawWindowTip();
}

void CPPToolTip::FadeOutStep()
{
    m_alpha = std::min(m_alpha + FadeStep, 100);
    if (m_alpha < 100) {
        RedrawWindowTip();
        return;
    }
    StopTimer(IDT_TIP_FADE_OUT);
    if (m_currentTool.showFlags & TIP_SHOW_AGAIN) ForgetCurrentTool();
    ShowWindow(SW_HIDE);
    m_state = TIP_HIDDEN;
    if (!m_pending) return;
    m_pending = FALSE;
    if (m_pendingDelayed)
        StartTimer(IDT_TIP_SHOW, m_initialDelay);
    else
        ShowStep();
}

void CPPToolTip::EnterShown()
{
    m_state = TIP_SHOWN;
    RestartAutoHide();
    StartAnimation();
}

void CPPToolTip::StartAnimation()
{
    if (m_animationPeriod > 0) StartTimer(IDT_TIP_ANIMATION, m_animationPeriod);
}

void CPPToolTip::AnimationStep()
{
    if (IsWindowVisible() && m_state == TIP_SHOWN && m_painter && m_painter->StepAnimations())
        RedrawWindowTip();
}
