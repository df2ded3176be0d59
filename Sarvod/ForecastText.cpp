#include "ForecastText.h"

#include <ctype.h>
#include <stdlib.h>

namespace {

// An optional minus and one to six digits: anything longer is no temperature.
bool IsSmallInteger(const CString& text)
{
    int start = (!text.IsEmpty() && text[0] == '-') ? 1 : 0;
    int digits = text.GetLength() - start;
    if (digits < 1 || digits > 6) return false;
    for (int i = start; i < text.GetLength(); ++i)
        if (!isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

} // namespace

namespace ForecastText {

CString Temperature(const CString& fahrenheit, bool convert)
{
    if (fahrenheit.IsEmpty()) return CString();
    if (!IsSmallInteger(fahrenheit)) return EscapeMarkup(fahrenheit);
    if (!convert) return fahrenheit + "°F";
    // The division truncates toward zero, as the provider's own pages do.
    int celsius = (atoi(fahrenheit) - 32) * 5 / 9;
    CString text;
    text.Format("%d°C", celsius);
    return text;
}

bool IsWithinBound(const CString& text) { return text.GetLength() <= kLongestText; }

CString EscapeMarkup(const CString& text)
{
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        char c = text[i];
        if (c == '&') escaped += "&amp;";
        else if (c == '<') escaped += "&lt;";
        else if (c == '>') escaped += "&gt;";
        else escaped += c;
    }
    return escaped;
}

bool IsSafeCode(const CString& code)
{
    if (code.IsEmpty()) return false;
    for (int i = 0; i < code.GetLength(); ++i) {
        char c = code[i];
        if (!isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    }
    return true;
}

} // namespace ForecastText
