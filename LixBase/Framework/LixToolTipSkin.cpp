#include "LixToolTipSkin.h"
#include "LixSkinKeys.h"
#include "PPToolTip.h"

namespace {

typedef LixToolTipSkin T;
const IntKey<T> kKeys[] = {
    { "ToolTipMarginX", 4, &T::marginX },
    { "ToolTipMarginY", 2, &T::marginY },
    { "ToolTipRounding", 0, &T::rounding },
    { "ToolTipBackgroundColorRed", 255, &T::red },
    { "ToolTipBackgroundColorGreen", 255, &T::green },
    { "ToolTipBackgroundColorBlue", 225, &T::blue },
    { "ToolTipBorder", 1, &T::border },
};

} // namespace

LixToolTipSkin::LixToolTipSkin() : marginX(4), marginY(2), rounding(0), red(255), green(255), blue(225), border(1) {}

void LixToolTipSkin::Load(CLixSkinSource& source) { ReadInts(source, "", kKeys, *this); }

COLORREF LixToolTipSkin::FillColor() const
{
    auto part = [](int value) { return static_cast<BYTE>(((value % 256) + 256) % 256); };
    return RGB(part(red), part(green), part(blue));
}

void LixToolTipSkin::ApplyTo(CPPToolTip& tip, int autoHideMs, UINT showFlags) const
{
    const int metrics[TIP_METRIC_COUNT] = { rounding, rounding, marginX, marginY, 0, 5, -5, 0, 0 };
    for (int i = 0; i < TIP_METRIC_COUNT; ++i) tip.SetBalloonMetric(i, metrics[i]);
    tip.SetShadowParams(0, 0, 0, FALSE, 0, 0);
    tip.SetDelayTime(TIP_DELAY_INITIAL, 100);
    tip.SetDelayTime(TIP_DELAY_AUTOHIDE, autoHideMs);
    tip.SetDelayTime(TIP_DELAY_FADE_IN, 0);
    tip.SetDelayTime(TIP_DELAY_FADE_OUT, 0);
    tip.SetShowFlags(showFlags);
    if (border != 0) tip.SetBorderColor(RGB(0, 0, 0), 1, 1);
    else tip.RemoveBorder();
    tip.SetTransparencyPercent(0);
    const COLORREF fill = FillColor();
    tip.SetFillColors(fill, fill, fill);
}
