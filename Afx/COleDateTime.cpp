#include "COleDateTime.h"

#include <math.h>
#include <time.h>

namespace {

const long long kDaysFrom1970To1899 = 25569;  // 1970-01-01 counted from the zero date
const DATE kMinDate = -657434.0;               // 1 January 100
const DATE kMaxDate = 2958466.0;               // just past 31 December 9999
const int kSecondsPerDay = 86400;

// Days from the zero date to a day of the proleptic Gregorian calendar. Years are counted from
// March so that the leap day falls at the end of the counted year.
long long DayIndexFromCivil(int year, int month, int day)
{
    long long y = year - (month <= 2 ? 1 : 0);
    long long era = y / 400;
    long long yearOfEra = y - era * 400;
    long long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + kDaysFrom1970To1899;
}

void CivilFromDayIndex(long long dayIndex, int& year, int& month, int& day)
{
    long long z = dayIndex - kDaysFrom1970To1899 + 719468;
    long long era = z / 146097;
    long long dayOfEra = z - era * 146097;
    long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

int DaysInMonth(int year, int month)
{
    static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

bool FieldsInRange(int year, int month, int day, int hour, int minute, int second)
{
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

} // namespace

COleDateTime COleDateTime::GetCurrentTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return COleDateTime(now);
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc)
{
    *this = systimeSrc;
}

COleDateTime& COleDateTime::operator=(DATE dtSrc)
{
    m_dt = dtSrc;
    m_status = valid;
    return *this;
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& systimeSrc)
{
    SetDateTime(systimeSrc.wYear, systimeSrc.wMonth, systimeSrc.wDay, systimeSrc.wHour,
                systimeSrc.wMinute, systimeSrc.wSecond);
    return *this;
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    if (!FieldsInRange(nYear, nMonth, nDay, nHour, nMin, nSec)) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    long long dayIndex = DayIndexFromCivil(nYear, nMonth, nDay);
    double timeOfDay = (nHour * 3600 + nMin * 60 + nSec) / static_cast<double>(kSecondsPerDay);
    m_dt = dayIndex >= 0 ? dayIndex + timeOfDay : dayIndex - timeOfDay;
    m_status = valid;
    return 0;
}

int COleDateTime::SetDate(int nYear, int nMonth, int nDay)
{
    return SetDateTime(nYear, nMonth, nDay, 0, 0, 0);
}

int COleDateTime::SetTime(int nHour, int nMin, int nSec)
{
    return SetDateTime(1899, 12, 30, nHour, nMin, nSec);
}

BOOL COleDateTime::GetFields(Fields& fields) const
{
    if (m_status != valid || !(m_dt >= kMinDate && m_dt < kMaxDate)) return FALSE;
    double wholeDays;
    double fraction = fabs(modf(m_dt, &wholeDays));
    long long dayIndex = static_cast<long long>(wholeDays);
    int seconds = static_cast<int>(fraction * kSecondsPerDay + 0.5);
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        ++dayIndex;
    }
    CivilFromDayIndex(dayIndex, fields.year, fields.month, fields.day);
    if (fields.year > 9999) return FALSE;
    fields.hour = seconds / 3600;
    fields.minute = seconds / 60 % 60;
    fields.second = seconds % 60;
    // The zero date was a Saturday.
    fields.dayOfWeek = static_cast<int>(((dayIndex % 7) + 13) % 7) + 1;
    fields.dayOfYear = static_cast<int>(dayIndex - DayIndexFromCivil(fields.year, 1, 1)) + 1;
    return TRUE;
}

int COleDateTime::FieldOrError(int Fields::*field) const
{
    Fields fields;
    return GetFields(fields) ? fields.*field : -1;
}

int COleDateTime::GetYear() const { return FieldOrError(&Fields::year); }
int COleDateTime::GetMonth() const { return FieldOrError(&Fields::month); }
int COleDateTime::GetDay() const { return FieldOrError(&Fields::day); }
int COleDateTime::GetHour() const { return FieldOrError(&Fields::hour); }
int COleDateTime::GetMinute() const { return FieldOrError(&Fields::minute); }
int COleDateTime::GetSecond() const { return FieldOrError(&Fields::second); }
int COleDateTime::GetDayOfWeek() const { return FieldOrError(&Fields::dayOfWeek); }

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& systime) const
{
    Fields fields;
    if (!GetFields(fields)) return FALSE;
    systime.wYear = static_cast<WORD>(fields.year);
    systime.wMonth = static_cast<WORD>(fields.month);
    systime.wDay = static_cast<WORD>(fields.day);
    systime.wDayOfWeek = static_cast<WORD>(fields.dayOfWeek - 1);
    systime.wHour = static_cast<WORD>(fields.hour);
    systime.wMinute = static_cast<WORD>(fields.minute);
    systime.wSecond = static_cast<WORD>(fields.second);
    systime.wMilliseconds = 0;
    return TRUE;
}

CString COleDateTime::Format(const char* pFormat) const
{
    Fields fields;
    if (!GetFields(fields)) return CString();
    struct tm broken = {};
    broken.tm_year = fields.year - 1900;
    broken.tm_mon = fields.month - 1;
    broken.tm_mday = fields.day;
    broken.tm_hour = fields.hour;
    broken.tm_min = fields.minute;
    broken.tm_sec = fields.second;
    broken.tm_wday = fields.dayOfWeek - 1;
    broken.tm_yday = fields.dayOfYear - 1;
    char text[256];
    size_t length = strftime(text, sizeof(text), pFormat, &broken);
    return CString(text, static_cast<int>(length));
}
