#include "CivilDate.h"

namespace {

// Division rounded toward minus infinity, so that years before 0 fall into the right cycle.
long long FloorDiv(long long value, long long divisor)
{
    long long quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

} // namespace

namespace CivilDate {

long long DaysFromEpoch(int year, int month, int day)
{
    // Years counted from March, so that the leap day ends the year; cycles of 400 years
    // (146097 days) repeat exactly.
    long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    long long era = FloorDiv(y, 400);
    long long yearOfEra = y - era * 400;
    long long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;  // 719468: days from 1 March 0000 to 1 January 1970
}

int Weekday(int year, int month, int day)
{
    long long days = DaysFromEpoch(year, month, day) + 4;  // 1 January 1970 was a Thursday
    return static_cast<int>(days - FloorDiv(days, 7) * 7);
}

int MonthLength(int year, int month)
{
    static const int lengths[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month < 1 || month > 12) return 0;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

void AddMonths(int* year, int* month, int months)
{
    long long index = static_cast<long long>(*year) * 12 + (*month - 1) + months;
    long long newYear = FloorDiv(index, 12);
    *year = static_cast<int>(newYear);
    *month = static_cast<int>(index - newYear * 12) + 1;
}

} // namespace CivilDate
