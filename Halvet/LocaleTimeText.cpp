#include "LocaleTimeText.h"
#include <time.h>
#include <vector>

namespace {

// Name buffers hold 500 UTF-16 units, of which the locale may fill 499.
const int NameBufferUnits = 500;

CString Number(const char* format, int value)
{
    char text[16];
    wsprintfA(text, format, value);
    return text;
}

// A numeric field: one letter gives the number, two give it on two digits, more give nothing.
CString Numeric(int value, int count)
{
    if (count == 1)
        return Number("%d", value);
    if (count == 2)
        return Number("%02d", value);
    return "";
}

// The platform's own representation of the time ("%X") or the date ("%x").
CString Standard(const char* format, const SYSTEMTIME& time)
{
    struct tm broken = {};
    broken.tm_year = time.wYear - 1900;
    broken.tm_mon = time.wMonth - 1;
    broken.tm_mday = time.wDay;
    broken.tm_wday = time.wDayOfWeek;
    broken.tm_hour = time.wHour;
    broken.tm_min = time.wMinute;
    broken.tm_sec = time.wSecond;
    broken.tm_isdst = -1;
    char text[128] = {};
    strftime(text, sizeof(text), format, &broken);
    return text;
}

} // namespace

CLocaleTimeText::CLocaleTimeText() : m_picture(ReadUserPicture), m_name(ReadUserName) {}

CLocaleTimeText::CLocaleTimeText(Reader reader) : m_picture(reader), m_name(reader) {}

CString CLocaleTimeText::ReadUserPicture(LCTYPE type)
{
    int units = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, NULL, 0);
    if (units <= 0)
        return "";
    std::vector<wchar_t> picture(units + 1, 0);
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, picture.data(), units) <= 0)
        return "";
    return CString(picture.data());
}

CString CLocaleTimeText::ReadUserName(LCTYPE type)
{
    wchar_t name[NameBufferUnits] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, name, NameBufferUnits - 1) <= 0)
        return "";
    return CString(name);
}

CString CLocaleTimeText::Name(LCTYPE type) const
{
    return m_name(type);
}

CString CLocaleTimeText::TimeField(char letter, int count, const SYSTEMTIME& time) const
{
    int hour = time.wHour;
    switch (letter) {
    case 'H': return Numeric(hour, count);
    case 'h': return Numeric(hour % 12 == 0 ? 12 : hour % 12, count);
    case 'm': return Numeric(time.wMinute, count);
    case 's': return Numeric(time.wSecond, count);
    case 't': {
        if (count > 2)
            return "";
        CString designator = Name(hour < 12 ? LOCALE_S1159 : LOCALE_S2359);
        return count == 1 ? designator.Left(1) : designator;
    }
    }
    return CString(letter, count);
}

CString CLocaleTimeText::DateField(char letter, int count, const SYSTEMTIME& time) const
{
    switch (letter) {
    case 'M':
        if (count == 3)
            return Name(LOCALE_SABBREVMONTHNAME1 + time.wMonth - 1);
        if (count == 4)
            return Name(LOCALE_SMONTHNAME1 + time.wMonth - 1);
        return Numeric(time.wMonth, count);
    case 'd': {
        // Sunday is the seventh name of the locale, Monday the first.
        int weekday = time.wDayOfWeek == 0 ? 6 : time.wDayOfWeek - 1;
        if (count == 3)
            return Name(LOCALE_SABBREVDAYNAME1 + weekday);
        if (count == 4)
            return Name(LOCALE_SDAYNAME1 + weekday);
        return Numeric(time.wDay, count);
    }
    case 'y':
        if (count == 1)
            return Number("%d", time.wYear % 10);
        if (count == 2)
            return Number("%02d", time.wYear % 100);
        if (count == 4)
            return Number("%d", time.wYear);
        return "";
    }
    return CString(letter, count);
}

CString CLocaleTimeText::Walk(const CString& picture, Field field, const SYSTEMTIME& time) const
{
    CString text;
    for (int i = 0; i < picture.GetLength();) {
        char letter = picture[i];
        int count = 1;
        while (i + count < picture.GetLength() && picture[i + count] == letter)
            ++count;
        text += (this->*field)(letter, count, time);
        i += count;
    }
    return text;
}

CString CLocaleTimeText::FormatLocaleTime(const SYSTEMTIME& time) const
{
    CString text = Walk(m_picture(LOCALE_STIMEFORMAT), &CLocaleTimeText::TimeField, time);
    return text.IsEmpty() ? Standard("%X", time) : text;
}

CString CLocaleTimeText::FormatLocaleShortDate(const SYSTEMTIME& time) const
{
    CString text = Walk(m_picture(LOCALE_SSHORTDATE), &CLocaleTimeText::DateField, time);
    return text.IsEmpty() ? Standard("%x", time) : text;
}
