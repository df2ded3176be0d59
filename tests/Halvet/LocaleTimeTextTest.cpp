#include <gtest/gtest.h>
#include "LocaleTimeText.h"
#include "TestClock.h"

namespace {

// A French-looking locale whose pictures each test sets.
CString g_timePicture, g_datePicture;

CString TestLocale(LCTYPE type)
{
    switch (type) {
    case LOCALE_STIMEFORMAT: return g_timePicture;
    case LOCALE_SSHORTDATE: return g_datePicture;
    case LOCALE_S1159: return "AM";
    case LOCALE_S2359: return "PM";
    case LOCALE_SMONTHNAME3: return "mars";
    case LOCALE_SABBREVMONTHNAME3: return "mar.";
    case LOCALE_SDAYNAME4: return "jeudi";
    case LOCALE_SABBREVDAYNAME4: return "jeu.";
    case LOCALE_SDAYNAME7: return "dimanche";
    }
    return "";
}

SYSTEMTIME At(int year, int month, int day, int weekday, int hour, int minute, int second)
{
    SYSTEMTIME t = TestClock::Make(year, month, day, hour, minute, second);
    t.wDayOfWeek = static_cast<WORD>(weekday);
    return t;
}

// 9 March 2006 was a Thursday.
const SYSTEMTIME Morning = At(2006, 3, 9, 4, 9, 5, 3);
const SYSTEMTIME Evening = At(2006, 3, 9, 4, 21, 7, 0);
const SYSTEMTIME Midnight = At(2006, 3, 12, 0, 0, 30, 0);

struct PictureCase {
    const char* picture;
    SYSTEMTIME time;
    const char* expected;
};

TEST(LocaleTimeText, TimePicturesGiveTheirFields)
{
    const PictureCase cases[] = {
        {"HH:mm:ss", Morning, "09:05:03"},
        {"H:mm", Morning, "9:05"},
        {"h:mm tt", Evening, "9:07 PM"},
        {"h:mm t", Morning, "9:05 A"},
        {"hh:mm", Midnight, "12:30"},
        {"HHH:mm", Morning, ":05"},
        {"H:mm ttt", Morning, "9:05 "},
        {"H 'h' mm", Morning, "9 '9' 05"},
    };
    CLocaleTimeText text(TestLocale);
    for (const PictureCase& c : cases) {
        g_timePicture = c.picture;
        EXPECT_STREQ(c.expected, text.FormatLocaleTime(c.time)) << c.picture;
    }
}

TEST(LocaleTimeText, DatePicturesGiveTheirFields)
{
    const PictureCase cases[] = {
        {"dd/MM/yyyy", Morning, "09/03/2006"},
        {"d/M/yy", Morning, "9/3/06"},
        {"d/M/y", Morning, "9/3/6"},
        {"d/M/yyy", Morning, "9/3/"},
        {"dddd d MMMM", Morning, "jeudi 9 mars"},
        {"ddd d MMM", Morning, "jeu. 9 mar."},
        {"dddd", Midnight, "dimanche"},
        // Quotes are copied and the letters inside them are fields all the same.
        {"d 'de' MMMM", Morning, "9 '9e' mars"},
        // A name the locale cannot give adds nothing; the rest is written.
        {"ddd d", Midnight, " 12"},
    };
    CLocaleTimeText text(TestLocale);
    for (const PictureCase& c : cases) {
        g_datePicture = c.picture;
        EXPECT_STREQ(c.expected, text.FormatLocaleShortDate(c.time)) << c.picture;
    }
}

TEST(LocaleTimeText, PicturesThatGiveNothingFallBackOnThePlatformForm)
{
    CLocaleTimeText text(TestLocale);
    const char* pictures[][2] = {{"", ""}, {"HHH", "yyy"}, {"ttt", "MMMMM"}};
    for (auto& picture : pictures) {
        g_timePicture = picture[0];
        g_datePicture = picture[1];
        CString time = text.FormatLocaleTime(Morning);
        CString date = text.FormatLocaleShortDate(Morning);
        EXPECT_NE(-1, time.Find("05")) << picture[0] << ": " << time;
        EXPECT_NE(-1, date.Find("06")) << picture[1] << ": " << date;
    }
}

TEST(LocaleTimeText, UserLocaleGivesDigitsOfTheTime)
{
    CLocaleTimeText text;
    CString time = text.FormatLocaleTime(Evening);
    EXPECT_NE(-1, time.Find("07")) << time;
    EXPECT_NE(-1, text.FormatLocaleShortDate(Evening).Find('9'));
}

} // namespace
