#pragma once
// HtmlDeviceState: what a painter's pass has set in its device context, so that each value is
// set only when it changes. A label switches style at every tag, and under Wine every one of
// these calls is a round trip to the display driver.
#include <windows.h>

class HtmlDeviceState
{
public:
    // From now on the pass draws on dc: nothing set there is known yet.
    void Begin(HDC dc);
    // The device's vertical resolution, read once a pass.
    int PixelsPerInch() const { return m_pixelsPerInch; }

    void SetBackMode(int mode);
    void SetTextColour(COLORREF colour);
    void SetBackColour(COLORREF colour);

    // Extra space spread over the breaks of the next text outputs. Only a repeated reset is
    // left out: a setting keeps an error term in the device context between outputs.
    void SetJustification(int extra, int breaks);
    bool IsJustified() const { return m_justified; }

private:
    template <typename T>
    struct Remembered
    {
        bool known = false;
        T value = T();
        // Whether setting v changes the device context; remembers v.
        bool Changes(T v)
        {
            if (known && v == value) return false;
            known = true;
            value = v;
            return true;
        }
    };

    HDC m_dc = nullptr;
    int m_pixelsPerInch = 96;
    Remembered<int> m_backMode;
    Remembered<COLORREF> m_textColour;
    Remembered<COLORREF> m_backColour;
    bool m_justified = true;  // not known: the first reset goes through
};
