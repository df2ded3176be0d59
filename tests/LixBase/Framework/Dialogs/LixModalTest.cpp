// The product's modal windows: a dialog run for a widget opens beside it with its final size, the
// exit's close ends every open dialog and box of the thread as their Cancel would, and a box stays
// above, and in front of, a window shown over it while it is open.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include "Afx.h"
#include "LixAlarm.h"
#include "LixDialogPlacement.h"
#include "LixModal.h"
#include "LixTitle.h"

namespace {

// Runs a step at each tick of a thread timer, from whatever modal loop runs then, until it answers
// that it is done; past its budget, done or not, every dialog and menu of the thread is cancelled,
// so that a faulty test fails instead of hanging. A step that runs a loop of its own is entered again from that loop.
class Steps
{
public:
    explicit Steps(std::function<bool()> step) : m_step(std::move(step))
    {
        s_current = this;
        m_timer = ::SetTimer(nullptr, 0, 20, &Steps::OnTick);
    }
    ~Steps()
    {
        ::KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    bool Done() const { return m_done; }
    // Whether the budget ran out and the test's own cancel ended what was open.
    bool GaveUp() const { return m_gaveUp; }

private:
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
    {
        Steps* steps = s_current;
        if (steps == nullptr) return;
        if (++steps->m_ticks > 1000) {
            steps->m_gaveUp = true;
            ::EndMenu();
            ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND window, LPARAM) -> BOOL {
                ::PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
                return TRUE;
            }, 0);
            return;
        }
        if (steps->m_done) return;
        const bool done = steps->m_step();
        steps->m_done = steps->m_done || done;
    }

    std::function<bool()> m_step;
    UINT_PTR m_timer = 0;
    int m_ticks = 0;
    bool m_done = false;
    bool m_gaveUp = false;
    static Steps* s_current;
};

Steps* Steps::s_current = nullptr;

// The shown dialog of the thread that the window owns, or null.
HWND OwnedBy(HWND owner)
{
    struct Search { HWND owner; HWND found; } search = { owner, nullptr };
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) == s->owner) s->found = window;
        return s->found == nullptr;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool IsAbove(HWND upper, HWND lower)
{
    for (HWND window = ::GetWindow(lower, GW_HWNDPREV); window != nullptr; window = ::GetWindow(window, GW_HWNDPREV))
        if (window == upper) return true;
    return false;
}

RECT RectOf(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return rect;
}

SIZE SizeOf(const RECT& rect) { return SIZE{ rect.right - rect.left, rect.bottom - rect.top }; }

// A widget stand-in: a shown top-level dialog window of the thread, as widgets are.
class StandInWidget
{
public:
    StandInWidget(int x, int y, DWORD exStyle = 0)
    {
        m_window = ::CreateWindowExA(exStyle, "#32770", "widget", WS_POPUP | WS_VISIBLE, x, y, 150, 120, nullptr,
                                     nullptr, nullptr, nullptr);
        m_child = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_window, nullptr, nullptr,
                                    nullptr);
    }
    ~StandInWidget() { ::DestroyWindow(m_window); }
    HWND Window() const { return m_window; }
    HWND Child() const { return m_child; }
    CWnd* Wnd() const { return CWnd::FromHandle(m_window); }

private:
    HWND m_window;
    HWND m_child;
};

} // namespace

// The alarm dialog widens its pickers in its initialisation: it opens beside the widget with the
// size it ends with. A dialog that places itself in its initialisation stays where it went.
TEST(LixModal, ADialogOpensBesideItsWidgetWithItsFinalSize)
{
    for (POINT at : { POINT{ 100, 100 }, POINT{ 1100, 900 } }) {
        StandInWidget widget(at.x, at.y);
        CLixAlarm dialog(0, "", FALSE, "", widget.Wnd());
        RECT placed = {};
        Steps steps([&] {
            HWND window = OwnedBy(widget.Window());
            if (window == nullptr) return false;
            placed = RectOf(window);
            ::PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
        CLixModal open(widget.Window(), widget.Window());
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        ASSERT_TRUE(steps.Done());
        const POINT expected = CLixDialogPlacement::Beside(RectOf(widget.Window()), SizeOf(placed),
                                                           CLixDialogPlacement::WorkAreaOf(widget.Window()));
        EXPECT_EQ(expected.x, placed.left);
        EXPECT_EQ(expected.y, placed.top);
    }
}

// The exit's close, from inside a box that a widget's dialog waits on: the box answers No (it has
// no Cancel), the dialog Cancel, and nothing of the product stays open on the thread.
TEST(LixModal, CloseAllEndsEveryOpenDialogAndBoxAsTheirCancelWould)
{
    StandInWidget widget(300, 300);
    CLixTitle dialog(0, "", "title", widget.Wnd());
    int boxAnswer = 0;
    BOOL openInBox = FALSE;
    int step = 0;
    Steps steps([&] {
        if (step == 0) {
            HWND window = OwnedBy(widget.Window());
            if (window == nullptr) return false;
            ++step;
            boxAnswer = CLixModal::ShowBox(window, "Sure?", "Question", MB_YESNO);  // runs the next steps
            return true;
        }
        openInBox = CLixModal::AnyOpen();
        CLixModal::CloseAll();
        CLixModal::CloseAll();  // told once: a second close asks nothing again
        return false;
    });
    CLixModal open(widget.Window(), widget.Window());
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_TRUE(steps.Done());
    EXPECT_TRUE(openInBox);
    EXPECT_EQ(IDNO, boxAnswer);
    EXPECT_FALSE(CLixModal::AnyOpen());
    EXPECT_STREQ("title", dialog.GetText());
}

// A widget's popup menu counts as open, whichever module tracks it, and the exit's close ends it
// as Escape would.
TEST(LixModal, CloseAllEndsAnOpenMenu)
{
    StandInWidget widget(300, 300);
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, 1, "item");
    BOOL openInMenu = FALSE;
    Steps steps([&] {
        openInMenu = CLixModal::AnyOpen();
        CLixModal::CloseAll();
        return true;
    });
    EXPECT_EQ(0, ::TrackPopupMenu(menu, TPM_RETURNCMD, 320, 320, 0, widget.Window(), nullptr));
    EXPECT_TRUE(steps.Done());
    EXPECT_FALSE(steps.GaveUp()) << "the menu was left open: the test's own cancel ended it";
    EXPECT_TRUE(openInMenu);
    EXPECT_FALSE(CLixModal::AnyOpen());
    ::DestroyMenu(menu);
}

// A window shown over an open box (a widget restored meanwhile, the control panel, both top-most)
// leaves it above and in the foreground; the box belongs to the top-level window of the window
// that asked for it, and lies wholly on that window's monitor.
TEST(LixModal, ABoxStaysAboveAndInFrontOfAWindowShownOverIt)
{
    StandInWidget widget(200, 200, WS_EX_TOPMOST);  // as the widgets, which the top-most panel owns
    HWND box = nullptr;
    RECT place = {};
    std::unique_ptr<StandInWidget> cover;
    bool settled = false;
    Steps steps([&] {
        if (box == nullptr) {
            box = OwnedBy(widget.Window());
            if (box == nullptr) return false;
            place = RectOf(box);
            EXPECT_TRUE(::GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
            cover.reset(new StandInWidget(place.left - 10, place.top - 10, WS_EX_TOPMOST));
            ::SetForegroundWindow(cover->Window());
            return false;
        }
        settled = IsAbove(box, cover->Window()) && ::GetForegroundWindow() == box;
        if (settled) ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        return settled;
    });
    EXPECT_EQ(IDOK, CLixModal::ShowBox(widget.Child(), "Error", nullptr, MB_OK));
    EXPECT_TRUE(settled) << "the box stayed under the window shown after it";
    ASSERT_NE(nullptr, box) << "the box is not owned by the widget";
    EXPECT_FALSE(::IsWindow(box));
    const RECT work = CLixDialogPlacement::WorkAreaOf(widget.Window());
    EXPECT_TRUE(place.left >= work.left && place.top >= work.top && place.right <= work.right && place.bottom <= work.bottom);
}
