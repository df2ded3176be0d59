#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>
#include "KestruneObject.h"
#include "LayerButton.h"
#include "LayerImage.h"
#include "LayerLink.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
#include "PictureFiles.h"
#include "PngWriter.h"
#include "ShippedKindTest.h"

#include <string>
#include <vector>

namespace {

SYSTEMTIME Date(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return TestClock::Make(year, month, day, hour, minute, second);
}

const int kTodayRect[4] = { 255, 179, 84, 30 };  // TodayRect* of the shipped skin

// A cell drawn in today's look: its inside is filled with the skin's today colour.
bool HasTodayLook(CLayerLink* cell)
{
    CLayerImage* picture = cell->GetPicture();
    picture->Render();
    Gdiplus::Bitmap* bitmap = picture->GetBitmap();
    if (bitmap == nullptr) return false;
    Gdiplus::Color c;
    bitmap->GetPixel(3, 3, &c);
    return c.GetAlpha() == kTodayRect[0] && c.GetRed() == kTodayRect[1] && c.GetGreen() == kTodayRect[2] &&
           c.GetBlue() == kTodayRect[3];
}

// Counts the windows of a widget's cells shown or hidden (each gets WM_SHOWWINDOW): the dear part
// of redrawing a cell.
class CellWindowShows
{
public:
    explicit CellWindowShows(HWND widget)
    {
        s_widget = widget;
        s_count = 0;
        m_hook = SetWindowsHookExA(WH_CALLWNDPROC, &Sent, nullptr, GetCurrentThreadId());
    }
    ~CellWindowShows() { UnhookWindowsHookEx(m_hook); }
    int Count() const { return s_count; }

private:
    static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent->message == WM_SHOWWINDOW && GetParent(sent->hwnd) == s_widget) ++s_count;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK m_hook;
    static inline HWND s_widget;
    static inline int s_count;
};

// The peak of the memory the process has committed, in megabytes.
size_t PeakCommittedMb()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters.PeakPagefileUsage >> 20;
}

} // namespace

class Calendar : public ShippedKindTest
{
protected:
    CKestruneObject* NewCalendar(SYSTEMTIME now)
    {
        TestClock::Set(now);
        return NewLix<CKestruneObject>();
    }

    void WriteTrad(const char* text) { TestPaths::WriteFileBytes(TradFile(), text, lstrlenA(text)); }
    CString TradFile() const { return app + "\\PlugLix\\Kestrune\\Trad\\Kestrune.Trad"; }

    static CString Title(CKestruneObject* calendar) { return calendar->GetTitleLayer()->GetPicture()->GetText(); }
    static void DayTimer(CKestruneObject* calendar) { calendar->SendMessage(WM_TIMER, IDT_CALENDAR_DAY, 0); }
    static CString Text(CKestruneObject* calendar, int index) { return calendar->GetCell(index)->GetPicture()->GetText(); }
    static BOOL Visible(CKestruneObject* calendar, int index) { return calendar->GetCell(index)->GetElement()->IsVisible(); }

    // The index of the one day cell in today's look, 0 when none, -1 when several.
    static int TodayCell(CKestruneObject* calendar)
    {
        int found = 0;
        for (int index = CKestruneObject::kFirstDayCell; index <= CKestruneObject::kCellCount; ++index)
            if (HasTodayLook(calendar->GetCell(index))) found = found ? -1 : index;
        return found;
    }

    // Every day cell: shown with its day number from firstIndex for length days, hidden elsewhere.
    static void ExpectMonth(CKestruneObject* calendar, int firstIndex, int length, const char* what)
    {
        for (int index = CKestruneObject::kFirstDayCell; index <= CKestruneObject::kCellCount; ++index) {
            int day = index - firstIndex + 1;
            bool shown = day >= 1 && day <= length;
            EXPECT_EQ(shown, Visible(calendar, index) != FALSE) << what << ", cell " << index;
            CString expected;
            if (shown) expected.Format("%d", day);
            EXPECT_STREQ(expected, Text(calendar, index)) << what << ", cell " << index;
        }
    }
};

TEST_F(Calendar, FillsTheMonthFromMondayOnInSixWeekRows)
{
    struct Case
    {
        const char* what;
        SYSTEMTIME today;
        UINT command;  // 0, or a browse command sent once
        const char* title;
        int firstIndex, length;
    } cases[] = {
        { "February 2008 (leap year)", Date(2008, 2, 10), 0, "February 2008", 12, 29 },
        { "February 2007", Date(2007, 2, 11), 0, "February 2007", 11, 28 },
        { "Next from December 2006, starts on a Monday", Date(2006, 12, 20), IDM_CALENDAR_NEXT, "January 2007", 8, 31 },
        { "Previous from January 2007", Date(2007, 1, 21), IDM_CALENDAR_PREVIOUS, "December 2006", 12, 31 },
        { "starts on a Sunday", Date(2007, 4, 2), 0, "April 2007", 14, 30 },
        { "31 days from a Saturday: the sixth row", Date(2008, 3, 31), 0, "March 2008", 13, 31 },
        { "Previous into 1969", Date(1970, 1, 20), IDM_CALENDAR_PREVIOUS, "December 1969", 8, 31 },
        { "1900, not a leap year", Date(1900, 2, 10), 0, "February 1900", 11, 28 },
        { "2100, not a leap year", Date(2100, 2, 3), 0, "February 2100", 8, 28 },
        { "a clock before 1900 reads as 1970", Date(1850, 6, 5), 0, "January 1970", 11, 31 },
    };
    CKestruneObject* calendar = NewCalendar(Date(2026, 12, 12));
    ASSERT_NE(nullptr, calendar);
    for (const Case& c : cases) {
        TestClock::Set(c.today);  // every case is another day: the day check shows its month
        DayTimer(calendar);
        if (c.command) calendar->SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_STREQ(c.title, Title(calendar)) << c.what;
        EXPECT_EQ(c.firstIndex - 1, calendar->GetFirstCellOffset()) << c.what;
        ExpectMonth(calendar, c.firstIndex, c.length, c.what);
    }
}

TEST_F(Calendar, TitleTakesTheTranslatedMonthName)
{
    LixApp().m_language = 1;  // the shipped French texts
    CKestruneObject* calendar = NewCalendar(Date(2006, 5, 15));
    EXPECT_STREQ("Mai 2006", Title(calendar));
    CloseLix();

    // The names are read at every fill: the file changes between two browsing steps.
    LixApp().m_language = 0;
    calendar = NewCalendar(Date(2006, 6, 15));
    struct Case { const char* trad; const char* title; } cases[] = {
        { "[EN]\r\nTextMay=Maggio\r\n", "Maggio 2006" },
        { "[EN]\r\nTextJune=NULL\r\n", "May 2006" },  // another month's text leaves it alone
        { "[EN]\r\n", "May 2006" },                       // missing: the English name
    };
    for (const Case& c : cases) {
        WriteTrad(c.trad);
        calendar->SendMessage(WM_COMMAND, IDM_CALENDAR_PREVIOUS, 0);
        EXPECT_STREQ(c.title, Title(calendar)) << c.trad;
        calendar->SendMessage(WM_COMMAND, IDM_CALENDAR_NEXT, 0);
    }
}

TEST_F(Calendar, WeekdayHeaderTakesSevenOrFourteenLetters)
{
    WriteTrad("[EN]\r\nTextDays=VWXYZ\r\n");
    CKestruneObject* calendar = NewCalendar(Date(2006, 5, 15));
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(Visible(calendar, k)) << "a new calendar with 5 letters, cell " << k;

    struct Case { const char* days; std::vector<std::string> cells; } cases[] = {
        { "ABCDEFG", { "A", "B", "C", "D", "E", "F", "G" } },
        { "AaBbCcDdEeFfGg", { "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg" } },
        { "VWXYZ", { "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg" } },  // kept
    };
    for (const Case& c : cases) {
        WriteTrad(CString("[EN]\r\nTextDays=") + c.days + "\r\n");
        calendar->OnLoadSkin();
        calendar->OnApplySkin();
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(c.cells[k - 1], std::string(Text(calendar, k))) << c.days << ", cell " << k;
            EXPECT_TRUE(Visible(calendar, k));
            EXPECT_FALSE(IsWindowEnabled(calendar->GetCell(k)->GetSafeHwnd())) << "header cells leave the pointer to the widget";
        }
    }
}

TEST_F(Calendar, TodaysLookOnlyInTodaysMonth)
{
    CKestruneObject* calendar = NewCalendar(Date(2006, 5, 15));
    EXPECT_EQ(7 + 15, TodayCell(calendar));  // May 2006 starts on a Monday
    calendar->SendMessage(WM_COMMAND, IDM_CALENDAR_NEXT, 0);
    EXPECT_EQ(0, TodayCell(calendar)) << "June 2006";
    calendar->SendMessage(WM_COMMAND, IDM_CALENDAR_PREVIOUS, 0);
    calendar->SendMessage(WM_COMMAND, IDM_CALENDAR_PREVIOUS, 0);
    EXPECT_EQ(0, TodayCell(calendar)) << "April 2006";
    calendar->SendMessage(WM_COMMAND, IDM_CALENDAR_NEXT, 0);
    EXPECT_EQ(7 + 15, TodayCell(calendar)) << "back in May 2006";
}

TEST_F(Calendar, CrossingMidnightBringsBackTodaysMonth)
{
    CKestruneObject* calendar = NewCalendar(Date(2006, 5, 31, 23, 59, 59));
    calendar->SendMessage(WM_COMMAND, IDM_CALENDAR_NEXT, 0);
    calendar->SendMessage(WM_COMMAND, IDM_CALENDAR_NEXT, 0);
    DayTimer(calendar);
    EXPECT_EQ(7, calendar->GetDisplayedMonth()) << "the same day: the browsed month stays";

    TestClock::Set(Date(2006, 6, 1, 0, 0, 0));
    DayTimer(calendar);
    EXPECT_EQ(2006, calendar->GetDisplayedYear());
    EXPECT_EQ(6, calendar->GetDisplayedMonth());
    EXPECT_STREQ("June 2006", Title(calendar));
    EXPECT_EQ(calendar->GetFirstCellOffset() + 1, TodayCell(calendar));

    // New Year's night, while today's month is shown.
    TestClock::Set(Date(2006, 12, 31, 23, 59, 59));
    DayTimer(calendar);
    TestClock::Set(Date(2007, 1, 1, 0, 0, 0));
    DayTimer(calendar);
    EXPECT_STREQ("January 2007", Title(calendar));
    EXPECT_EQ(8, TodayCell(calendar));
}

TEST_F(Calendar, AtRestTheDayCheckDrawsAndPushesNothing)
{
    CKestruneObject* calendar = NewCalendar(Date(2006, 5, 15, 10, 0, 0));
    CLayerSurface* surface = calendar->GetSurface();
    int pushes = 0;
    surface->SetPushFunction([&](HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD) {
        ++pushes;
        return TRUE;
    });
    calendar->SendMessage(WM_TIMER, IDT_LIX_REFRESH, 0);  // whatever the start left to draw
    pushes = 0;
    for (int second = 1; second <= 5; ++second) {
        TestClock::Set(Date(2006, 5, 15, 10, 0, second));
        DayTimer(calendar);
        calendar->SendMessage(WM_TIMER, IDT_LIX_REFRESH, 0);
    }
    EXPECT_EQ(0, pushes);

    TestClock::Set(Date(2006, 5, 16, 0, 0, 0));
    DayTimer(calendar);
    calendar->SendMessage(WM_TIMER, IDT_LIX_REFRESH, 0);
    EXPECT_EQ(1, pushes) << "a new day is drawn once";
}

TEST_F(Calendar, DayCellsActAsTheWidgetsBackground)
{
    CKestruneObject* calendar = NewCalendar(Date(2006, 5, 15));
    HWND cell = calendar->GetCell(7 + 3)->GetSafeHwnd();
    MSG flush;
    while (PeekMessageA(&flush, *calendar, 0, 0, PM_REMOVE)) {}
    struct Case { UINT sent, posted; } cases[] = {
        { WM_LBUTTONDOWN, WM_LBUTTONDOWN }, { WM_RBUTTONDOWN, WM_RBUTTONDOWN }, { WM_LBUTTONDBLCLK, WM_LBUTTONDBLCLK },
    };
    for (const Case& c : cases) {
        SendMessageA(cell, c.sent, 0, MAKELPARAM(5, 5));
        MSG posted = {};
        ASSERT_TRUE(PeekMessageA(&posted, *calendar, c.posted, c.posted, PM_REMOVE)) << c.sent;
        EXPECT_EQ(0u, posted.wParam);  // no button held: nothing to drag
        if (c.posted != WM_LBUTTONDOWN) {
            EXPECT_EQ(0, posted.lParam);  // a click brings its point
        }
    }
    EXPECT_STREQ("NULL", calendar->GetCell(7 + 3)->GetTarget()) << "a click opens nothing";
}

TEST_F(Calendar, ButtonsBrowseAndASkinWithoutThemHidesThem)
{
    CKestruneObject* calendar = NewCalendar(Date(2006, 5, 15));
    CLayerElement* previous = calendar->GetPreviousButton()->GetElement();
    EXPECT_TRUE(previous->IsVisible());
    EXPECT_EQ(IDM_CALENDAR_PREVIOUS, previous->GetClickCommand());
    EXPECT_EQ(IDM_CALENDAR_NEXT, calendar->GetNextButton()->GetElement()->GetClickCommand());
    EXPECT_EQ(18, previous->GetHeight());

    CString skin = app + "\\PlugLix\\Kestrune\\Skin\\Default\\Kestrune.Skin";
    WritePrivateProfileStringA("KestruneSkin", "PreviousHeight", "0", skin);
    calendar->OnLoadSkin();
    calendar->OnApplySkin();
    EXPECT_FALSE(previous->IsVisible());
    EXPECT_TRUE(calendar->GetNextButton()->GetElement()->IsVisible());
}

// The whole widget as pushed, saved for a reviewer; its parts checked where they must be.
TEST_F(Calendar, RenderingShowsTheSkinTheTitleAndToday)
{
    CKestruneObject* calendar = NewCalendar(Date(2026, 12, 12));
    CLayerSurface* surface = calendar->GetSurface();
    surface->Render();
    const CLayerBuffer& buffer = surface->GetBuffer();
    ASSERT_EQ(240, buffer.GetWidth());
    ASSERT_EQ(226, buffer.GetHeight());
    std::vector<DWORD> pixels(buffer.GetWidth() * buffer.GetHeight());
    buffer.CopyTopDown(pixels.data());
    EXPECT_FALSE(PngWriter::SaveArgb("Kestrune.png", pixels.data(), buffer.GetWidth(), buffer.GetHeight()).IsEmpty());

    EXPECT_EQ(0xFFF4F1EAu, buffer.GetPixel(120, 12)) << "the panel of the background";
    EXPECT_EQ(0u, buffer.GetPixel(0, 0)) << "its rounded corner";
    // 12 December 2026 is a Saturday of the second week: row 2, column 5.
    int x = 13 + 5 * (28 + 3) + 3, y = 50 + 2 * (22 + 2) + 3;
    EXPECT_EQ(0xFFB3541Eu, buffer.GetPixel(x, y)) << "today's cell";
    int inked = 0;  // the title's letters, darker than the panel
    for (int tx = 34; tx < 34 + 172; ++tx)
        for (int ty = 23; ty < 23 + 22; ++ty)
            if ((buffer.GetPixel(tx, ty) & 0xFF) < 0x80) ++inked;
    EXPECT_GT(inked, 40);
}

// Browsing to the next month writes only the cells whose day or look differs, and shows or hides
// the windows of those alone: February and March 2010 both begin on a Monday, so only the 29th to
// the 31st come (and go back).
TEST_F(Calendar, BrowsingRedrawsOnlyTheCellsThatChange)
{
    CKestruneObject* calendar = NewCalendar(Date(2010, 1, 15));
    calendar->SendMessage(WM_COMMAND, IDM_CALENDAR_NEXT, 0);
    ExpectMonth(calendar, 8, 28, "February 2010");
    for (UINT command : { IDM_CALENDAR_NEXT, IDM_CALENDAR_PREVIOUS }) {
        SCOPED_TRACE(command == IDM_CALENDAR_NEXT ? "to March" : "back to February");
        calendar->GetSurface()->Render();
        CellWindowShows shows(*calendar);
        calendar->SendMessage(WM_COMMAND, command, 0);
        std::vector<int> redrawn;
        for (int index = 1; index <= CKestruneObject::kCellCount; ++index)
            if (calendar->GetCell(index)->GetElement()->IsDirty()) redrawn.push_back(index);
        EXPECT_EQ(std::vector<int>({ 36, 37, 38 }), redrawn);
        EXPECT_EQ(3, shows.Count());
        EXPECT_TRUE(calendar->GetTitleLayer()->GetElement()->IsDirty());
    }
    ExpectMonth(calendar, 8, 28, "February 2010 again");
}

// A run of Previous and Next waiting in the queue (a key held down, a program's burst) is filled
// once, by its last: a thousand of them cost the thread one month's drawing, and an exit queued
// behind them waits for nothing more.
TEST_F(Calendar, AQueuedRunOfBrowsingIsFilledOnce)
{
    CKestruneObject* calendar = NewCalendar(Date(2010, 1, 15));
    CellWindowShows shows(*calendar);
    for (int n = 0; n < 1000; ++n)
        calendar->PostMessage(WM_COMMAND, n % 4 == 3 ? IDM_CALENDAR_PREVIOUS : IDM_CALENDAR_NEXT, 0);
    ASSERT_TRUE(PumpUntil([calendar] {
        MSG waiting;
        return !PeekMessageA(&waiting, *calendar, WM_COMMAND, WM_COMMAND, PM_NOREMOVE);
    }));
    // 750 months on and 250 back: September 2051, whose first day is a Friday.
    EXPECT_EQ(2051, calendar->GetDisplayedYear());
    EXPECT_EQ(9, calendar->GetDisplayedMonth());
    EXPECT_STREQ("September 2051", Title(calendar));
    ExpectMonth(calendar, 12, 30, "September 2051");
    EXPECT_LE(shows.Count(), static_cast<int>(CKestruneObject::kCellCount)) << "the month was filled more than once";
}

// A skin's picture past the limit is never decoded: the calendar draws its skin without it (the
// Previous button without its image, today's cell in its colour alone), and nothing near the
// picture's size (a gigabyte as ARGB) is ever taken.
TEST_F(Calendar, ASkinPictureTooLargeToDecodeIsLeftOut)
{
    const CString skin = app + "\\PlugLix\\Kestrune\\Skin\\Default\\";
    ASSERT_TRUE(PictureFiles::WritePlainPng(skin + "Huge.png", 16384, 16384, RGB(0, 0, 255)));
    WritePrivateProfileStringA("KestruneSkin", "PreviousImageFileName", "Huge.png", skin + "Kestrune.Skin");
    WritePrivateProfileStringA("KestruneSkin", "TodayFileName", "Huge.png", skin + "Kestrune.Skin");
    const size_t peak = PeakCommittedMb();

    CKestruneObject* calendar = NewCalendar(Date(2006, 5, 15));
    EXPECT_EQ(7 + 15, TodayCell(calendar)) << "today's cell in its colour, no picture over it";
    CLayerImage* previous = calendar->GetPreviousButton()->GetPicture();
    previous->Render();
    int blue = 0;
    if (Gdiplus::Bitmap* bitmap = previous->GetBitmap()) {
        for (UINT y = 0; y < bitmap->GetHeight(); ++y)
            for (UINT x = 0; x < bitmap->GetWidth(); ++x) {
                Gdiplus::Color c;
                bitmap->GetPixel(x, y, &c);
                blue += c.GetAlpha() > 0 && c.GetBlue() > 200 && c.GetRed() < 50;
            }
    }
    EXPECT_EQ(0, blue) << "the button shows the picture";
    EXPECT_STREQ("May 2006", Title(calendar));
    EXPECT_LT(PeakCommittedMb() - peak, 200u);
}
