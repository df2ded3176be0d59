#include "ToolTipFixture.h"
#include <algorithm>
#include "CButton.h"

namespace {

const POINT OverButton = { 150, 125 };

CString lastOpened;

HINSTANCE WINAPI RecordShellExecute(HWND, LPCSTR, LPCSTR file, LPCSTR, LPCSTR, INT)
{
    lastOpened = file;
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));
}

UINT WINAPI RecordWinExec(LPCSTR line, UINT)
{
    lastOpened = line;
    return 42;
}

bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

class ToolTip : public ToolTipFixture
{
};

TEST_F(ToolTip, PlacementFlipsToStayOnTheVirtualScreen)
{
    struct Case { int direction; int left, top, right, bottom; int expected; const char* what; };
    // Distances from the display point to the screen's edges.
    const Case cases[] = {
        { 0x10, 400, 300, 400, 300, 0x10, "room everywhere: above, near start" },
        { 0x10, 400, 300, 10, 300, 0x11, "right edge: near end" },
        { 0x11, 10, 300, 400, 300, 0x10, "left edge: near start" },
        { 0x10, 400, 5, 400, 300, 0x00, "top edge: hangs below" },
        { 0x10, 400, 5, 10, 300, 0x01, "top right corner" },
        { 0x00, 400, 300, 400, 5, 0x10, "bottom edge: stands above" },
        { 0x12, 3, 300, 400, 300, 0x10, "centred at the left edge" },
        { 0x12, 400, 300, 3, 300, 0x11, "centred at the right edge" },
        { 0x20, 400, 300, 10, 300, 0x30, "left anchor at the right edge" },
        { 0x30, 10, 300, 400, 300, 0x20, "right anchor at the left edge" },
        { 0x20, 400, 300, 400, 10, 0x21, "side anchor at the bottom edge" },
        { 0x45, 400, 300, 400, 300, 0x10, "unknown direction" },
        { 0x10, 10, 300, 10, 300, 0x12, "screen narrower than the tip" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tip.SetDefaultDirection(c.direction);
        desktop.screen = { OverButton.x - c.left, OverButton.y - c.top, OverButton.x + c.right,
                           OverButton.y + c.bottom };
        tip.AddTool(CWnd::FromHandle(button), "A tip with <b>some</b> words");
        ShowAt(OverButton);
        ASSERT_TRUE(IsTipVisible());
        EXPECT_EQ(c.expected, tip.GetShownDirection());
        const RECT window = TipScreenRect();
        EXPECT_EQ(OverButton.x, window.left + tip.GetAnchorPoint().x);
        EXPECT_EQ(OverButton.y, window.top + tip.GetAnchorPoint().y);
        if (c.expected != 0x12) {
            EXPECT_TRUE(Contains(desktop.screen, window));
        }
        tip.Pop();
    }
}

// The flips happen at the pixel: a tip that just fits keeps its side, one pixel less flips it.
TEST_F(ToolTip, PlacementFlipsExactlyWhereTheTipStopsFitting)
{
    tip.SetDefaultDirection(0x10);
    tip.AddTool(CWnd::FromHandle(button), "A tip with <b>some</b> words");
    ShowAt(OverButton);
    ASSERT_TRUE(IsTipVisible());
    const RECT fits = TipScreenRect();
    tip.Pop();
    // Room the tip needs right of and above the point, where it stands by default.
    const int right = fits.right - OverButton.x, above = OverButton.y - fits.top;
    struct Case { int right, top; int expected; const char* what; } cases[] = {
        { right, 300, 0x10, "just fits on the right" },
        { right - 1, 300, 0x11, "one pixel short on the right" },
        { 400, above, 0x10, "just fits above" },
        { 400, above - 1, 0x00, "one pixel short above" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.screen = { OverButton.x - 400, OverButton.y - c.top, OverButton.x + c.right, OverButton.y + 300 };
        ShowAt(OverButton);
        ASSERT_TRUE(IsTipVisible());
        EXPECT_EQ(c.expected, tip.GetShownDirection());
        EXPECT_TRUE(Contains(desktop.screen, TipScreenRect()));
        tip.Pop();
    }
}

// For each of the twelve directions: the anchor point on its window edge, the anchor's
// triangle in the region next to its base, the ground beside it and the round corners out.
TEST_F(ToolTip, BalloonRegionHasRoundCornersAndTheAnchorOnItsEdge)
{
    const int base = 12, outward = 2, beside = 14;
    for (int edge = TIP_EDGE_TOP; edge <= TIP_EDGE_RIGHT; edge += 0x10)
        for (int place = TIP_NEAR_START; place <= TIP_CENTRED; ++place) {
            const int direction = edge | place;
            SCOPED_TRACE(testing::Message() << "direction " << direction);
            tip.SetDefaultDirection(direction);
            tip.AddTool(CWnd::FromHandle(button), "A region to hit");
            ShowAt(OverButton);
            ASSERT_EQ(direction, tip.GetShownDirection());
            HRGN region = tip.GetBalloonRegion();
            ASSERT_NE(nullptr, region);
            const RECT body = tip.GetBodyRect(), window = tip.GetTipRect();
            const POINT anchor = tip.GetAnchorPoint();
            EXPECT_TRUE(PtInRegion(region, (body.left + body.right) / 2,
                                   (body.top + body.bottom) / 2));
            EXPECT_FALSE(PtInRegion(region, body.left, body.top));
            EXPECT_FALSE(PtInRegion(region, body.right - 1, body.bottom - 1));

            const bool horizontal = edge == TIP_EDGE_TOP || edge == TIP_EDGE_BOTTOM;
            const int length = horizontal ? window.right : window.bottom;
            const int along = horizontal ? anchor.x : anchor.y;
            const int baseCentre = place == TIP_NEAR_START ? along + base / 2
                                   : place == TIP_NEAR_END ? along - base / 2 : along;
            EXPECT_EQ(place == TIP_NEAR_START ? 16 : place == TIP_NEAR_END ? length - 16
                                                                            : length / 2,
                      along);
            POINT inside = {}, besideBase = {};
            switch (edge) {
            case TIP_EDGE_TOP:
                EXPECT_EQ(0, anchor.y);
                inside = { baseCentre, body.top - outward };
                break;
            case TIP_EDGE_BOTTOM:
                EXPECT_EQ(window.bottom, anchor.y);
                inside = { baseCentre, body.bottom + outward };
                break;
            case TIP_EDGE_LEFT:
                EXPECT_EQ(0, anchor.x);
                inside = { body.left - outward, baseCentre };
                break;
            default:
                EXPECT_EQ(window.right, anchor.x);
                inside = { body.right + outward, baseCentre };
                break;
            }
            besideBase = inside;
            (horizontal ? besideBase.x : besideBase.y) +=
                place == TIP_NEAR_END ? -beside : beside;
            EXPECT_TRUE(PtInRegion(region, inside.x, inside.y));
            EXPECT_FALSE(PtInRegion(region, besideBase.x, besideBase.y));
            tip.Pop();
        }
}

TEST_F(ToolTip, DelayFadeInShowAutoHideFadeOut)
{
    tip.SetDelayTime(TIP_DELAY_FADE_IN, 50);
    tip.SetDelayTime(TIP_DELAY_FADE_OUT, 50);
    tip.AddTool(CWnd::FromHandle(button), "Fading");
    MoveOff();
    EXPECT_TRUE(desktop.running.empty());  // no tip shown: no timer at all
    EXPECT_EQ(nullptr, tip.m_hWnd) << "the window waits for a tip to show";

    MoveTo(OverButton, button);
    ASSERT_NE(nullptr, tip.m_hWnd) << "made for the first tip";
    EXPECT_EQ(500u, desktop.PeriodOf(IDT_TIP_SHOW));
    const size_t startsBefore = std::count(desktop.started.begin(), desktop.started.end(),
                                           (UINT_PTR)IDT_TIP_SHOW);
    MoveTo({ OverButton.x + 1, OverButton.y }, button);  // a move restarts the wait
    EXPECT_EQ(startsBefore + 1, (size_t)std::count(desktop.started.begin(),
                                                    desktop.started.end(),
                                                    (UINT_PTR)IDT_TIP_SHOW));
    EXPECT_EQ(TIP_HIDDEN, tip.GetState());

    Fire(IDT_TIP_SHOW);
    EXPECT_EQ(TIP_FADING_IN, tip.GetState());
    EXPECT_EQ(100, tip.GetAlpha());
    EXPECT_TRUE(IsTipVisible());
    EXPECT_EQ(button, tip.GetCurrentToolWindow());  // taken over at the paint
    EXPECT_EQ(50u, desktop.PeriodOf(IDT_TIP_FADE_IN));
    for (int alpha : { 80, 60, 40, 20, 0 }) {
        Fire(IDT_TIP_FADE_IN);
        EXPECT_EQ(alpha, tip.GetAlpha());
    }
    EXPECT_EQ(TIP_SHOWN, tip.GetState());
    EXPECT_FALSE(desktop.IsRunning(IDT_TIP_FADE_IN));
    EXPECT_EQ(5000u, desktop.PeriodOf(IDT_TIP_HIDE));
    EXPECT_EQ(100u, desktop.PeriodOf(IDT_TIP_ANIMATION));  // the pictures move while shown

    Fire(IDT_TIP_HIDE);
    EXPECT_FALSE(desktop.IsRunning(IDT_TIP_ANIMATION));
    EXPECT_EQ(TIP_HIDING, tip.GetState());
    for (int alpha : { 20, 40, 60, 80 }) {
        Fire(IDT_TIP_FADE_OUT);
        EXPECT_EQ(alpha, tip.GetAlpha());
        EXPECT_TRUE(IsTipVisible());
    }
    Fire(IDT_TIP_FADE_OUT);
    EXPECT_EQ(TIP_HIDDEN, tip.GetState());
    EXPECT_FALSE(IsTipVisible());
    EXPECT_TRUE(desktop.running.empty());
}

TEST_F(ToolTip, ShowWaitsWhileTheCursorMovedAway)
{
    tip.AddTool(CWnd::FromHandle(button), "Moved");
    MoveTo(OverButton, button);
    desktop.cursor = { 0, 0 };
    Fire(IDT_TIP_SHOW);
    EXPECT_EQ(TIP_HIDDEN, tip.GetState());
    EXPECT_FALSE(IsTipVisible());
}

TEST_F(ToolTip, MovesInsideAShownToolFollowTheShowFlags)
{
    struct Case { UINT flags; int state; bool restartedHide; bool showScheduled; };
    const Case cases[] = {
        { 0, TIP_HIDDEN, false, false },
        { TIP_STAY_WHILE_MOVING, TIP_SHOWN, true, false },
        { TIP_FOLLOW_MOUSE, TIP_SHOWN, true, false },
        { TIP_SHOW_AGAIN, TIP_HIDDEN, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags);
        tip.SetShowFlags(c.flags);
        tip.AddTool(CWnd::FromHandle(button), "Flags");
        ShowAt(OverButton);
        ASSERT_EQ(TIP_SHOWN, tip.GetState());
        const RECT before = TipScreenRect();
        desktop.running.erase(IDT_TIP_HIDE);
        MoveTo({ OverButton.x + 5, OverButton.y + 3 }, button);
        EXPECT_EQ(c.state, tip.GetState());
        EXPECT_EQ(c.restartedHide, desktop.IsRunning(IDT_TIP_HIDE));
        EXPECT_EQ(c.showScheduled, desktop.IsRunning(IDT_TIP_SHOW));
        if (c.flags == TIP_FOLLOW_MOUSE) {
            const RECT after = TipScreenRect();
            EXPECT_EQ(before.left + 5, after.left);
            EXPECT_EQ(before.top + 3, after.top);
        }
        tip.Pop();
    }
}

TEST_F(ToolTip, StayOverTipOutlivesTheAutoHideUntilTheMouseLeaves)
{
    tip.SetShowFlags(TIP_STAY_OVER_TIP);
    tip.AddTool(CWnd::FromHandle(button), "Stay");
    ShowAt(OverButton);
    const RECT window = TipScreenRect();
    const POINT overTip = { window.left + 20, window.top + 10 };
    MoveTo(overTip, tip.m_hWnd);
    EXPECT_EQ(TIP_SHOWN, tip.GetState());
    Fire(IDT_TIP_HIDE);
    EXPECT_EQ(TIP_SHOWN, tip.GetState());
    EXPECT_TRUE(desktop.IsRunning(IDT_TIP_HIDE));  // tests again later
    desktop.cursor = { 700, 500 };
    desktop.under = host;
    Fire(IDT_TIP_HIDE);
    EXPECT_EQ(TIP_HIDDEN, tip.GetState());
    EXPECT_FALSE(IsTipVisible());
}

TEST_F(ToolTip, ClicksKeysWheelAndDeactivationHideAtOnce)
{
    tip.AddTool(CWnd::FromHandle(button), "Pop");
    const UINT messages[] = { WM_RBUTTONDOWN, WM_LBUTTONDOWN, WM_KEYDOWN, WM_SYSKEYDOWN,
                              WM_MOUSEWHEEL, WM_MBUTTONDOWN, WM_NCLBUTTONDOWN, WM_LBUTTONDBLCLK };
    for (UINT message : messages) {
        ShowAt(OverButton);
        ASSERT_TRUE(IsTipVisible());
        Relay(message, OverButton);
        EXPECT_FALSE(IsTipVisible()) << message;
        EXPECT_EQ(TIP_HIDDEN, tip.GetState());
    }
    ShowAt(OverButton);
    Relay(WM_LBUTTONUP, OverButton);  // not a hiding message
    EXPECT_TRUE(IsTipVisible());
    tip.SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(IsTipVisible());
}

TEST_F(ToolTip, ANewToolWaitsForTheHidingTipThenShows)
{
    tip.SetDelayTime(TIP_DELAY_FADE_OUT, 50);
    tip.AddTool(CWnd::FromHandle(button), "First");
    tip.AddTool(CWnd::FromHandle(otherButton), "Second");
    ShowAt(OverButton);
    ASSERT_EQ(TIP_SHOWN, tip.GetState());
    MoveTo({ 150, 175 }, otherButton);
    EXPECT_EQ(TIP_HIDING, tip.GetState());
    EXPECT_TRUE(tip.IsPending());
    EXPECT_FALSE(desktop.IsRunning(IDT_TIP_SHOW));
    for (int i = 0; i < 5; ++i) Fire(IDT_TIP_FADE_OUT);
    EXPECT_FALSE(tip.IsPending());
    EXPECT_EQ(TIP_HIDDEN, tip.GetState());
    Fire(IDT_TIP_SHOW);
    EXPECT_EQ(TIP_SHOWN, tip.GetState());
    EXPECT_EQ(otherButton, tip.GetCurrentToolWindow());
    EXPECT_STREQ("Second", tip.GetCurrentTool().text);
}

TEST_F(ToolTip, ToolMapAddReplaceAndRemove)
{
    CWnd* window = CWnd::FromHandle(button);
    tip.AddTool(window, "whole window", nullptr, 1);
    TipToolInfo info;
    ASSERT_TRUE(tip.GetToolInfo(&info, window, 1));
    EXPECT_STREQ("whole window", info.text);

    tip.AddTool(window, "replaced", nullptr, 2);  // same (empty) rectangle: replaces
    EXPECT_FALSE(tip.GetToolInfo(&info, window, 1));
    ASSERT_TRUE(tip.GetToolInfo(&info, window, 2));
    EXPECT_STREQ("replaced", info.text);

    const RECT left = { 0, 0, 50, 30 }, right = { 50, 0, 100, 30 };
    tip.RemoveTool(window, 2);
    EXPECT_FALSE(tip.GetToolInfo(&info, window, 2));
    tip.AddTool(window, "left half", &left, 3);
    tip.AddTool(window, "right half", &right, 4);
    ASSERT_TRUE(tip.GetToolInfo(&info, window, 4));
    EXPECT_EQ(50, info.rect.left);

    // Several tools: only the one under the mouse shows.
    ShowAt({ 180, 125 });  // button client (70, 15)
    EXPECT_STREQ("right half", tip.GetCurrentTool().text);
    ShowAt({ 120, 125 });
    EXPECT_STREQ("left half", tip.GetCurrentTool().text);

    tip.RemoveToolByRect(window, &left);
    EXPECT_FALSE(tip.GetToolInfo(&info, window, 3));
    EXPECT_TRUE(tip.GetToolInfo(&info, window, 4));
    tip.RemoveToolByRect(window, nullptr);
    EXPECT_FALSE(tip.GetToolInfo(&info, window, 4));
    tip.RemoveTool(window, 4);  // nothing left: harmless

    // No tool: the tip neither schedules nor shows.
    MoveOff();
    MoveTo(OverButton, button);
    EXPECT_FALSE(desktop.IsRunning(IDT_TIP_SHOW));
}

// A control may make its window only when first needed: its tools wait under the object and
// show once the window exists.
TEST_F(ToolTip, ToolsOfAWindowNotYetMadeShowOnceItIs)
{
    CButton later;
    tip.AddTool(&later, "first");
    tip.AddTool(&later, "Later");  // same (empty) rectangle: replaces
    tip.UpdateTipText("Later on", &later, 0);
    TipToolInfo info;
    ASSERT_TRUE(tip.GetToolInfo(&info, &later, 0));
    EXPECT_STREQ("Later on", info.text);
    TipToolInfo none;
    EXPECT_FALSE(tip.GetToolInfo(&none, CWnd::FromHandle(button), 0)) << "no other window took it";

    ASSERT_TRUE(later.Create("Later", WS_CHILD | WS_VISIBLE, RECT{ 10, 110, 110, 140 }, CWnd::FromHandle(host), 9));
    MoveOff();
    MoveTo({ 150, 225 }, later.m_hWnd);
    Fire(IDT_TIP_SHOW);
    EXPECT_TRUE(IsTipVisible());
    EXPECT_STREQ("Later on", tip.GetCurrentTool().text);
    ASSERT_TRUE(tip.GetToolInfo(&info, &later, 0));
    tip.RemoveTool(&later, 0);
    EXPECT_FALSE(tip.GetToolInfo(&info, &later, 0));
    later.DestroyWindow();
}

TEST_F(ToolTip, UpdateTipTextChangesOnlyTheNamedTool)
{
    struct Case
    {
        const char* what;
        UINT id;
        const char* text;
        int times;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {"a tool never added", 7, "new", 1, "left", "right"},
        {"NULL text", 3, nullptr, 1, "", "right"},
        {"one of two tools", 4, "changed", 1, "left", "changed"},
        {"the same text twice", 3, "again", 2, "again", "right"},
    };
    CWnd* window = CWnd::FromHandle(button);
    const RECT left = { 0, 0, 50, 30 }, right = { 50, 0, 100, 30 };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TipToolInfo first;
        first.id = 3;
        first.rect = left;
        first.text = "left";
        first.overrideMask = TIP_OVERRIDE_DIRECTION;
        first.direction = TIP_EDGE_LEFT;
        tip.AddToolInfo(window, &first);
        tip.AddTool(window, "right", &right, 4);

        for (int i = 0; i < c.times; ++i)
            tip.UpdateTipText(c.text, window, c.id);

        TipToolInfo info;
        EXPECT_FALSE(tip.GetToolInfo(&info, window, 7)) << "no tool is created";
        ASSERT_TRUE(tip.GetToolInfo(&info, window, 3));
        EXPECT_STREQ(c.left, info.text);
        EXPECT_TRUE(EqualRect(&left, &info.rect));
        EXPECT_EQ(UINT(TIP_OVERRIDE_DIRECTION), info.overrideMask);
        EXPECT_EQ(TIP_EDGE_LEFT, info.direction);
        ASSERT_TRUE(tip.GetToolInfo(&info, window, 4));
        EXPECT_STREQ(c.right, info.text);

        tip.RemoveTool(window, 3);
        EXPECT_FALSE(tip.GetToolInfo(&info, window, 3)) << "one record per tool";
        tip.RemoveToolByRect(window, nullptr);
    }
}

TEST_F(ToolTip, DisabledToolWindowsShowNothing)
{
    tip.AddTool(CWnd::FromHandle(button), "Disabled");
    EnableWindow(button, FALSE);
    MoveTo(OverButton, button);
    EXPECT_FALSE(desktop.IsRunning(IDT_TIP_SHOW));
    EnableWindow(button, TRUE);
}

TEST_F(ToolTip, EmptyTextShowsNothing)
{
    tip.AddTool(CWnd::FromHandle(button), "");
    ShowAt(OverButton);
    EXPECT_FALSE(IsTipVisible());
}

TEST_F(ToolTip, HotLinkReportsItsChangeAndAClickOpensIt)
{
    lastOpened.Empty();
    tip.GetPainter().SetOpenCalls({ RecordShellExecute, RecordWinExec });
    tip.AddTool(CWnd::FromHandle(button), "Read <a href=\"http://example.com/kavri\">the page</a>");
    ShowAt(OverButton);
    ASSERT_TRUE(IsTipVisible());
    ASSERT_FALSE(tip.GetPainter().GetHotAreas().empty());
    const RECT link = tip.GetPainter().GetHotAreas()[0].rect;
    const RECT window = TipScreenRect();
    const POINT overLink = { window.left + (link.left + link.right) / 2,
                             window.top + (link.top + link.bottom) / 2 };

    desktop.cursor = overLink;
    desktop.under = tip.m_hWnd;
    EXPECT_EQ(-2, tip.GetPainter().GetHotLink());
    tip.SendMessage(WM_SETCURSOR, (WPARAM)tip.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(0, tip.GetPainter().GetHotLink());

    Relay(WM_LBUTTONDOWN, overLink);
    EXPECT_STREQ("http://example.com/kavri", lastOpened);
    EXPECT_FALSE(IsTipVisible());
}

// A tip that stays up is redrawn again and again (animated pictures): its link areas are
// rebuilt each time, not piled up.
TEST_F(ToolTip, RedrawsRebuildTheLinkAreas)
{
    tip.AddTool(CWnd::FromHandle(button), "<a href=\"one\">one</a> and <a msg=\"two\">two</a>");
    ShowAt(OverButton);
    ASSERT_TRUE(IsTipVisible());
    const std::vector<HtmlHotArea> shown = tip.GetPainter().GetHotAreas();
    ASSERT_EQ(2u, shown.size());
    for (int redraw = 0; redraw < 3; ++redraw) tip.DrawTip(nullptr, 0);
    ASSERT_EQ(shown.size(), tip.GetPainter().GetHotAreas().size());
    EXPECT_TRUE(EqualRect(&shown[1].rect, &tip.GetPainter().GetHotAreas()[1].rect));
}

TEST_F(ToolTip, SettingsKeepTheirBounds)
{
    EXPECT_EQ(-1, tip.SetBalloonMetric(-1, 99));
    EXPECT_EQ(9, tip.SetBalloonMetric(9, 99));
    EXPECT_EQ(4, tip.SetBalloonMetric(4, 99));
    EXPECT_EQ(99, tip.GetBalloonMetric(4));
    tip.SetDefaultMetrics(TRUE);
    const int balloon[] = { 16, 16, 12, 12, 12, 16, 16, 0, 0 };
    for (int i = 0; i < 9; ++i) EXPECT_EQ(balloon[i], tip.GetBalloonMetric(i)) << i;
    tip.SetDefaultMetrics(FALSE);
    EXPECT_EQ(3, tip.GetBalloonMetric(TIP_METRIC_MARGIN_X));
    EXPECT_EQ(0, tip.GetBalloonMetric(TIP_METRIC_ANCHOR_HEIGHT));

    // A brush handed over without a border size is freed, not kept or leaked.
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    tip.SetBorderBrush(brush, 0, 1);
    EXPECT_EQ(0u, GetObjectType(brush));
    HBRUSH kept = CreateSolidBrush(RGB(1, 2, 3));
    tip.SetBorderBrush(kept, 1, 1);
    EXPECT_EQ((DWORD)OBJ_BRUSH, GetObjectType(kept));
    tip.RemoveBorder();
    EXPECT_EQ(0u, GetObjectType(kept));
}

TEST_F(ToolTip, ToolsTakeTheDefaultsTheyDoNotOverride)
{
    tip.SetTransparencyPercent(30);
    tip.SetTransparencyPercent(150);  // above 100: ignored
    tip.SetFillColors(RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3));
    tip.SetDefaultDirection(0x10);
    TipToolInfo tool;
    tool.text = "Overrides";
    tool.overrideMask = TIP_OVERRIDE_DIRECTION | TIP_OVERRIDE_SHOW_FLAGS;
    tool.direction = 0x02;
    tool.showFlags = TIP_NEVER_HIDE;
    tool.transparency = 77;  // not selected by the mask
    tool.fill[0] = RGB(9, 9, 9);
    tip.AddToolInfo(CWnd::FromHandle(button), &tool);
    ShowAt(OverButton);
    const TipToolInfo& shown = tip.GetCurrentTool();
    EXPECT_EQ(30, shown.transparency);
    EXPECT_EQ(30, tip.GetAlpha());
    EXPECT_EQ(RGB(1, 1, 1), shown.fill[0]);
    EXPECT_EQ(RGB(3, 3, 3), shown.fill[2]);
    EXPECT_EQ(0x02, tip.GetShownDirection());
    EXPECT_FALSE(desktop.IsRunning(IDT_TIP_HIDE));  // never hides by itself

    tip.SetDelayTime(TIP_DELAY_ANIMATION, 250);
    EXPECT_EQ(250u, desktop.PeriodOf(IDT_TIP_ANIMATION));
    tip.SetDelayTime(TIP_DELAY_ANIMATION, 0);
    EXPECT_FALSE(desktop.IsRunning(IDT_TIP_ANIMATION));
}

TEST_F(ToolTip, WindowInformationDescribesTheWindowUnderTheMouse)
{
    tip.AddTool(CWnd::FromHandle(button), "Tool");
    tip.EnableWindowInfo(TRUE);
    MoveTo(OverButton, button);
    const CString info = tip.GetNextTool().text;
    EXPECT_GE(info.Find("<td width=130 bgcolor=window>Button</td>"), 0);
    EXPECT_GE(info.Find(">Has Tooltip</td><td width=130 bgcolor=window>Yes<"), 0);
    EXPECT_GE(info.Find(">?Kavri> a very long w ...<"), 0);  // the parent's title, cut
    EXPECT_GE(info.Find(">X</td><td width=130 bgcolor=window>150<"), 0);
    EXPECT_EQ(0, info.Find("<table><tr><td><font color=darkblue>Window</font>"));
    Fire(IDT_TIP_SHOW);
    EXPECT_TRUE(IsTipVisible());
}

namespace {

// An owner that answers the display notification by changing the text.
class NotifiedOwner : public CWnd
{
public:
    int notifications = 0;
    POINT point = {};

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        TipDisplayInfo* info = reinterpret_cast<TipDisplayInfo*>(lParam);
        if (info->header.code != TIPN_DISPLAY) return FALSE;
        ++notifications;
        point = *info->displayPoint;
        info->tool->text = "Supplied by the owner";
        *result = 0;
        return TRUE;
    }
};

} // namespace

TEST_F(ToolTip, DisplayNotificationLetsTheOwnerSupplyTheText)
{
    NotifiedOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CPPToolTip ownTip;
    ownTip.SetEnvironment(&desktop);
    ASSERT_TRUE(ownTip.Create(&owner, TRUE));
    ownTip.EnableNotify(TRUE);
    ownTip.AddTool(CWnd::FromHandle(button), "");
    desktop.cursor = OverButton;
    desktop.under = button;
    MSG msg = {};
    msg.message = WM_MOUSEMOVE;
    msg.pt = OverButton;
    ownTip.RelayEvent(&msg);
    ownTip.SendMessage(WM_TIMER, IDT_TIP_SHOW, 0);
    EXPECT_EQ(1, owner.notifications);
    EXPECT_EQ(OverButton.x, owner.point.x);
    EXPECT_TRUE(IsWindowVisible(ownTip.m_hWnd));
    EXPECT_STREQ("Supplied by the owner", ownTip.GetNextTool().text);
    ownTip.DestroyWindow();
    owner.DestroyWindow();
}
