#pragma once
// The meter's own skin keys: the insets of the meter layer, its background image, the bar and
// the title. Every integer defaults to 0 and every string to "": a skin that leaves the bar's or
// the title's alpha out draws no bar or no title.
#include "CString.h"

class CLixSkinSource;

struct DunaviSkin
{
    int marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    CString backgroundImage;  // full path: skin folder + value
    int backgroundLast = 0;
    int cutLeft = 0, cutRight = 0, cutTop = 0, cutBottom = 0;
    int meterMarginLeft = 0, meterMarginRight = 0, meterMarginTop = 0, meterMarginBottom = 0;
    int meterDirection = 0, meterAlpha = 0, meterRed = 0, meterGreen = 0, meterBlue = 0;
    CString titleFont;
    int titleSize = 0, titleType = 0, titleHPos = 0, titleVPos = 0, titleDirection = 0;
    int titleAlpha = 0, titleRed = 0, titleGreen = 0, titleBlue = 0;
    int titleShadowed = 0;
    int outlineAlpha = 0, outlineRed = 0, outlineGreen = 0, outlineBlue = 0;
    int titleMarginLeft = 0, titleMarginRight = 0, titleMarginTop = 0, titleMarginBottom = 0;

    void Load(CLixSkinSource& skin, const CString& skinFolder);
};
