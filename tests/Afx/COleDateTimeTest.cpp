#include <gtest/gtest.h>
#include "COleDateTime.h"
#include "TestClock.h"

#include <oleauto.h>

namespace {

void ExpectFields(const COleDateTime& t, int year, int month, int day, int hour, int minute, int second)
{
    EXPECT_EQ(COleDateTime::valid, t.GetStatus());
    EXPECT_EQ(year, t.GetYear());
    EXPECT_EQ(month, t.GetMonth());
    EXPECT_EQ(day, t.GetDay());
    EXPECT_EQ(hour, t.GetHour());
    EXPECT_EQ(minute, t.GetMinute());
    EXPECT_EQ(second, t.GetSecond());
}

} // namespace

TEST(COleDateTime, CountsDaysFromTheZeroDate)
{
    struct Case { int y, mo, d, h, mi, s; DATE want; } cases[] = {
        { 1899, 12, 30, 0, 0, 0, 0.0 },
        { 1899, 12, 31, 0, 0, 0, 1.0 },
        { 1900, 3, 1, 0, 0, 0, 61.0 },          // 1900 was no leap year
        { 1899, 12, 29, 6, 0, 0, -1.25 },       // the time runs forwards on a negative day
        { 2000, 2, 29, 18, 0, 0, 36585.75 },
        { 100, 1, 1, 0, 0, 0, -657434.0 },
        { 9999, 12, 31, 0, 0, 0, 2958465.0 },
    };
    for (const Case& c : cases) {
        COleDateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_DOUBLE_EQ(c.want, t.m_dt) << c.y << "-" << c.mo << "-" << c.d;
        ExpectFields(COleDateTime(c.want), c.y, c.mo, c.d, c.h, c.mi, c.s);
    }
}

// The system's own conversion is an independent reference over the whole calendar.
TEST(COleDateTime, AgreesWithTheSystemAcrossTheCalendar)
{
    for (int year = 100; year <= 9999; year += 37) {
        for (int month = 1; month <= 12; month += 5) {
            int day = month == 2 ? 28 + (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) : 1 + year % 28;
            SYSTEMTIME st = TestClock::Make(year, month, day, year % 24, month * 4, day * 2 - 1);
            DATE reference = 0;
            ASSERT_TRUE(SystemTimeToVariantTime(&st, &reference));
            COleDateTime t(st);
            ASSERT_NEAR(reference, t.m_dt, 1e-9) << year << "-" << month << "-" << day;
            SYSTEMTIME back = {};
            ASSERT_TRUE(t.GetAsSystemTime(back));
            EXPECT_EQ(0, memcmp(&st.wYear, &back.wYear, 2 * sizeof(WORD)));
            EXPECT_EQ(0, memcmp(&st.wDay, &back.wDay, 4 * sizeof(WORD)));
        }
    }
}

TEST(COleDateTime, RefusesFieldsOutOfRange)
{
    struct Case { int y, mo, d, h, mi, s; } cases[] = {
        { 1900, 2, 29, 0, 0, 0 }, { 2007, 4, 31, 0, 0, 0 }, { 2007, 13, 1, 0, 0, 0 }, { 2007, 0, 1, 0, 0, 0 },
        { 99, 12, 31, 0, 0, 0 }, { 10000, 1, 1, 0, 0, 0 }, { 2007, 1, 1, 24, 0, 0 }, { 2007, 1, 1, 0, 60, 0 },
        { 2007, 1, 1, 0, 0, -1 },
    };
    for (const Case& c : cases) {
        COleDateTime t;
        EXPECT_EQ(1, t.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s));
        EXPECT_EQ(COleDateTime::invalid, t.GetStatus());
        EXPECT_EQ(-1, t.GetYear());
        EXPECT_EQ(-1, t.GetSecond());
        EXPECT_STREQ("", t.Format("%Y"));
        SYSTEMTIME st;
        EXPECT_FALSE(t.GetAsSystemTime(st));
    }
    EXPECT_EQ(-1, COleDateTime(3e6).GetYear());  // past the year 9999
    EXPECT_EQ(0, COleDateTime().SetDate(2000, 2, 29));
}

// The alarm keeps its date and its time of day in two values and joins their texts.
TEST(COleDateTime, DateAndTimeOfDayFormatApart)
{
    COleDateTime date, time;
    EXPECT_EQ(0, date.SetDate(2007, 3, 15));
    EXPECT_EQ(0, time.SetTime(14, 30, 5));
    ExpectFields(date, 2007, 3, 15, 0, 0, 0);
    ExpectFields(time, 1899, 12, 30, 14, 30, 5);
    EXPECT_STREQ("20070315143005", date.Format("%Y%m%d") + time.Format("%H%M%S"));
    EXPECT_STREQ("Thursday 074 March 2007", date.Format("%A %j %B %Y"));
    EXPECT_EQ(5, date.GetDayOfWeek());
    EXPECT_EQ(7, COleDateTime().GetDayOfWeek());  // the zero date was a Saturday
    EXPECT_EQ(date, COleDateTime(2007, 3, 15, 0, 0, 0));
    EXPECT_NE(date, time);
}

TEST(COleDateTime, RoundsToTheNearestSecond)
{
    DATE halfSecond = 0.5 / 86400;
    ExpectFields(COleDateTime(2.0 - halfSecond * 0.9), 1900, 1, 1, 0, 0, 0);  // into the next day
    ExpectFields(COleDateTime(1.0 + halfSecond * 0.9), 1899, 12, 31, 0, 0, 0);
    ExpectFields(COleDateTime(-1.0 - (1.0 - halfSecond * 0.9)), 1899, 12, 30, 0, 0, 0);
}

TEST(COleDateTime, CurrentTimeIsTheLocalTime)
{
    SYSTEMTIME before, after;
    GetLocalTime(&before);
    COleDateTime now = COleDateTime::GetCurrentTime();
    GetLocalTime(&after);
    EXPECT_GE(now.m_dt, COleDateTime(TestClock::Make(before.wYear, before.wMonth, before.wDay, before.wHour, before.wMinute, before.wSecond)).m_dt);
    EXPECT_LE(now.m_dt, COleDateTime(TestClock::Make(after.wYear, after.wMonth, after.wDay, after.wHour, after.wMinute, after.wSecond)).m_dt);
}
