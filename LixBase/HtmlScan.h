#pragma once
// Character scanning shared by the parts of the mark-up reader: every helper returns a
// position that never moves backwards and stops at the text's length.
#include <string.h>

namespace HtmlScan {

// Attribute names, selectors and properties start at a letter, a digit or a full stop.
inline bool IsWordStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
}

inline int SkipToWordStart(const char* text, int position, int length)
{
    while (position < length && !IsWordStart(text[position])) ++position;
    return position;
}

inline int SkipChars(const char* text, int position, int length, const char* chars)
{
    while (position < length && strchr(chars, text[position])) ++position;
    return position;
}

inline int SkipUntil(const char* text, int position, int length, const char* stops)
{
    while (position < length && !strchr(stops, text[position])) ++position;
    return position;
}

} // namespace HtmlScan
