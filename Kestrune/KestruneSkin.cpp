#include "KestruneSkin.h"
#include "LayerControlCore.h"
#include "LixSkinKeys.h"

namespace {

const IntKey<KestruneButtonSkin> kButtonKeys[] = {
    { "PosX", 0, &KestruneButtonSkin::posX },
    { "PosY", 0, &KestruneButtonSkin::posY },
    { "Width", 0, &KestruneButtonSkin::width },
    { "Height", 0, &KestruneButtonSkin::height },
    { "FocusSize", 0, &KestruneButtonSkin::focusSize },
    { "FocusAlpha", 0, &KestruneButtonSkin::focusAlpha },
    { "FocusRed", 0, &KestruneButtonSkin::focusRed },
    { "FocusGreen", 0, &KestruneButtonSkin::focusGreen },
    { "FocusBlue", 0, &KestruneButtonSkin::focusBlue },
    { "ImageMarginLeft", 0, &KestruneButtonSkin::marginLeft },
    { "ImageMarginTop", 0, &KestruneButtonSkin::marginTop },
    { "ImageMarginRight", 0, &KestruneButtonSkin::marginRight },
    { "ImageMarginBottom", 0, &KestruneButtonSkin::marginBottom },
    { "ImageRollLuminosityPercent", 100, &KestruneButtonSkin::rollLumPercent },
    { "ImageOnlyRoll", 0, &KestruneButtonSkin::imageOnlyRoll },
};

const IntKey<KestruneTextStyle> kStyleKeys[] = {
    { "Size", 0, &KestruneTextStyle::size },
    { "Type", 0, &KestruneTextStyle::type },
    { "Alpha", 0, &KestruneTextStyle::alpha },
    { "Red", 0, &KestruneTextStyle::red },
    { "Green", 0, &KestruneTextStyle::green },
    { "Blue", 0, &KestruneTextStyle::blue },
    { "Shadowed", 0, &KestruneTextStyle::shadowed },
    { "DoubledAlpha", 0, &KestruneTextStyle::doubledAlpha },
    { "DoubledRed", 0, &KestruneTextStyle::doubledRed },
    { "DoubledGreen", 0, &KestruneTextStyle::doubledGreen },
    { "DoubledBlue", 0, &KestruneTextStyle::doubledBlue },
};

const IntKey<KestruneSkin> kSkinKeys[] = {
    { "TitlePosX", 0, &KestruneSkin::titlePosX },
    { "TitlePosY", 0, &KestruneSkin::titlePosY },
    { "TitleWidth", 0, &KestruneSkin::titleWidth },
    { "TitleHeight", 0, &KestruneSkin::titleHeight },
    { "TodayRectAlpha", 0, &KestruneSkin::todayRectAlpha },
    { "TodayRectRed", 0, &KestruneSkin::todayRectRed },
    { "TodayRectGreen", 0, &KestruneSkin::todayRectGreen },
    { "TodayRectBlue", 0, &KestruneSkin::todayRectBlue },
    { "TodayFrameSize", 0, &KestruneSkin::todayFrameSize },
    { "TodayFrameAlpha", 0, &KestruneSkin::todayFrameAlpha },
    { "TodayFrameRed", 0, &KestruneSkin::todayFrameRed },
    { "TodayFrameGreen", 0, &KestruneSkin::todayFrameGreen },
    { "TodayFrameBlue", 0, &KestruneSkin::todayFrameBlue },
};

const ImageKey<KestruneButtonSkin> kButtonImages[] = { { "ImageFileName", &KestruneButtonSkin::image } };
const TextKey<KestruneTextStyle> kStyleTexts[] = { { "Font", &KestruneTextStyle::font, "" } };
const ImageKey<KestruneSkin> kSkinImages[] = { { "TodayFileName", &KestruneSkin::todayImage } };

void LoadButton(CLixSkinSource& source, const char* prefix, const CString& skinFolder, KestruneButtonSkin& button)
{
    ReadInts(source, prefix, kButtonKeys, button);
    ReadImages(source, prefix, kButtonImages, skinFolder, button);
}

// The weekday header has no type key: it is always bold.
void LoadStyle(CLixSkinSource& source, const char* prefix, KestruneTextStyle& style, BOOL hasType)
{
    ReadTexts(source, prefix, kStyleTexts, style);
    ReadInts(source, prefix, kStyleKeys, style);
    if (!hasType) style.type = 2;
}

} // namespace

void KestruneTextStyle::Apply(CLayerControlCore* control, const CString& text) const
{
    control->SetText(text, font, size, type, 0, 0, FALSE, alpha, red, green, blue);
    control->SetTextShadowed(shadowed);
    control->SetTextOutline(doubledAlpha, doubledRed, doubledGreen, doubledBlue);
}

void KestruneSkin::Load(CLixSkinSource& source, const CString& skinFolder)
{
    LoadButton(source, "Previous", skinFolder, previous);
    LoadButton(source, "Next", skinFolder, next);
    ReadInts(source, "", kSkinKeys, *this);
    LoadStyle(source, "Title", title, TRUE);
    LoadStyle(source, "Days", days, FALSE);
    LoadStyle(source, "Day", day, TRUE);
    LoadStyle(source, "Today", today, TRUE);
    ReadImages(source, "", kSkinImages, skinFolder, *this);
}
