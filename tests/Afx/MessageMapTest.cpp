// Message maps: typed dispatch, base chaining, command ranges, registered messages, reflection,
// temporary wrappers and handlers that throw.
#include <gtest/gtest.h>
#include "Afx.h"
#include "MessageBoxRecorder.h"

#include <stdexcept>
#include <string>

namespace {

const UINT kRegistered = ::RegisterWindowMessageA("KavriTestRegistered");

// Records the handlers that ran, in order.
std::string calls;

class CBaseWnd : public CWnd
{
public:
    BOOL CreateTop() { return CreateEx(0, nullptr, "base", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr); }

    afx_msg void OnTimer(UINT_PTR id)
    {
        calls += "base-timer" + std::to_string(id) + ";";
    }
    afx_msg void OnBaseCommand() { calls += "base-cmd;"; }
    afx_msg void OnOverridden() { calls += "base-overridden;"; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_TIMER()
    ON_COMMAND(100, OnBaseCommand)
    ON_COMMAND(101, OnOverridden)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd
{
public:
    afx_msg void OnTimer(UINT_PTR id)
    {
        if (id < 10) return CBaseWnd::OnTimer(id);
        calls += "derived-timer" + std::to_string(id) + ";";
    }
    afx_msg void OnLButtonDown(UINT flags, CPoint point)
    {
        calls += "down" + std::to_string(flags) + "@" + std::to_string(point.x) + "," + std::to_string(point.y) + ";";
    }
    afx_msg BOOL OnMouseWheel(UINT, short delta, CPoint) { calls += "wheel" + std::to_string(delta) + ";"; return TRUE; }
    afx_msg void OnRange(UINT id) { calls += "range" + std::to_string(id) + ";"; }
    afx_msg void OnOverridden() { calls += "derived-overridden;"; }
    afx_msg LRESULT OnUser(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam * 2); }
    afx_msg void OnThrow() { throw std::runtime_error("handler failed"); }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        erasedOn = pDC->GetSafeHdc();
        return TRUE;
    }
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        paintedOn = dc.GetSafeHdc();
    }

    HDC erasedOn = nullptr;
    HDC paintedOn = nullptr;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_COMMAND_RANGE(200, 209, OnRange)
    ON_COMMAND(101, OnOverridden)
    ON_MESSAGE(WM_APP + 1, OnUser)
    ON_REGISTERED_MESSAGE(kRegistered, OnRegistered)
    ON_COMMAND(300, OnThrow)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(MessageMap, DispatchesTypedHandlersAndChainsToTheBase)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    calls.clear();
    wnd.SendMessage(WM_TIMER, 3);
    wnd.SendMessage(WM_TIMER, 12);
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, 7));
    wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
    wnd.SendMessage(WM_COMMAND, 100);
    wnd.SendMessage(WM_COMMAND, 101);
    EXPECT_EQ("base-timer3;derived-timer12;down1@-5,7;wheel-120;base-cmd;derived-overridden;", calls);

    EXPECT_EQ(7, wnd.SendMessage(WM_APP + 1, 3, 4));
    EXPECT_EQ(42, wnd.SendMessage(kRegistered, 21));

    CDC* dc = wnd.GetDC();
    ASSERT_NE(nullptr, dc->GetSafeHdc());
    EXPECT_EQ(TRUE, wnd.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc->GetSafeHdc())));
    EXPECT_EQ(dc->GetSafeHdc(), wnd.erasedOn);
    EXPECT_EQ(1, wnd.ReleaseDC(dc));
    wnd.ShowWindow(SW_SHOWNA);  // only a visible window is painted
    wnd.Invalidate(FALSE);
    wnd.UpdateWindow();
    EXPECT_NE(nullptr, wnd.paintedOn);
    EXPECT_FALSE(::GetUpdateRect(wnd, nullptr, FALSE));  // the paint DC validated the window
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(nullptr, wnd.m_hWnd);
}

TEST(MessageMap, CommandRangeCoversItsBoundsOnly)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    calls.clear();
    for (UINT id : { 199u, 200u, 205u, 209u, 210u }) wnd.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(201, 1));  // accelerator
    EXPECT_EQ("range200;range205;range209;range201;", calls);
}

TEST(MessageMap, ExceptionInAHandlerStaysInsideTheWindowProcedure)
{
    MessageBoxRecorder boxes;
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    EXPECT_EQ(0, wnd.SendMessage(WM_COMMAND, 300));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(-1, boxes.Boxes()[0].text.Find("handler failed"));
    EXPECT_STREQ(AfxGetAppName(), boxes.Boxes()[0].caption);
    // The window goes on working.
    EXPECT_EQ(7, wnd.SendMessage(WM_APP + 1, 3, 4));
}

// A button that handles its own click; its parent must not see it.
class CSelfClickButton : public CButton
{
public:
    afx_msg void OnClicked() { calls += "child-clicked;"; }
    afx_msg void OnReflectedNotify(NMHDR* header, LRESULT* result)
    {
        calls += "child-notify" + std::to_string(header->code) + ";";
        *result = 77;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfClickButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnReflectedNotify)
END_MESSAGE_MAP()

class CParentWnd : public CBaseWnd
{
public:
    afx_msg void OnFirstClicked() { calls += "parent-first;"; }
    afx_msg void OnSecondClicked() { calls += "parent-second;"; }
    afx_msg void OnSecondRClick(NMHDR*, LRESULT* result)
    {
        calls += "parent-rclick;";
        *result = 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CBaseWnd)
    ON_BN_CLICKED(1, OnFirstClicked)
    ON_BN_CLICKED(2, OnSecondClicked)
    ON_NOTIFY(NM_RCLICK, 2, OnSecondRClick)
    ON_NOTIFY(NM_RCLICK, 1, OnSecondRClick)
END_MESSAGE_MAP()

TEST(MessageMap, ControlNotificationsAreReflectedToTheControlFirst)
{
    CParentWnd parent;
    ASSERT_TRUE(parent.CreateTop());
    CSelfClickButton reflecting;
    ASSERT_TRUE(reflecting.Create("one", BS_PUSHBUTTON, CRect(0, 0, 10, 10), &parent, 1));
    HWND first = reflecting.m_hWnd;
    HWND second = ::CreateWindowA("BUTTON", "two", WS_CHILD, 0, 10, 10, 10, parent, (HMENU)2, nullptr, nullptr);

    calls.clear();
    ::SendMessageA(first, BM_CLICK, 0, 0);
    ::SendMessageA(second, BM_CLICK, 0, 0);
    EXPECT_EQ("child-clicked;parent-second;", calls);

    calls.clear();
    NMHDR fromFirst = { first, 1, static_cast<UINT>(NM_RCLICK) };
    NMHDR fromSecond = { second, 2, static_cast<UINT>(NM_RCLICK) };
    EXPECT_EQ(77, parent.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&fromFirst)));
    EXPECT_EQ(5, parent.SendMessage(WM_NOTIFY, 2, reinterpret_cast<LPARAM>(&fromSecond)));
    EXPECT_EQ("child-notify" + std::to_string(static_cast<UINT>(NM_RCLICK)) + ";parent-rclick;", calls);

    // A system control subclassed after its creation reflects the same way.
    CSelfClickButton subclassed;
    ASSERT_TRUE(subclassed.SubclassDlgItem(2, &parent));
    calls.clear();
    ::SendMessageA(second, BM_CLICK, 0, 0);
    EXPECT_EQ("child-clicked;", calls);
}

TEST(MessageMap, TemporaryWrappersStandInForUnboundWindows)
{
    HWND hWnd = ::CreateWindowA("STATIC", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CWnd* temporary = CWnd::FromHandle(hWnd);
    ASSERT_NE(nullptr, temporary);
    EXPECT_EQ(hWnd, temporary->m_hWnd);
    EXPECT_EQ(temporary, CWnd::FromHandle(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));

    CString text;
    temporary->GetWindowText(text);
    EXPECT_STREQ("plain", text);

    CWnd owner;
    ASSERT_TRUE(owner.Attach(hWnd));
    EXPECT_EQ(&owner, CWnd::FromHandle(hWnd));
    EXPECT_EQ(&owner, CWnd::FromHandlePermanent(hWnd));
    EXPECT_FALSE(CWnd().Attach(hWnd));  // one object per window
    EXPECT_EQ(hWnd, owner.Detach());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    EXPECT_EQ(hWnd, CWnd::FromHandle(hWnd)->m_hWnd);
    ::DestroyWindow(hWnd);

    // Many short-lived windows: wrappers of dead windows are swept, live ones stay valid.
    for (int i = 0; i < 80; ++i) {
        HWND shortLived = ::CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        ASSERT_EQ(shortLived, CWnd::FromHandle(shortLived)->m_hWnd);
        ::DestroyWindow(shortLived);
    }
}

TEST(MessageMap, SelfDeletingWindowGoesAtItsLastMessage)
{
    static bool deleted;
    class CSelfDeleting : public CWnd
    {
    public:
        ~CSelfDeleting() override { deleted = true; }

    protected:
        void PostNcDestroy() override { delete this; }
    };
    deleted = false;
    auto* wnd = new CSelfDeleting;
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
    HWND hWnd = wnd->m_hWnd;
    ::DestroyWindow(hWnd);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

} // namespace
