// CLixObject: dialog initialisation, framework timers, message filter and teardown.
#include "LixObject.h"
#include "LayerSurface.h"
#include "LixReachablePlace.h"
#include "ProfileCache.h"

namespace {

void SystemLocalTime(SYSTEMTIME* now) { ::GetLocalTime(now); }

BOOL IsLeftButtonDown()
{
    int button = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (::GetAsyncKeyState(button) & 0x8000) != 0;
}

} // namespace

CLixObject::LocalTimeFn CLixObject::s_localTime = SystemLocalTime;

void CLixObject::SetLocalTimeSource(LocalTimeFn source) { s_localTime = source ? source : SystemLocalTime; }

BOOL CLixObject::OnInitDialog()
{
    CProfileCache::Batch readsOnce;  // skin, translation and data files looked at once each
    CDialog::OnInitDialog();

    m_surface = new CLayerSurface();
    m_surface->SetRefreshTimer([this](BOOL on) {
        if (on) SetTimer(IDT_LIX_REFRESH, 30, nullptr);
        else KillTimer(IDT_LIX_REFRESH);
    });
    m_surface->SetOwner(this);
    m_surface->SetPosition(m_x, m_y);
    m_surface->SetWidth(m_width);
    m_surface->SetHeight(m_height);
    m_surface->SetScrollX(0);
    m_surface->SetScrollY(0);
    m_surface->SetContainerRect(0, 0, 0, 0);
    m_surface->SetAlpha(255);
    m_surface->CreateTabLabel();

    ModifyStyle(WS_CAPTION, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    ModifyStyleEx(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE,
                  SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);

    OnInitBegin();
    LoadMenuTexts();
    CreateToolTips();
    CreateMenus();
    if (!m_id.IsEmpty()) LoadLixFile(TRUE);  // the skin named there dresses the chrome
    CreateLayers();

    m_width = m_skin.initialWidth;
    m_height = m_skin.initialHeight;
    m_x = (GetSystemMetrics(SM_CXSCREEN) - m_width) / 2;
    m_y = (GetSystemMetrics(SM_CYSCREEN) - m_height) / 2;
    m_surface->SetContainerRect(m_skin.containerX, m_skin.containerY, m_skin.containerWidth, m_skin.containerHeight);

    if (m_id.IsEmpty()) {
        m_id = MakeNewId();
        m_title = m_dllName + " " + m_id;
        SaveLixFile();
    } else {
        LoadLixFile(FALSE);
        LoadSkin();
    }
    KeepSizeInScreenRange();

    ApplySkin();
    UpdateMenu();
    LoadToolTipTexts();
    OnInitLix();
    SettleSize();
    PlaceChrome();
    OnLayout(&m_width, &m_height);

    // While the window is still hidden: a window that changes parent once shown is hidden and
    // shown again. The setters act only on a change: invert first so that they always apply.
    m_topMost = !m_topMost;
    SetTopMost(!m_topMost);
    if (m_locked) {
        m_locked = FALSE;
        SetLocked(TRUE);
    }

    // A place no monitor shows any more (from the file of a widget left off the screen, or of a
    // monitor gone) comes back onto the nearest one.
    POINT place = CLixReachablePlace::OnScreen({ m_x, m_y }, { m_width, m_height });
    m_x = place.x;
    m_y = place.y;
    // Placed while still hidden: the first picture then maps the window where it stays.
    SetWindowPos(nullptr, m_x, m_y, m_width, m_height, SWP_NOZORDER | SWP_NOACTIVATE);
    m_surface->SetPosition(m_x, m_y);
    m_surface->ResizeAndRender(m_width, m_height, TRUE, 0);

    if (!m_hidden) {
        if (CWnd* parent = GetParent()) parent->SetFocus();
        Show(TRUE);
        if (m_tabMode) {
            m_surface->SetAlpha(255);
            SetTabMode(TRUE);
        }
    } else if (m_tabMode) {
        SetTabMode(TRUE);
    }

    m_dropTarget.Register(this);
    m_dropTarget.BindWindow(this, WMU_LIX_DROP, WMU_LIX_DRAG_LEAVE);

    // The refresh timer runs while the surface has something to draw, the alarm timer while
    // the alarm is on.
    if (m_surface->IsRefreshTimerOn()) SetTimer(IDT_LIX_REFRESH, 30, nullptr);
    if (m_alarmOn) SetTimer(IDT_LIX_ALARM, 990, nullptr);
    SetTimer(IDT_LIX_SAVE, 10000, nullptr);
    m_initializing = FALSE;
    return FALSE;
}

void CLixObject::CreateToolTips()
{
    EnableToolTips(TRUE);
    m_toolTip.Create(CWnd::FromHandle(::GetDesktopWindow()), TRUE);
    OnCreateToolTips();
}

BOOL CLixObject::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Controls made with their windows on demand get them when the pointer first comes over the
    // widget: the hit test of its first move, before any click can reach them.
    if (m_surface && (message == WM_NCHITTEST || message == WM_SETCURSOR ||
                      (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)))
        m_surface->MakeControlWindows();
    switch (message) {
    case WM_ERASEBKGND:
        if (m_surface) m_surface->EraseBackground(reinterpret_cast<HDC>(wParam));
        if (result) *result = TRUE;
        return TRUE;
    case WMU_LIX_DROP:
        OnDrop();
        break;
    case WMU_LIX_HOVER:
        if (m_tabMode && m_tabRolled) PostMessage(WM_MOUSEMOVE, 0, 0);
        break;
    case WMU_LIX_DRAG_LEAVE:
        if (m_tabMode && !m_tabRolled) RollTab(TRUE);
        break;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != m_hWnd) OnCaptureLost();
        break;
    case WM_ENTERIDLE:
        if (wParam == MSGF_MENU) KeepMenusOnTop(reinterpret_cast<HWND>(lParam));
        break;
    case WMU_LIX_SHOW_BOX:
        ShowWaitingBox();
        if (result) *result = 0;
        return TRUE;  // the widget may be gone once the box has closed
    default:
        break;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, result);
}

BOOL CLixObject::DestroyWindow()
{
    HideLix();
    return CDialog::DestroyWindow();
}

void CLixObject::OnDestroy()
{
    CDialog::OnDestroy();
    m_dropTarget.Revoke();  // OLE's hold on the window must not outlive it
    m_toolTip.DestroyWindow();
    delete m_surface;  // destroys every layer on it
    m_surface = nullptr;
    m_bkgInactive = m_bkgActive = m_resizeGrip = nullptr;
    for (CLayerButton*& button : m_buttons) button = nullptr;
}

void CLixObject::OnTimer(UINT_PTR id)
{
    switch (id) {
    case IDT_LIX_SAVE:
        if (m_modified) {
            m_modified = FALSE;
            SaveLixFile();
        }
        break;
    case IDT_LIX_TAB:
        // Rolled in once the pointer has left and no drag holds the left button.
        if (!IsLeftButtonDown() && !m_surface->IsCursorOver()) RollTab(TRUE);
        break;
    case IDT_LIX_REFRESH:
        if (m_surface) m_surface->Refresh();
        break;
    case IDT_LIX_SHOW:
        if (!m_surface || !m_surface->StepShow()) KillTimer(IDT_LIX_SHOW);
        break;
    case IDT_LIX_ALARM:
        CheckAlarm();
        break;
    case IDT_LIX_SHAKE:
        if (m_animating) ShakeStep();
        break;
    case IDT_LIX_RESIZE:
        if (!IsLeftButtonDown()) {
            POINT cursor;
            ::GetCursorPos(&cursor);
            FinishHeldPointer(cursor);
        }
        break;
    default:
        break;
    }
    Default();
}

CString CLixObject::LocalTimeStamp()
{
    SYSTEMTIME now;
    s_localTime(&now);
    return CLixInstanceFile::TimeStamp(now);
}

// An alarm fires once when its time falls in (previous tick, now]: a tick skipped while the
// thread was busy in an animation does not lose it. A time missed by more than a minute (the
// machine slept, the host was stopped) never fires, nor does a time already past when set.
void CLixObject::CheckAlarm()
{
    const LONGLONG kLatestFiring = 60;  // seconds after the alarm time
    SYSTEMTIME now;
    s_localTime(&now);
    CString stamp = CLixInstanceFile::TimeStamp(now);
    CString previous = m_lastAlarmTick.IsEmpty() ? stamp : m_lastAlarmTick;
    m_lastAlarmTick = stamp;
    SYSTEMTIME alarm;
    if (!m_alarmOn || !CLixInstanceFile::ParseTimeStamp(m_alarmTime, &alarm)) return;
    BOOL inLastInterval = m_alarmTime == stamp || (m_alarmTime.Compare(previous) > 0 && m_alarmTime.Compare(stamp) <= 0);
    BOOL late = CLixInstanceFile::SecondsOf(now) - CLixInstanceFile::SecondsOf(alarm) > kLatestFiring;
    if (!inLastInterval || late) return;
    SetAlarm(FALSE, m_alarmTime);
    AnimateLixAround();
    OnAlarm();
}
