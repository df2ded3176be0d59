#pragma once
// The balloon tooltip's look as a skin gives it: ToolTipMarginX and Y, ToolTipRounding,
// ToolTipBackgroundColorRed, Green and Blue, and ToolTipBorder. A widget's skin and the shell
// browser's carry the same keys with the same defaults, and set their tooltips up alike.
#include <windows.h>

class CLixSkinSource;
class CPPToolTip;

struct LixToolTipSkin
{
    int marginX, marginY, rounding;
    int red, green, blue;
    int border;

    LixToolTipSkin();

    void Load(CLixSkinSource& source);

    // The fill colour as a GDI colour value (no alpha, each part modulo 256).
    COLORREF FillColor() const;

    // The tooltip in this look: opaque, without shadow or fades, shown 100 ms after the pointer
    // comes and hidden after autoHideMs, with the show flags given (TipShowFlag).
    void ApplyTo(CPPToolTip& tip, int autoHideMs, UINT showFlags) const;
};
