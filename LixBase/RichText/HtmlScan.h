#pragma once
// Character scanning shared by the parts of the mark-up reader: every helper returns a
// position that never moves backwards and stops at the text's length.
#include <string.h>
#include "CString.h"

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

// Reads the word that starts at the next word start and runs up to one of the stops (or the
// end of the text); `position` is left on the stop. FALSE when no word starts before the end.
inline bool NextWord(const CString& text, int& position, const char* stops, CString& word)
{
    const char* p = text;
    int length = text.GetLength();
    position = SkipToWordStart(p, position, length);
    if (position >= length) return false;
    int start = position;
    position = SkipUntil(p, position, length, stops);
    word = text.Mid(start, position - start);
    return true;
}

} // namespace HtmlScan
