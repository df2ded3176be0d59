#pragma once
// The slide show's skin: where the picture is fitted, its alpha, and the look of the title drawn
// over it; the choosers' skin file is kept as a full path in the skin folder.
#include "CString.h"
#include "LixSkinSource.h"

struct LumbrekSkin
{
    int imageMarginLeft = 0, imageMarginRight = 0, imageMarginTop = 0, imageMarginBottom = 0;
    int imageAlphaPercent = 100;
    CString titleFont;
    int titleSize = 10, titleType = 0, titleHPos = 0, titleVPos = 0;
    // The title is invisible unless the skin gives it an alpha.
    int titleAlpha = 0, titleRed = 0, titleGreen = 0, titleBlue = 0;
    int titleShadowed = 0;
    int titleDoubledAlpha = 0, titleDoubledRed = 0, titleDoubledGreen = 0, titleDoubledBlue = 0;
    int titleMarginLeft = 0, titleMarginRight = 0, titleMarginTop = 0, titleMarginBottom = 0;
    CString orlimbSkinFile;

    void Read(CLixSkinSource& source, const CString& skinFolder);
};
