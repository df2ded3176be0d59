#pragma once
// The calendar's own skin keys: the two buttons, the title, and the text styles of the weekday
// header, the day numbers and today. Every integer defaults to 0 (the buttons' roll luminosity
// to 100) and every string to "": a skin that leaves a group out draws nothing for it.
#include "CString.h"

class CLixSkinSource;
class CLayerControlCore;

struct KestruneButtonSkin
{
    int posX = 0, posY = 0, width = 0, height = 0;
    int focusSize = 0, focusAlpha = 0, focusRed = 0, focusGreen = 0, focusBlue = 0;
    CString image;  // full path
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    int rollLumPercent = 100;
    int imageOnlyRoll = 0;
};

struct KestruneTextStyle
{
    CString font;
    int size = 0, type = 0, alpha = 0, red = 0, green = 0, blue = 0;
    int shadowed = 0;
    int doubledAlpha = 0, doubledRed = 0, doubledGreen = 0, doubledBlue = 0;

    // Label text of a control in this style, centred, with its shadow and outline.
    void Apply(CLayerControlCore* control, const CString& text) const;
};

struct KestruneSkin
{
    KestruneButtonSkin previous, next;
    int titlePosX = 0, titlePosY = 0, titleWidth = 0, titleHeight = 0;
    KestruneTextStyle title, days, day, today;
    int todayRectAlpha = 0, todayRectRed = 0, todayRectGreen = 0, todayRectBlue = 0;
    int todayFrameSize = 0, todayFrameAlpha = 0, todayFrameRed = 0, todayFrameGreen = 0, todayFrameBlue = 0;
    CString todayImage;  // full path

    void Load(CLixSkinSource& source, const CString& skinFolder);
};
