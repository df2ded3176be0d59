#pragma once
// CLixModal: one modal window of the product (a widget's dialog, a message box, a file dialog, the
// host's or a widget's) for as long as the call that runs it lasts. Such a window is marked while
// it is open, whichever module shows it, so that the host's exit finds every one of them on the
// thread and closes them as their Cancel would: the handlers waiting on them return before any
// widget is saved and destroyed. A popup menu open on the thread (a widget's context menu, the
// tray menu) counts as one too, and the exit closes it as Escape would.
//
// A dialog run for a widget opens beside it, on its monitor (CLixDialogPlacement), unless its
// initialisation placed it elsewhere itself (the about box, the shell browser). A box is owned by
// the top-level window that asks for it, top-most, in the foreground and inside its owner's
// monitor, and stays so while windows of the thread show, rise or put up their first picture
// meanwhile (widgets restored or added, the control panel). A box that no window owns (a second
// host's, at its start) has no windows of its own around it: it follows the windows of the other
// programs instead, a host already running that restores its widgets under it, and rises again
// every moment while open; it takes no focus back from them.
#include <windows.h>
#include <functional>

class CLixModal
{
public:
    // Put around one modal call whose window `owner` owns (null: an unowned window): learns that
    // window as it is made. With a widget, the window opens beside that widget.
    explicit CLixModal(HWND owner, HWND besideWidget = nullptr);
    ~CLixModal();
    CLixModal(const CLixModal&) = delete;
    CLixModal& operator=(const CLixModal&) = delete;

    // The product's message box: what every box of a widget or of the host comes to.
    static int ShowBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

    // Whether any such window of any module, or a popup menu, is open on this thread.
    static BOOL AnyOpen();
    // Closes every such window of this thread as its Cancel button (No, in a box without Cancel)
    // would, and the open popup menu as Escape would; each window is told once, and ends as its
    // loop next runs.
    static void CloseAll();

    // While `showWidgets` brings back widgets the user had (a restore after an installation), what
    // the user has open stays above them until each has put up its first picture: a menu open on
    // the thread rises again above each of them. `window`, a window that is no modal one (the
    // control panel), rises above them once, as a box does, if it is shown: when the last of them
    // has put up its first picture, or, while a box, dialog or menu is open then, once they have all
    // ended; and the keyboard focus goes back where it was before they came. A widget shown
    // otherwise meanwhile (one the user makes) stays on top with its focus: the window no longer
    // rises. It no longer rises either once hidden or gone, or when another restore begins.
    static void KeepAboveWidgets(HWND window, const std::function<void()>& showWidgets);

private:
    static LRESULT CALLBACK OnCreation(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK OnAnswered(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK OnSettle(HWND, UINT, UINT_PTR timer, DWORD);
    static void CALLBACK OnRiseKeptAbove(HWND, UINT, UINT_PTR timer, DWORD);
    static void HoldAnswerHook(BOOL& held);
    static void ReleaseAnswerHook(BOOL& held);
    static void CALLBACK OnRaiseMenus(HWND, UINT, UINT_PTR timer, DWORD);
    static void FollowForKeptAbove(const CWPRETSTRUCT& answered);
    static void BringWidget(HWND widget);
    static void FollowBroughtWidget(const CWPRETSTRUCT& answered);
    static void AllWidgetsPictured();
    static void RiseKeptAboveSoon();
    static void RaiseMenusSoon();
    static void ForgetKeptAbove();
    static void StopKeepingAbove();

    void Learn(HWND window);
    void StopWatchingCreation();
    void WatchAnswers();
    void StopWatchingAnswers();
    void Answered(const CWPRETSTRUCT& answered);
    void Initialised();
    void PlaceBesideWidget() const;
    void KeepInsideOwnerMonitor() const;
    void Follow(const CWPRETSTRUCT& answered);
    void SettleSoon();
    void Settle();

    HWND m_owner;
    HWND m_besideWidget;
    HWND m_window = nullptr;
    BOOL m_initialised = FALSE;
    BOOL m_placedItself = FALSE;     // its initialisation moved it: it stays where it went
    HHOOK m_creationHook = nullptr;
    BOOL m_watchingAnswers = FALSE;  // holds the module's hook on the answers of the thread's windows
    BOOL m_box = FALSE;              // a box: follows the windows that show or rise while it is open
    UINT_PTR m_settleTimer = 0;
    BOOL m_takeForeground = FALSE;
    BOOL m_followsOtherPrograms = FALSE;  // an unowned box: rises above the other programs' windows
    CLixModal* m_outer;
    static CLixModal* s_innermost;
    static BOOL s_keepingAbove;  // holds the module's hook on the answers while restored widgets come
};
