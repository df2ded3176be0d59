#pragma once
// Dates of the proleptic Gregorian calendar by arithmetic alone. The C library's time
// conversions fail before 1970 and far in the future; these hold for every year a user can
// browse to.
namespace CivilDate {

// Days from 1 January 1970 to the date, negative before it.
long long DaysFromEpoch(int year, int month, int day);

// Day of the week of the date: 0 Sunday to 6 Saturday.
int Weekday(int year, int month, int day);

// Number of days of the month (1-12).
int MonthLength(int year, int month);

// Moves a year and month (1-12) by a number of months, forward or back.
void AddMonths(int* year, int* month, int months);

} // namespace CivilDate
