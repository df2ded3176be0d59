#pragma once
// The three hand angles of the clock, in whole degrees clockwise from 12 o'clock. The hour
// angle runs from 0 to 719 (a turn of 360 + a draws exactly like a).
#include <windows.h>

struct ClockAngles
{
    int hour;
    int minute;
    int second;

    static ClockAngles At(const SYSTEMTIME& time)
    {
        ClockAngles a;
        a.hour = time.wHour * 30 + (time.wMinute * 6) / 12;
        a.minute = time.wMinute * 6 + (time.wSecond * 6) / 60;
        a.second = time.wSecond * 6;
        return a;
    }
};
