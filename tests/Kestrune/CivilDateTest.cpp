#include <gtest/gtest.h>
#include "CivilDate.h"

#include <time.h>

TEST(CivilDate, WeekdaysAndLengthsOutsideTheCLibrarysRange)
{
    struct Case { int year, month, weekday, length; } cases[] = {
        { 1970, 1, 4, 31 }, { 1969, 12, 1, 31 }, { 1969, 2, 6, 28 }, { 1900, 1, 1, 31 }, { 1900, 2, 4, 28 },
        { 2000, 2, 2, 29 }, { 2100, 2, 1, 28 },  { 1600, 2, 2, 29 }, { 3001, 1, 4, 31 }, { 0, 3, 3, 31 },
        { -1, 12, 3, 31 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.weekday, CivilDate::Weekday(c.year, c.month, 1)) << c.year << "-" << c.month;
        EXPECT_EQ(c.length, CivilDate::MonthLength(c.year, c.month)) << c.year << "-" << c.month;
    }
}

// Where the C library can convert, the arithmetic gives what it gives: the weekday of the 1st
// and the month's length found by rolling days 29 to 31 over into the next month.
TEST(CivilDate, AgreesWithTheCLibraryWhereItConverts)
{
    for (int year = 1971; year <= 2037; ++year) {
        for (int month = 1; month <= 12; ++month) {
            int length = 0;
            for (int day = 1; day <= 31; ++day) {
                struct tm t = {};
                t.tm_year = year - 1900;
                t.tm_mon = month - 1;
                t.tm_mday = day;
                t.tm_hour = t.tm_min = t.tm_sec = 1;
                t.tm_isdst = -1;
                ASSERT_NE(static_cast<time_t>(-1), mktime(&t));
                if (t.tm_mday != day) break;
                length = day;
                if (day == 1) {
                    ASSERT_EQ(t.tm_wday, CivilDate::Weekday(year, month, 1)) << year << "-" << month;
                }
            }
            ASSERT_EQ(length, CivilDate::MonthLength(year, month)) << year << "-" << month;
        }
    }
}

TEST(CivilDate, MonthStepsCrossYears)
{
    struct Case { int year, month, months, newYear, newMonth; } cases[] = {
        { 2006, 12, 1, 2007, 1 }, { 2007, 1, -1, 2006, 12 }, { 2007, 5, 0, 2007, 5 },
        { 0, 1, -1, -1, 12 },     { 1970, 3, -27, 1967, 12 }, { 2026, 12, 25, 2029, 1 },
    };
    for (const Case& c : cases) {
        int year = c.year, month = c.month;
        CivilDate::AddMonths(&year, &month, c.months);
        EXPECT_EQ(c.newYear, year) << c.year << "-" << c.month << " " << c.months;
        EXPECT_EQ(c.newMonth, month) << c.year << "-" << c.month << " " << c.months;
    }
}
