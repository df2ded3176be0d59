#pragma once
// CNumberText: a number written in a skin, a settings file or an instance file, read once where
// it is read. A file may hold any text: the number is read as the system's reader reads it
// (blanks, a sign, then the digits up to the first other character; no digits read as 0), and
// whatever its count of digits, a number past its range is refused for a fallback or brought to
// the range's end: near the int range, sizes and sums wrap, or make pictures of gigabytes, or
// loops without end.
#include <limits.h>
#include "CString.h"

class CNumberText
{
public:
    // Sizes, positions, colours, percents and choices stay within the coordinates of the
    // system's windows.
    static const int kCoordinateLimit = 32767;

    // The number, or the fallback when it lies past the range.
    static int Read(const CString& text, int fallback, int lowest, int highest);
    static int ReadCoordinate(const CString& text, int fallback)
    {
        return Read(text, fallback, -kCoordinateLimit, kCoordinateLimit);
    }
    // The number brought within the range (periods: past the int range, the longest one).
    static int ReadClamped(const CString& text, int lowest = INT_MIN, int highest = INT_MAX);
};
