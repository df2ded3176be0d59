// The alarm against an injected clock, the title setter, and the alarm and title commands
// worked through their dialogs, which open beside the widget.
#include "WidgetFixture.h"
#include <math.h>
#include "LayerSurface.h"
#include "LixResource.h"
#include "ModalDriver.h"
#include "TestPaths.h"
#include <commctrl.h>

class WidgetAlarm : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        NewWidget();
        KillTimer(Window(), IDT_LIX_ALARM);  // the test ticks it
        TickAt("20261212103000");
        Messages();
    }

    void TearDown() override
    {
        if (widget && widget->IsAnimating()) widget->AnimateLixAround();
        WidgetFixture::TearDown();
    }

    void TickAt(const char* stamp)
    {
        SetNow(stamp);
        Tick(IDT_LIX_ALARM);
    }

    std::vector<CString> InstanceLines() { return driver->InstanceLines(widget->GetId()); }

    // A dialog of the widget opens right below it (there is room below a centred widget).
    void ExpectBelowTheWidget(const RECT& dialog)
    {
        RECT below = WindowRect();
        EXPECT_EQ(below.left, dialog.left);
        EXPECT_EQ(below.bottom + 4, dialog.top);
    }
};

TEST_F(WidgetAlarm, TwoSecondsAheadFiresOnceClearsItselfTellsTheHostAndCircles)
{
    RECT origin = WindowRect();
    widget->SetAlarm(TRUE, "20261212103002");
    EXPECT_EQ(1, Count(Messages(), WMU_LIX_CHANGED));
    EXPECT_STREQ("20261212103002", widget->GetAlarm());

    TickAt("20261212103001");
    EXPECT_EQ(0, widget->AlarmsFired());
    TickAt("20261212103002");
    EXPECT_EQ(1, widget->AlarmsFired());
    EXPECT_FALSE(widget->IsAlarmOn());
    EXPECT_STREQ("", widget->GetAlarm());
    EXPECT_STREQ("TNNNN20261212103002", InstanceLines()[3]);  // off, the time kept for the dialog
    EXPECT_EQ(1, Count(Messages(), WMU_LIX_CHANGED));

    // Circling: first in the middle of the screen, then around a point 60 pixels above it.
    ASSERT_TRUE(widget->IsAnimating());
    int width = origin.right - origin.left, height = origin.bottom - origin.top;
    int centreX = GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
    int centreY = GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2 + 60;
    EXPECT_EQ(centreX, WindowRect().left);
    EXPECT_EQ(centreY, WindowRect().top);
    Tick(IDT_LIX_SHAKE);
    double a = 5 * 3.14159265358979323846 / 360.0;
    EXPECT_EQ(static_cast<int>(sin(a) * 60 + centreX), WindowRect().left);
    EXPECT_EQ(static_cast<int>(cos(a) * 60 + centreY - 60), WindowRect().top);

    TickAt("20261212103003");
    TickAt("20261212103002");  // the clock put back: still only once
    EXPECT_EQ(1, widget->AlarmsFired());
    widget->AnimateLixAround();
    EXPECT_FALSE(widget->IsAnimating());
    EXPECT_EQ(origin.left, WindowRect().left);
    EXPECT_EQ(origin.top, WindowRect().top);
}

TEST_F(WidgetAlarm, ATimeBetweenTwoTicksFiresWhenATickWasSkipped)
{
    widget->SetAlarm(TRUE, "20261212103002");
    TickAt("20261212103001");
    TickAt("20261212103004");  // the thread was busy at 103002 and 103003
    EXPECT_EQ(1, widget->AlarmsFired());
    EXPECT_FALSE(widget->IsAlarmOn());
}

// A time between two ticks fires at the later tick, unless that tick comes more than a minute
// after it (the machine slept, the host was stopped): such a time never fires, and stays set.
TEST_F(WidgetAlarm, AMissedTimeFiresOnlyWithinAMinute)
{
    struct Case { const char* nextTick; bool fires; } cases[] = {
        { "20261212103102", true },   // one minute late
        { "20261212103103", false },
        { "20261212113002", false },
        { "20261213103002", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextTick);
        TickAt("20261212103001");
        widget->SetAlarm(TRUE, "20261212103002");
        int before = widget->AlarmsFired();
        TickAt(c.nextTick);
        TickAt("20261213120000");
        EXPECT_EQ(c.fires ? before + 1 : before, widget->AlarmsFired());
        EXPECT_NE(c.fires, widget->IsAlarmOn() != FALSE);
        if (widget->IsAnimating()) widget->AnimateLixAround();
    }
}

TEST_F(WidgetAlarm, ATimeAlreadyPastWhenSetNeverFires)
{
    struct Case { const char* lastTick; const char* setAt; const char* alarm; } cases[] = {
        { "20261212103000", "20261212103000", "20261212102959" },  // before the last tick
        { "20261212103000", "20261212103003", "20261212103002" },  // after it, but before the setting
    };
    for (const Case& c : cases) {
        TickAt(c.lastTick);
        SetNow(c.setAt);
        widget->SetAlarm(TRUE, c.alarm);
        for (const char* later : { "20261212103004", "20261212103005", "20261212110000" }) TickAt(later);
        EXPECT_EQ(0, widget->AlarmsFired()) << c.alarm;
        EXPECT_TRUE(widget->IsAlarmOn()) << c.alarm;  // on until it is changed
    }
}

TEST_F(WidgetAlarm, AHiddenWidgetShowsItselfForTheCircleAndHidesAgain)
{
    widget->HideLix();
    widget->SetAlarm(TRUE, "20261212103001");
    TickAt("20261212103001");
    ASSERT_TRUE(widget->IsAnimating());
    EXPECT_FALSE(widget->IsHidden());
    widget->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));  // a click stops it
    EXPECT_FALSE(widget->IsAnimating());
    EXPECT_TRUE(widget->IsHidden());
}

TEST_F(WidgetAlarm, ZeroOrMalformedTimesSwitchTheAlarmOff)
{
    for (const char* time : { "00000000000000", "2026121210300", "202612121030000" }) {
        widget->SetAlarm(TRUE, time);
        EXPECT_FALSE(widget->IsAlarmOn()) << time;
        EXPECT_STREQ("TNNNN00000000000000", InstanceLines()[3]) << time;
    }
}

TEST_F(WidgetAlarm, SetTitleStripsControlCharacters)
{
    struct Case { const char* text; const char* title; } cases[] = {
        { "Kitchen\r\nclock", "Kitchenclock" },
        { "a\ab\tc\nd\ve\ff\rg", "abcdefg" },
        { "\x08keeps\x1b others", "\x08keeps\x1b others" },
    };
    for (const Case& c : cases) {
        widget->SetTitle(c.text, FALSE);
        EXPECT_STREQ(c.title, widget->GetTitle());
    }
    EXPECT_EQ(0, Count(Messages(), WMU_LIX_CHANGED));
    widget->SetTabMode(TRUE);
    widget->SetTitle("Tab\ttitle", TRUE);
    EXPECT_STREQ("Tabtitle", widget->GetSurface()->GetTabText());
    EXPECT_EQ(1, Count(Messages(), WMU_LIX_CHANGED));
}

TEST_F(WidgetAlarm, AlarmCommandTakesTheDialogsAnswer)
{
    INITCOMMONCONTROLSEX classes = { sizeof(classes), ICC_DATE_CLASSES };
    InitCommonControlsEx(&classes);
    const SYSTEMTIME when = TimeOf("20270315143000");
    RECT placed = {};
    {
        ModalDriver dialog([&](HWND window) {
            GetWindowRect(window, &placed);
            if (!ModalDriver::IsChecked(window, IDC_ALARM_ENABLED))
                ModalDriver::Click(GetDlgItem(window, IDC_ALARM_ENABLED));
            ModalDriver::SetPickerTime(window, IDC_ALARM_DATE, when);
            ModalDriver::SetPickerTime(window, IDC_ALARM_TIME, when);
            ModalDriver::Click(GetDlgItem(window, IDOK));
        }, Window());
        Command(IDM_LIX_ALARM);
        EXPECT_TRUE(dialog.Ran());
    }
    ExpectBelowTheWidget(placed);
    EXPECT_TRUE(widget->IsAlarmOn());
    EXPECT_STREQ("20270315143000", widget->GetAlarm());
    EXPECT_EQ(1, Count(Messages(), WMU_LIX_CHANGED));

    // Cancel leaves the alarm, the file and the host alone.
    CString file = TestPaths::ReadFileBytes(driver->InstancePath(widget->GetId()));
    {
        ModalDriver dialog([](HWND window) {
            ModalDriver::Click(GetDlgItem(window, IDC_ALARM_ENABLED));
            ModalDriver::Click(GetDlgItem(window, IDCANCEL));
        }, Window());
        Command(IDM_LIX_ALARM);
        EXPECT_TRUE(dialog.Ran());
    }
    EXPECT_TRUE(widget->IsAlarmOn());
    EXPECT_STREQ(file, TestPaths::ReadFileBytes(driver->InstancePath(widget->GetId())));
    EXPECT_EQ(0, Count(Messages(), WMU_LIX_CHANGED));
}

TEST_F(WidgetAlarm, TitleCommandTakesTheDialogsTextWithoutLineBreaks)
{
    CString shown;
    RECT placed = {};
    {
        ModalDriver dialog([&](HWND window) {
            GetWindowRect(window, &placed);
            HWND edit = GetDlgItem(window, IDC_TITLE_TEXT);
            shown = ModalDriver::TextOf(edit);
            SetWindowTextA(edit, "Kitchen\r\nclock");
            ModalDriver::Click(GetDlgItem(window, IDOK));
        }, Window());
        Command(IDM_LIX_TITLE);
        EXPECT_TRUE(dialog.Ran());
    }
    ExpectBelowTheWidget(placed);
    EXPECT_STREQ("Gadget " + widget->GetId(), shown);
    EXPECT_STREQ("Kitchenclock", widget->GetTitle());
    EXPECT_EQ(1, Count(Messages(), WMU_LIX_CHANGED));
}
