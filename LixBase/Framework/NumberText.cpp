#include "NumberText.h"
#include <ctype.h>

namespace {

// Past the int range the digits no longer matter: the value stays beyond every range.
long long Parse(const CString& text)
{
    const char* at = text;
    while (isspace(static_cast<unsigned char>(*at))) ++at;
    const bool negative = *at == '-';
    if (*at == '-' || *at == '+') ++at;
    long long value = 0;
    for (; isdigit(static_cast<unsigned char>(*at)); ++at)
        if (value <= INT_MAX) value = value * 10 + (*at - '0');
    return negative ? -value : value;
}

} // namespace

int CNumberText::Read(const CString& text, int fallback, int lowest, int highest)
{
    const long long value = Parse(text);
    return value < lowest || value > highest ? fallback : static_cast<int>(value);
}

int CNumberText::ReadClamped(const CString& text, int lowest, int highest)
{
    const long long value = Parse(text);
    return value < lowest ? lowest : value > highest ? highest : static_cast<int>(value);
}
