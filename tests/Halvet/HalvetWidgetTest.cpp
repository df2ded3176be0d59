// The tray-mirror widget's reports, clicks, poll and clock.
#include "HalvetFixture.h"
#include <algorithm>
#include "LayerButton.h"
#include "LayerImage.h"
#include "LayerLink.h"
#include "LayerSurface.h"

namespace {

const UINT kCallback = WM_APP + 7;

std::vector<Callback> CallbacksOf(HWND owner)
{
    std::vector<Callback> seen;
    for (const Callback& c : HalvetFixture::s_callbacks)
        if (c.owner == owner)
            seen.push_back(c);
    return seen;
}

} // namespace

TEST_F(HalvetFixture, ReportsAddModifyAndDeleteMirroredIcons)
{
    CHalvetObject* widget = NewWidget();
    ASSERT_NE(nullptr, widget);
    HWND owner = NewOwner(), other = NewOwner();
    HICON red = SolidIcon(0xFFC00000), green = SolidIcon(0xFF00A000);
    m_icons = {red, green};
    CLayerSurface* surface = widget->GetSurface();

    ReportAnsi(NIM_ADD, owner, 1, NIF_ICON | NIF_TIP | NIF_MESSAGE, kCallback, red, "Line\nbreak");
    ReportAnsi(NIM_ADD, other, 2, NIF_ICON, kCallback, green, "Other");
    ReportAnsi(NIM_ADD, owner, 1, NIF_ICON, kCallback + 1, green, "Again");
    ASSERT_EQ(2u, widget->GetEntries().size()) << "a second add of one pair adds nothing";
    TrayIconEntry* entry = widget->FindIcon(owner, 1);
    ASSERT_NE(nullptr, entry);
    EXPECT_STREQ("Line\nbreak", entry->tip) << "an added tip keeps its line break";
    EXPECT_EQ(kCallback, entry->callback);
    EXPECT_EQ(0xFFC00000, MiddleOf(entry->button));
    EXPECT_FALSE(surface->IsFrontElement(entry->button->GetElement()));

    struct Step {
        const char* what;
        DWORD flags;
        HICON icon;
        UINT callback;
        const char* tip;
        HICON expectedIcon;
        UINT expectedCallback;
        const char* expectedTip;
        bool front;
    };
    const Step steps[] = {
        {"null icon", NIF_ICON, nullptr, 0, "", red, kCallback, "Line\nbreak", false},
        {"same icon", NIF_ICON, red, 0, "", red, kCallback, "Line\nbreak", false},
        {"new icon moves to the front", NIF_ICON, green, 0, "", green, kCallback, "Line\nbreak", true},
        {"empty tip keeps the old one", NIF_TIP, nullptr, 0, "", green, kCallback, "Line\nbreak", true},
        {"tip with a break", NIF_TIP, nullptr, 0, "Two\nlines", green, kCallback, "Two<br>lines", true},
        {"callback without its flag", NIF_TIP, nullptr, kCallback + 5, "Two\nlines", green, kCallback, "Two<br>lines", true},
        {"callback", NIF_MESSAGE, nullptr, kCallback + 5, "", green, kCallback + 5, "Two<br>lines", true},
        {"null callback", NIF_MESSAGE, nullptr, 0, "", green, kCallback + 5, "Two<br>lines", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ReportAnsi(NIM_MODIFY, owner, 1, step.flags, step.callback, step.icon, step.tip);
        EXPECT_EQ(step.expectedIcon, entry->icon);
        EXPECT_EQ(step.expectedCallback, entry->callback);
        EXPECT_STREQ(step.expectedTip, entry->tip);
        EXPECT_STREQ(step.expectedTip == CString("Line\nbreak") ? "Line\nbreak" : step.expectedTip,
                     ToolText(entry->button));
        EXPECT_EQ(step.front, surface->IsFrontElement(entry->button->GetElement()) != 0);
    }
    TickUntilDrawn();
    EXPECT_EQ(0xFF00A000, MiddleOf(entry->button));

    // Rolled into its tab, the widget takes a new picture without moving the icon.
    widget->SetTabMode(TRUE);
    widget->RollTab(TRUE);
    TrayIconEntry* second = widget->FindIcon(other, 2);
    ReportAnsi(NIM_MODIFY, other, 2, NIF_ICON, 0, red, "");
    EXPECT_EQ(red, second->icon);
    EXPECT_FALSE(surface->IsFrontElement(second->button->GetElement()));
    widget->SetTabMode(FALSE);

    CLayerButton* deleted = entry->button;
    ReportAnsi(NIM_DELETE, owner, 1, 0);
    EXPECT_FALSE(widget->HasIcon(owner, 1));
    EXPECT_STREQ("(no tool)", ToolText(deleted)) << "the tooltip forgets the deleted button";
    EXPECT_EQ(1u, widget->GetEntries().size());
}

TEST_F(HalvetFixture, NegativeIdsTipEncodingsAndShortPayloads)
{
    CHalvetObject* widget = NewWidget();
    ASSERT_NE(nullptr, widget);
    HWND owner = NewOwner();

    ReportAnsi(NIM_ADD, owner, -3, NIF_TIP, kCallback, nullptr, "Negative");
    EXPECT_TRUE(widget->GetEntries().empty()) << "an add of a negative id is ignored";

    const wchar_t wide[] = L"A";
    Report(NIM_ADD, owner, 4, NIF_TIP, kCallback, nullptr, wide, sizeof(wide));
    ReportAnsi(NIM_ADD, owner, 5, NIF_TIP, kCallback, nullptr, "AB");
    ASSERT_TRUE(widget->HasIcon(owner, 4));
    EXPECT_STREQ("A", widget->FindIcon(owner, 4)->tip);
    EXPECT_STREQ("AB", widget->FindIcon(owner, 5)->tip);

    // A tip that fills the data without its terminator is read up to the data's end.
    Report(NIM_ADD, owner, 6, NIF_TIP, kCallback, nullptr, "ABCDEF", 6, 32 + 3);
    ASSERT_TRUE(widget->HasIcon(owner, 6));
    EXPECT_STREQ("ABC", widget->FindIcon(owner, 6)->tip);
    Report(NIM_ADD, owner, 7, NIF_TIP, kCallback, nullptr, "X", 2, 31);
    EXPECT_FALSE(widget->HasIcon(owner, 7)) << "a payload shorter than its fields is ignored";

    // A negative id that was mirrored before (its owner gave it as unsigned) is deleted all the same.
    TrayIconEntry* entry = widget->FindIcon(owner, 4);
    entry->id = static_cast<UINT>(-3);
    ReportAnsi(NIM_MODIFY, owner, -3, NIF_TIP, 0, nullptr, "Changed");
    EXPECT_STREQ("A", entry->tip) << "a modify of a negative id is ignored";
    ReportAnsi(NIM_DELETE, owner, -3, 0);
    EXPECT_FALSE(widget->HasIcon(owner, static_cast<UINT>(-3)));
    EXPECT_EQ(2u, widget->GetEntries().size());
}

TEST_F(HalvetFixture, AnIconTheSystemRefusesTakesTheOwnersClassIconOrTheUnknownPicture)
{
    CHalvetObject* widget = NewWidgetWithUnknownPicture();
    ASSERT_NE(nullptr, widget);
    HWND owner = NewOwner();
    HICON dead = SolidIcon(0xFF0000C0);
    DestroyIcon(dead);
    ReportAnsi(NIM_ADD, owner, 1, NIF_ICON, kCallback, dead, "Dead icon");
    TrayIconEntry* entry = widget->FindIcon(owner, 1);
    ASSERT_NE(nullptr, entry);
    // The test's owner class has no icon.
    EXPECT_EQ(kUnknownBlue, MiddleOf(entry->button));

    HICON classIcon = SolidIcon(0xFF00C0C0);
    m_icons = {classIcon};
    SetClassLongPtrA(owner, GCLP_HICON, reinterpret_cast<LONG_PTR>(classIcon));
    HICON alsoDead = SolidIcon(0xFF0000C0);
    DestroyIcon(alsoDead);
    ReportAnsi(NIM_MODIFY, owner, 1, NIF_ICON, 0, alsoDead, "");
    TickUntilDrawn();
    EXPECT_EQ(0xFF00C0C0, MiddleOf(entry->button));

    // A class icon that has gone gives no picture either: the old one does not stay.
    DestroyIcon(classIcon);
    m_icons.clear();
    HICON thirdDead = SolidIcon(0xFF0000C0);
    DestroyIcon(thirdDead);
    ReportAnsi(NIM_MODIFY, owner, 1, NIF_ICON, 0, thirdDead, "");
    TickUntilDrawn();
    EXPECT_EQ(kUnknownBlue, MiddleOf(entry->button));
    SetClassLongPtrA(owner, GCLP_HICON, 0);
}

TEST_F(HalvetFixture, ClicksAreForwardedAsTheTrayWouldAndGoOnAfterASkinChange)
{
    CHalvetObject* widget = NewWidget();
    ASSERT_NE(nullptr, widget);
    HWND first = NewOwner(), second = NewOwner();
    ReportAnsi(NIM_ADD, first, 11, NIF_TIP, kCallback, nullptr, "First");
    ReportAnsi(NIM_ADD, second, 12, NIF_TIP, kCallback + 1, nullptr, "Second");
    ASSERT_EQ(1, CHalvetObject::ButtonNumber(widget->FindIcon(second, 12)));

    struct Click { const char* what; int kind; std::vector<LPARAM> events; };
    const Click clicks[] = {
        {"click", 0, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"double click", 1, {WM_LBUTTONDBLCLK}},
        {"right click", 2, {WM_RBUTTONDOWN, WM_RBUTTONUP}},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.what);
        s_callbacks.clear();
        widget->SendMessage(WMU_TRAY_ICON_FIRST + 3 * 1 + click.kind, 0, 0);
        Pump();
        std::vector<Callback> seen = CallbacksOf(second);
        ASSERT_EQ(click.events.size(), seen.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(kCallback + 1, seen[i].message);
            EXPECT_EQ(12u, seen[i].id);
            EXPECT_EQ(click.events[i], seen[i].event);
        }
        EXPECT_TRUE(CallbacksOf(first).empty());
    }
    s_callbacks.clear();
    widget->SendMessage(WMU_TRAY_ICON_FIRST + 3 * 2, 0, 0);
    Pump();
    EXPECT_TRUE(s_callbacks.empty()) << "a number without a button posts nothing";

    // A skin change rebuilds the box from the shell, which has no toolbar here; the numbers are
    // free again.
    widget->OnApplySkin();
    EXPECT_TRUE(widget->GetEntries().empty());
    ReportAnsi(NIM_ADD, first, 11, NIF_TIP, kCallback, nullptr, "First again");
    EXPECT_EQ(0, CHalvetObject::ButtonNumber(widget->FindIcon(first, 11)));
    widget->SendMessage(WMU_TRAY_ICON_FIRST, 0, 0);
    Pump();
    ASSERT_EQ(2u, CallbacksOf(first).size());
    EXPECT_EQ(static_cast<LPARAM>(WM_LBUTTONDOWN), CallbacksOf(first)[0].event);
}

// Any program may add icons: the box holds a few hundred, and a new button takes the lowest
// number that no other button has, so that its messages never grow past the box's own range.
TEST_F(HalvetFixture, TheBoxHoldsAFewHundredIconsAndReusesFreedNumbers)
{
    CHalvetObject* widget = NewWidget();
    ASSERT_NE(nullptr, widget);
    HWND flood = NewOwner(), late = NewOwner();
    const LONG most = static_cast<LONG>(kMostTrayIcons);
    for (LONG id = 0; id < most + 20; ++id)
        ReportAnsi(NIM_ADD, flood, id, NIF_TIP, kCallback, nullptr, "Icon");
    ASSERT_EQ(kMostTrayIcons, widget->GetEntries().size());
    EXPECT_FALSE(widget->HasIcon(flood, most)) << "an icon past the bound";

    ReportAnsi(NIM_DELETE, flood, 100, 0);
    ReportAnsi(NIM_DELETE, flood, 7, 0);
    ReportAnsi(NIM_ADD, late, 1, NIF_TIP, kCallback + 1, nullptr, "First late");
    ReportAnsi(NIM_ADD, late, 2, NIF_TIP, kCallback + 1, nullptr, "Second late");
    ReportAnsi(NIM_ADD, late, 3, NIF_TIP, kCallback + 1, nullptr, "No room");
    ASSERT_TRUE(widget->HasIcon(late, 1) && widget->HasIcon(late, 2));
    EXPECT_FALSE(widget->HasIcon(late, 3));
    EXPECT_EQ(7, CHalvetObject::ButtonNumber(widget->FindIcon(late, 1)));
    EXPECT_EQ(100, CHalvetObject::ButtonNumber(widget->FindIcon(late, 2)));
    int highest = 0;
    for (const TrayIconEntry* entry : widget->GetEntries())
        highest = std::max(highest, CHalvetObject::ButtonNumber(entry));
    EXPECT_EQ(most - 1, highest);

    s_callbacks.clear();
    widget->SendMessage(WMU_TRAY_ICON_FIRST + 3 * 7, 0, 0);
    Pump();
    ASSERT_EQ(2u, CallbacksOf(late).size()) << "a click on a reused number reaches its new icon";
    EXPECT_EQ(1u, CallbacksOf(late)[0].id);
    EXPECT_TRUE(CallbacksOf(flood).empty());
}

// The reports of a burst change the icons at once, and the box is laid out and drawn once, a tick
// after the last of them; a flood that never pauses is still laid out every few ticks.
TEST_F(HalvetFixture, ABurstOfReportsIsLaidOutOnceAfterItsLastReport)
{
    CHalvetObject* widget = NewWidget();
    ASSERT_NE(nullptr, widget);
    HWND owner = NewOwner();
    auto placeOf = [widget, owner](LONG id) {
        CLayerElement* element = widget->FindIcon(owner, static_cast<UINT>(id))->button->GetElement();
        return std::make_pair(element->GetX(), element->GetY());
    };
    auto tick = [widget] { widget->SendMessage(WM_TIMER, IDT_TRAY_RELAYOUT, 0); };

    ReportAnsi(NIM_ADD, owner, 0, NIF_TIP, kCallback, nullptr, "Icon");
    tick();
    EXPECT_FALSE(widget->IsRelayoutPending()) << "a report alone is laid out at the next tick";
    const auto first = placeOf(0);
    for (LONG id = 1; id <= 5; ++id)
        ReportAnsi(NIM_ADD, owner, id, NIF_TIP, kCallback, nullptr, "Icon");
    EXPECT_TRUE(widget->IsRelayoutPending());
    EXPECT_EQ(first, placeOf(0)) << "laid out before the burst ended";
    tick();  // reports came since the burst began: one more tick
    EXPECT_TRUE(widget->IsRelayoutPending());
    tick();
    EXPECT_FALSE(widget->IsRelayoutPending());
    EXPECT_EQ(first, placeOf(5)) << "the newest icon takes the first place";
    EXPECT_NE(first, placeOf(0));

    ReportAnsi(NIM_DELETE, owner, 5, 0);
    for (LONG k = 0; widget->IsRelayoutPending() && k < 20; ++k) {
        ReportAnsi(NIM_ADD, owner, 100 + k, NIF_TIP, kCallback, nullptr, "Passing");
        ReportAnsi(NIM_DELETE, owner, 100 + k, 0);
        tick();
    }
    EXPECT_FALSE(widget->IsRelayoutPending()) << "a flood is laid out within a few ticks";
    EXPECT_EQ(first, placeOf(4));
}

// A program may change its icon many times a second: the icon takes its place in front and its
// new handle at once, and its picture is made once, the last one, at the tick after the burst,
// whether the icon moved or already stood in front.
TEST_F(HalvetFixture, ABurstOfIconChangesIsDrawnOnceAfterItsLastReport)
{
    CHalvetObject* widget = NewWidget();
    ASSERT_NE(nullptr, widget);
    HWND owner = NewOwner();
    HICON red = SolidIcon(0xFFC00000), green = SolidIcon(0xFF00A000), blue = SolidIcon(0xFF0000C0);
    m_icons = {red, green, blue};
    ReportAnsi(NIM_ADD, owner, 1, NIF_ICON, kCallback, red, "Changing");
    ReportAnsi(NIM_ADD, owner, 2, NIF_ICON, kCallback, red, "Newest");
    TickUntilDrawn();
    TrayIconEntry* entry = widget->FindIcon(owner, 1);
    CLayerElement* element = entry->button->GetElement();

    struct Burst { const char* what; std::vector<HICON> icons; DWORD drawn; } bursts[] = {
        {"moving to the front", {green, blue, green, blue}, 0xFF0000C0},
        {"already in front", {green, red, green}, 0xFF00A000},
    };
    for (const Burst& burst : bursts) {
        SCOPED_TRACE(burst.what);
        const DWORD before = MiddleOf(entry->button);
        for (HICON icon : burst.icons)
            ReportAnsi(NIM_MODIFY, owner, 1, NIF_ICON, 0, icon, "");
        EXPECT_EQ(burst.icons.back(), entry->icon);
        EXPECT_TRUE(widget->GetSurface()->IsFrontElement(element));
        EXPECT_EQ(before, MiddleOf(entry->button)) << "drawn before the burst ended";
        TickUntilDrawn();
        EXPECT_EQ(burst.drawn, MiddleOf(entry->button));
    }
}

TEST_F(HalvetFixture, ThePollDropsIconsOfEndedOwnersAndTouchesTheLiveOnes)
{
    CHalvetObject* widget = NewWidget();
    ASSERT_NE(nullptr, widget);
    HWND owners[4];
    for (int i = 0; i < 4; ++i) {
        owners[i] = NewOwner();
        ReportAnsi(NIM_ADD, owners[i], i, NIF_TIP, kCallback, nullptr, "Icon");
    }
    DestroyWindow(owners[1]);
    DestroyWindow(owners[2]);
    s_callbacks.clear();
    widget->SendMessage(WM_TIMER, IDT_TRAY_POLL, 0);
    Pump();
    ASSERT_EQ(2u, widget->GetEntries().size());
    EXPECT_TRUE(widget->HasIcon(owners[0], 0));
    EXPECT_TRUE(widget->HasIcon(owners[3], 3));
    for (HWND live : {owners[0], owners[3]}) {
        std::vector<Callback> seen = CallbacksOf(live);
        ASSERT_EQ(1u, seen.size());
        EXPECT_EQ(static_cast<LPARAM>(WM_MOUSEMOVE), seen[0].event);
    }
}

namespace {

SYSTEMTIME g_now;
void FixedNow(SYSTEMTIME* now) { *now = g_now; }

CString FixedLocale(LCTYPE type)
{
    switch (type) {
    case LOCALE_STIMEFORMAT: return "HH:mm:ss";
    case LOCALE_SSHORTDATE: return "dd/MM/yyyy";
    }
    return "";
}

} // namespace

TEST_F(HalvetFixture, TheClockShowsTheTimeAndItsTipTheLocaleTimeAndDate)
{
    CHalvetObject::SetTimeSource(FixedNow);
    CHalvetObject::SetLocaleReader(FixedLocale);
    struct Size { const char* lines; bool shown; const char* text; const char* tip; };
    const Size sizes[] = {
        {"TimeWidth=50\r\nTimeHeight=16\r\n", true, "21:07", "<Center><b>21:07:09</b><br>09/03/2006</Center>"},
        {"", false, "00:00", "Time"},
        {"TimeWidth=-50\r\nTimeHeight=-16\r\n", false, "00:00", "Time"},  // a negative size takes the default: none
    };
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.lines);
        g_now = {2006, 3, 4, 9, 21, 7, 5, 0};
        CHalvetObject* widget = NewWidget(size.lines);
        ASSERT_NE(nullptr, widget);
        EXPECT_EQ(size.shown, widget->GetClock()->GetElement()->IsVisible() != 0);
        EXPECT_STREQ(size.text, widget->GetClockText()) << "the clock does not start with the time";
        g_now.wSecond = 9;
        widget->SendMessage(WM_TIMER, IDT_TRAY_POLL, 0);
        EXPECT_STREQ(size.text, widget->GetClockText());
        EXPECT_STREQ(size.tip, ToolText(widget->GetClock()));
        DestroyLix(m_lix);
        m_lix = 0;
    }
}

TEST_F(HalvetFixture, ADockedClockKeepsItsDistanceToTheRightEdge)
{
    const char* clock = "TimePosX=120\r\nTimePosY=60\r\nTimeWidth=50\r\nTimeHeight=16\r\n";
    struct Dock { const char* lines; int extraWidth; int width; int x; };
    Dock docks[] = {
        {"", 40, 0, 0},
        {"TimeRightDock=1\r\n", 0, 0, 0},
        {"TimeRightDock=1\r\n", 40, 0, 0},
    };
    for (Dock& dock : docks) {
        SCOPED_TRACE(dock.lines);
        CHalvetObject* widget = NewWidget(CString(clock) + dock.lines, dock.extraWidth);
        ASSERT_NE(nullptr, widget);
        dock.width = widget->GetCurrentWidth();
        dock.x = widget->GetClock()->GetElement()->GetX();
        DestroyLix(m_lix);
        m_lix = 0;
    }
    EXPECT_EQ(120, docks[0].x) << "an undocked clock stays where the skin puts it";
    // The cell grid rounds the wider size; the clock follows whatever the edge did.
    EXPECT_GE(docks[2].width - docks[1].width, 40);
    EXPECT_EQ(docks[2].width - docks[1].width, docks[2].x - docks[1].x) << "the docked clock moves with the right edge";
}
