#pragma once
// COleDateTime: a date and time of day as an OLE automation date (days since 30 December 1899,
// the fraction the time of day), with a status for values that are not a valid date.
// Negative values count whole days backwards while their fraction still runs forwards through
// the day, as the automation date defines: -1.25 is 29 December 1899, 06:00.
#include <windows.h>
#include <wtypes.h>
#include "CString.h"

// windows.h maps GetCurrentTime to the tick counter; here it is the class's own member.
#undef GetCurrentTime

class COleDateTime
{
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    // The local time now, to the second.
    static COleDateTime GetCurrentTime();

    // The zero date, 30 December 1899 at midnight.
    COleDateTime() = default;
    COleDateTime(DATE dtSrc) : m_dt(dtSrc) {}
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    COleDateTime(const SYSTEMTIME& systimeSrc);

    COleDateTime& operator=(DATE dtSrc);
    COleDateTime& operator=(const SYSTEMTIME& systimeSrc);
    operator DATE() const { return m_dt; }

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    bool operator==(const COleDateTime& other) const { return m_status == other.m_status && m_dt == other.m_dt; }
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }

    // Each returns 0 and makes the value valid when every field is in range (years 100 to
    // 9999); otherwise 1 and the value becomes invalid.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    // Midnight of that day.
    int SetDate(int nYear, int nMonth, int nDay);
    // That time of day on the zero date.
    int SetTime(int nHour, int nMin, int nSec);

    // Fields of a valid value, rounded to the nearest second; -1 for a value that is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 Sunday to 7 Saturday

    // FALSE for a value that is not valid.
    BOOL GetAsSystemTime(SYSTEMTIME& systime) const;

    // The runtime library's strftime codes ("%Y%m%d", "%H:%M", "%x"...); empty when the value
    // is not valid.
    CString Format(const char* pFormat) const;

    DATE m_dt = 0;
    DateTimeStatus m_status = valid;

private:
    struct Fields
    {
        int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
    };
    BOOL GetFields(Fields& fields) const;
    int FieldOrError(int Fields::*field) const;
};
