#pragma once
// The time and short date of the clock's tooltip, written in the user's locale pictures
// ("HH:mm:ss", "dd/MM/yyyy", ...): each run of a field letter becomes that field, every other
// character is copied as it stands.
#include <windows.h>
#include "CString.h"

class CLocaleTimeText {
public:
    // Reads one locale value (picture, designator or name); "" when it cannot be read.
    typedef CString (*Reader)(LCTYPE type);

    // The user's locale, read through GetLocaleInfoW.
    CLocaleTimeText();
    explicit CLocaleTimeText(Reader reader);

    CString FormatLocaleTime(const SYSTEMTIME& time) const;
    CString FormatLocaleShortDate(const SYSTEMTIME& time) const;

    static CString ReadUserPicture(LCTYPE type);
    static CString ReadUserName(LCTYPE type);

private:
    typedef CString (CLocaleTimeText::*Field)(char letter, int count, const SYSTEMTIME& time) const;
    CString Walk(const CString& picture, Field field, const SYSTEMTIME& time) const;
    CString TimeField(char letter, int count, const SYSTEMTIME& time) const;
    CString DateField(char letter, int count, const SYSTEMTIME& time) const;
    CString Name(LCTYPE type) const;

    Reader m_picture;
    Reader m_name;
};
