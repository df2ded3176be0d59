#include "LixModal.h"
#include "LixDialogPlacement.h"
#include "LixMessages.h"

#include <algorithm>
#include <vector>

namespace {

// The mark of an open modal window, a window property every module reads: open, or told to close.
const char kMark[] = "KavriModal";
const UINT_PTR kOpen = 1;
const UINT_PTR kClosing = 2;

// The module's hook on the answers of the thread's windows, shared by the windows that need it:
// a dialog until its initialisation has ended, a box while it is open.
HHOOK answer_hook = nullptr;
int answer_watchers = 0;

// How long after a window shows, rises or puts up its first picture a box rises again: a burst of
// widgets restored gives one rise (Wine maps a layered window on the screen with its first
// picture, above whatever lies there, whatever the z-order says).
const UINT kSettleDelay = 100;
// How often a box that follows the other programs' windows rises again: Wine tells nothing of their
// windows shown or moved, nor of their first pictures.
const UINT kOtherProgramsRise = 250;

UINT_PTR MarkOf(HWND window) { return reinterpret_cast<UINT_PTR>(::GetPropA(window, kMark)); }

template <class Visit> void ForEachThreadWindow(Visit visit)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND window, LPARAM data) -> BOOL {
        return (*reinterpret_cast<Visit*>(data))(window) ? TRUE : FALSE;
    }, reinterpret_cast<LPARAM>(&visit));
}

// The button that leaves the window without doing anything: Cancel, or No in a box without it.
void CloseAsCancel(HWND window)
{
    bool yesNoOnly = ::GetDlgItem(window, IDNO) != nullptr && ::GetDlgItem(window, IDCANCEL) == nullptr;
    int button = yesNoOnly ? IDNO : IDCANCEL;
    ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(window, button)));
}

// A window that may come over a box: a shown top-level dialog of the thread (a widget, the
// control panel) that is not itself a modal window of the product.
BOOL CanCoverBox(HWND window)
{
    char name[8] = "";
    return ::IsWindowVisible(window) && ::GetAncestor(window, GA_PARENT) == ::GetDesktopWindow() &&
           MarkOf(window) == 0 && ::GetClassNameA(window, name, sizeof(name)) > 0 && lstrcmpA(name, "#32770") == 0;
}

// A popup menu's loop runs on the thread, under the call of whichever module tracks it. The
// system knows of it, whoever made the menu: no mark is needed.
BOOL IsMenuOpen()
{
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof(thread);
    return ::GetGUIThreadInfo(::GetCurrentThreadId(), &thread) && (thread.flags & GUI_INMENUMODE) != 0;
}

// Whether an answered message tells of a window that may come over one of ours: shown or raised,
// or putting up its first picture. `shown`: it was shown.
BOOL MayComeOver(const CWPRETSTRUCT& answered, BOOL* shown)
{
    *shown = FALSE;
    if (answered.message == WMU_LAYER_FIRST_PICTURE) return CanCoverBox(answered.hwnd);
    if (answered.message != WM_WINDOWPOSCHANGED) return FALSE;
    const UINT flags = reinterpret_cast<const WINDOWPOS*>(answered.lParam)->flags;
    *shown = (flags & SWP_SHOWWINDOW) != 0;
    return (*shown || !(flags & SWP_NOZORDER)) && CanCoverBox(answered.hwnd);
}

// The widgets a restore brings back (CLixModal::KeepAboveWidgets), watched until each has put up its
// first picture: a menu open meanwhile rises above each of them, and the window kept above them, if
// any, rises once after the last.
HWND kept_above = nullptr;                // the window that rises above them; null when none does
UINT_PTR kept_above_timer = 0;
HWND kept_focus = nullptr;                // where the keyboard focus was before the widgets came
BOOL widgets_coming = FALSE;              // the widgets shown now are those it rises above
std::vector<HWND> widgets_brought;        // those widgets
std::vector<HWND> widgets_unpictured;     // those of them shown and without their first picture yet
BOOL widget_pictured = FALSE;             // one of them came over it on the screen
BOOL rise_waiting = FALSE;                // due to rise, it waits for the boxes, dialogs and menus open to end
UINT_PTR menus_raise_timer = 0;

void ClearKeptAbove()
{
    if (kept_above_timer != 0) ::KillTimer(nullptr, kept_above_timer);
    kept_above_timer = 0;
    kept_above = nullptr;
    kept_focus = nullptr;
    rise_waiting = FALSE;
}

BOOL Contains(const std::vector<HWND>& windows, HWND window)
{
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// Whether the window was there.
BOOL Remove(std::vector<HWND>& windows, HWND window)
{
    const auto kept = std::remove(windows.begin(), windows.end(), window);
    const BOOL found = kept != windows.end();
    windows.erase(kept, windows.end());
    return found;
}

BOOL IsHiddenOrGone(const CWPRETSTRUCT& answered)
{
    return answered.message == WM_NCDESTROY ||
           (answered.message == WM_WINDOWPOSCHANGED &&
            (reinterpret_cast<const WINDOWPOS*>(answered.lParam)->flags & SWP_HIDEWINDOW));
}

SIZE SizeOf(const RECT& rect) { return SIZE{ rect.right - rect.left, rect.bottom - rect.top }; }

void MoveTo(HWND window, POINT corner)
{
    ::SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Under Wine the screen follows a change of the z-order only: a window shown after a top-most one
// lies above it on the screen while it is below it in the z-order, where the top-most one already
// is first. So that one steps below the next window and rises again, which raises it on the screen
// too.
void RaiseOnScreen(HWND window)
{
    const UINT still = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (HWND next = ::GetWindow(window, GW_HWNDNEXT)) ::SetWindowPos(window, next, 0, 0, 0, 0, still);
    ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, still);
}

BOOL IsShownMenu(HWND window)
{
    char name[8] = "";
    return ::IsWindowVisible(window) && ::GetClassNameA(window, name, sizeof(name)) > 0 && lstrcmpA(name, "#32768") == 0;
}

} // namespace

CLixModal* CLixModal::s_innermost = nullptr;
BOOL CLixModal::s_keepingAbove = FALSE;

CLixModal::CLixModal(HWND owner, HWND besideWidget) : m_owner(owner), m_besideWidget(besideWidget), m_outer(s_innermost)
{
    s_innermost = this;
    m_creationHook = ::SetWindowsHookExA(WH_CBT, &CLixModal::OnCreation, nullptr, ::GetCurrentThreadId());
    if (m_besideWidget != nullptr) WatchAnswers();
}

CLixModal::~CLixModal()
{
    StopWatchingCreation();
    StopWatchingAnswers();
    if (m_settleTimer != 0) ::KillTimer(nullptr, m_settleTimer);
    if (m_window != nullptr && ::IsWindow(m_window)) ::RemovePropA(m_window, kMark);
    s_innermost = m_outer;
}

// The hooks are there only as long as they are needed: every hook on the thread costs each
// creation, activation and focus change, or each message sent, a call.
void CLixModal::StopWatchingCreation()
{
    if (m_creationHook == nullptr) return;
    ::UnhookWindowsHookEx(m_creationHook);
    m_creationHook = nullptr;
}

void CLixModal::WatchAnswers() { HoldAnswerHook(m_watchingAnswers); }

void CLixModal::StopWatchingAnswers() { ReleaseAnswerHook(m_watchingAnswers); }

void CLixModal::HoldAnswerHook(BOOL& held)
{
    if (held) return;
    held = TRUE;
    if (answer_watchers++ == 0)
        answer_hook = ::SetWindowsHookExA(WH_CALLWNDPROCRET, &CLixModal::OnAnswered, nullptr, ::GetCurrentThreadId());
}

void CLixModal::ReleaseAnswerHook(BOOL& held)
{
    if (!held) return;
    held = FALSE;
    if (--answer_watchers > 0) return;
    ::UnhookWindowsHookEx(answer_hook);
    answer_hook = nullptr;
}

// The modal window is the first top-level window made for the owner once the call has begun:
// the call makes it before any other message can run.
LRESULT CALLBACK CLixModal::OnCreation(int code, WPARAM wParam, LPARAM lParam)
{
    CLixModal* open = s_innermost;
    if (code == HCBT_CREATEWND && open != nullptr && open->m_window == nullptr) {
        const CREATESTRUCTA& created = *reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        if (!(created.style & WS_CHILD) && created.hwndParent == open->m_owner) open->Learn(reinterpret_cast<HWND>(wParam));
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CLixModal::Learn(HWND window)
{
    m_window = window;
    ::SetPropA(window, kMark, reinterpret_cast<HANDLE>(kOpen));
    StopWatchingCreation();
}

// A child cannot own a box: its top-level window does. MB_TOPMOST and MB_SETFOREGROUND make the
// box top-most and the foreground window as it opens; following the thread's windows keeps it so.
int CLixModal::ShowBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    HWND topLevel = owner != nullptr && ::IsWindow(owner) ? ::GetAncestor(owner, GA_ROOT) : nullptr;
    CLixModal open(topLevel);
    open.m_box = TRUE;
    open.WatchAnswers();
    open.m_followsOtherPrograms = topLevel == nullptr;
    return ::MessageBoxA(topLevel, text, caption, type | MB_TOPMOST | MB_SETFOREGROUND);
}

LRESULT CALLBACK CLixModal::OnAnswered(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const CWPRETSTRUCT& answered = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        CLixModal* box = nullptr;
        for (CLixModal* open = s_innermost; open != nullptr; open = open->m_outer) {
            if (open->m_window == nullptr) continue;
            if (answered.hwnd == open->m_window) open->Answered(answered);
            if (box == nullptr && open->m_box) box = open;
        }
        // Only the innermost box of the module follows the thread's windows: one below it lies under it.
        if (box != nullptr) box->Follow(answered);
        if (s_keepingAbove) FollowForKeptAbove(answered);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CLixModal::Answered(const CWPRETSTRUCT& answered)
{
    if (answered.message == WM_WINDOWPOSCHANGED && !m_initialised &&
        !(reinterpret_cast<const WINDOWPOS*>(answered.lParam)->flags & SWP_NOMOVE))
        m_placedItself = TRUE;
    if (answered.message == WM_INITDIALOG) Initialised();
}

// Once made, sized and filled by its own initialisation, and before it shows.
void CLixModal::Initialised()
{
    m_initialised = TRUE;
    if (m_besideWidget != nullptr && !m_placedItself) PlaceBesideWidget();
    if (!m_box) {
        StopWatchingAnswers();
        return;
    }
    KeepInsideOwnerMonitor();
    SettleSoon();  // widgets shown just before the box may not have put up their first picture yet
}

void CLixModal::PlaceBesideWidget() const
{
    RECT dialog, widget;
    if (!::GetWindowRect(m_window, &dialog) || !::GetWindowRect(m_besideWidget, &widget)) return;
    MoveTo(m_window, CLixDialogPlacement::Beside(widget, SizeOf(dialog), CLixDialogPlacement::WorkAreaOf(m_besideWidget)));
}

// The system centres a box on a monitor of its choosing: it goes to the middle of its owner's
// monitor when it does not lie wholly there.
void CLixModal::KeepInsideOwnerMonitor() const
{
    RECT box;
    if (!::GetWindowRect(m_window, &box)) return;
    const RECT work = CLixDialogPlacement::WorkAreaOf(m_owner != nullptr ? m_owner : m_window);
    if (box.left >= work.left && box.top >= work.top && box.right <= work.right && box.bottom <= work.bottom) return;
    MoveTo(m_window, CLixDialogPlacement::Centred(SizeOf(box), work));
}

// A window shown or raised while the box is open, or putting up its first picture, may come over
// it: the box rises again a moment later, and takes the foreground back from a window that showed
// meanwhile.
void CLixModal::Follow(const CWPRETSTRUCT& answered)
{
    BOOL shown = FALSE;
    if (answered.hwnd == m_window || !MayComeOver(answered, &shown)) return;
    m_takeForeground = m_takeForeground || shown;
    SettleSoon();
}

void CLixModal::SettleSoon()
{
    if (m_settleTimer == 0) m_settleTimer = ::SetTimer(nullptr, 0, kSettleDelay, &CLixModal::OnSettle);
}

void CALLBACK CLixModal::OnSettle(HWND, UINT, UINT_PTR timer, DWORD)
{
    for (CLixModal* open = s_innermost; open != nullptr; open = open->m_outer) {
        if (open->m_settleTimer == timer) {
            open->Settle();
            return;
        }
    }
    ::KillTimer(nullptr, timer);
}

void CLixModal::Settle()
{
    ::KillTimer(nullptr, m_settleTimer);
    m_settleTimer = 0;
    RaiseOnScreen(m_window);
    HWND foreground = ::GetForegroundWindow();
    if (m_takeForeground && foreground != m_window && foreground != nullptr &&
        ::GetWindowThreadProcessId(foreground, nullptr) == ::GetCurrentThreadId())
        ::SetForegroundWindow(m_window);
    m_takeForeground = FALSE;
    if (m_followsOtherPrograms) m_settleTimer = ::SetTimer(nullptr, 0, kOtherProgramsRise, &CLixModal::OnSettle);
}

BOOL CLixModal::AnyOpen()
{
    BOOL found = IsMenuOpen();
    ForEachThreadWindow([&found](HWND window) {
        found = found || MarkOf(window) != 0;
        return !found;
    });
    return found;
}

void CLixModal::CloseAll()
{
    if (IsMenuOpen()) ::EndMenu();
    ForEachThreadWindow([](HWND window) {
        if (MarkOf(window) == kOpen) {
            ::SetPropA(window, kMark, reinterpret_cast<HANDLE>(kClosing));
            CloseAsCancel(window);
        }
        return true;
    });
}

void CLixModal::KeepAboveWidgets(HWND window, const std::function<void()>& showWidgets)
{
    StopKeepingAbove();
    kept_above = ::IsWindowVisible(window) ? window : nullptr;
    kept_focus = kept_above != nullptr ? ::GetFocus() : nullptr;
    HoldAnswerHook(s_keepingAbove);
    widgets_coming = TRUE;
    showWidgets();
    widgets_coming = FALSE;
    if (s_keepingAbove && widgets_unpictured.empty()) AllWidgetsPictured();
}

void CLixModal::StopKeepingAbove()
{
    ClearKeptAbove();
    widgets_brought.clear();
    widgets_unpictured.clear();
    widget_pictured = FALSE;
    ReleaseAnswerHook(s_keepingAbove);
}

// The window no longer rises: it is hidden or gone, or the user made a widget, which stays on top
// with its focus. The widgets still to put up their pictures are watched on for the menus.
void CLixModal::ForgetKeptAbove()
{
    ClearKeptAbove();
    if (!widgets_coming && widgets_unpictured.empty()) StopKeepingAbove();
}

// The widgets shown while they are brought back are awaited until each has put up its first
// picture, or is hidden or gone. A widget shown later is one the user made. A box, dialog or menu
// that ends while the window waits to rise lets it rise.
void CLixModal::FollowForKeptAbove(const CWPRETSTRUCT& answered)
{
    if (answered.hwnd == kept_above) {
        if (IsHiddenOrGone(answered)) ForgetKeptAbove();
        return;
    }
    if (Contains(widgets_brought, answered.hwnd)) {
        FollowBroughtWidget(answered);
        return;
    }
    // Only a widget shown comes over it: one the user merely clicks or raises is left above it,
    // and keeps the focus it took.
    BOOL shown = FALSE;
    if (MayComeOver(answered, &shown) && shown) {
        if (widgets_coming) BringWidget(answered.hwnd);
        else ForgetKeptAbove();
    } else if (rise_waiting && (IsHiddenOrGone(answered) || answered.message == WM_EXITMENULOOP)) {
        RiseKeptAboveSoon();
    }
}

void CLixModal::BringWidget(HWND widget)
{
    widgets_brought.push_back(widget);
    widgets_unpictured.push_back(widget);
    if (IsMenuOpen()) RaiseMenusSoon();
}

// A menu open now was under the widget as it came on the screen: it rises again above it.
void CLixModal::FollowBroughtWidget(const CWPRETSTRUCT& answered)
{
    const BOOL pictured = answered.message == WMU_LAYER_FIRST_PICTURE;
    if (!pictured && !IsHiddenOrGone(answered)) return;
    widget_pictured = widget_pictured || pictured;
    if (pictured && IsMenuOpen()) RaiseMenusSoon();
    if (Remove(widgets_unpictured, answered.hwnd) && widgets_unpictured.empty() && !widgets_coming)
        AllWidgetsPictured();
}

// The window rises only when one of the widgets came over it on the screen.
void CLixModal::AllWidgetsPictured()
{
    if (kept_above != nullptr && widget_pictured) RiseKeptAboveSoon();
    else StopKeepingAbove();
}

// Out of the widget's own drawing, once the messages already sent meanwhile have run.
void CLixModal::RiseKeptAboveSoon()
{
    rise_waiting = FALSE;
    if (kept_above_timer == 0) kept_above_timer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &CLixModal::OnRiseKeptAbove);
}

// A rise in the z-order does not reach the screen for a window that owns the widgets: the system
// keeps some of them above it, and the screen raises only a window with none shown above it. Shown
// again, as when the user shows it, it comes out above them. The widgets took the focus as they
// showed, and the hide gave it to another window: it goes back where it was before them. A box,
// dialog or menu open then stays above it and keeps the focus: the window rises once they have
// ended, the widgets' boxes answered.
void CALLBACK CLixModal::OnRiseKeptAbove(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    if (timer != kept_above_timer) return;
    kept_above_timer = 0;
    if (AnyOpen()) {
        rise_waiting = TRUE;
        return;
    }
    const HWND window = kept_above, focus = kept_focus;
    StopKeepingAbove();
    ::ShowWindow(window, SW_HIDE);
    ::ShowWindow(window, SW_SHOWNA);
    if (focus == nullptr || !::IsWindowVisible(focus)) return;
    ::SetForegroundWindow(::GetAncestor(focus, GA_ROOT));
    ::SetFocus(focus);
}

void CLixModal::RaiseMenusSoon()
{
    if (menus_raise_timer == 0) menus_raise_timer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &CLixModal::OnRaiseMenus);
}

// From the lowest up, so that a submenu stays above the menu it opened from.
void CALLBACK CLixModal::OnRaiseMenus(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    if (timer == menus_raise_timer) menus_raise_timer = 0;
    std::vector<HWND> menus;
    ForEachThreadWindow([&menus](HWND window) {
        if (IsShownMenu(window)) menus.push_back(window);
        return true;
    });
    for (auto menu = menus.rbegin(); menu != menus.rend(); ++menu) RaiseOnScreen(*menu);
}
