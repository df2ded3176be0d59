#include "KestruneSkin.h"
#include "LayerControlCore.h"
#include "LixObject.h"

namespace {

// An integer key of the skin, read into a member of one of the skin's parts.
template <class Part>
struct IntKey
{
    const char* key;  // after the part's prefix
    int Part::*value;
    int fallback;
};

template <class Part, size_t count>
void ReadInts(CLixObject& lix, const CString& prefix, const IntKey<Part> (&keys)[count], Part* part)
{
    for (const IntKey<Part>& k : keys) part->*k.value = lix.GetSkinInt(prefix + k.key, k.fallback);
}

const IntKey<KestruneButtonSkin> kButtonKeys[] = {
    { "PosX", &KestruneButtonSkin::posX, 0 },
    { "PosY", &KestruneButtonSkin::posY, 0 },
    { "Width", &KestruneButtonSkin::width, 0 },
    { "Height", &KestruneButtonSkin::height, 0 },
    { "FocusSize", &KestruneButtonSkin::focusSize, 0 },
    { "FocusAlpha", &KestruneButtonSkin::focusAlpha, 0 },
    { "FocusRed", &KestruneButtonSkin::focusRed, 0 },
    { "FocusGreen", &KestruneButtonSkin::focusGreen, 0 },
    { "FocusBlue", &KestruneButtonSkin::focusBlue, 0 },
    { "ImageMarginLeft", &KestruneButtonSkin::marginLeft, 0 },
    { "ImageMarginTop", &KestruneButtonSkin::marginTop, 0 },
    { "ImageMarginRight", &KestruneButtonSkin::marginRight, 0 },
    { "ImageMarginBottom", &KestruneButtonSkin::marginBottom, 0 },
    { "ImageRollLuminosityPercent", &KestruneButtonSkin::rollLumPercent, 100 },
    { "ImageOnlyRoll", &KestruneButtonSkin::imageOnlyRoll, 0 },
};

const IntKey<KestruneTextStyle> kStyleKeys[] = {
    { "Size", &KestruneTextStyle::size, 0 },
    { "Type", &KestruneTextStyle::type, 0 },
    { "Alpha", &KestruneTextStyle::alpha, 0 },
    { "Red", &KestruneTextStyle::red, 0 },
    { "Green", &KestruneTextStyle::green, 0 },
    { "Blue", &KestruneTextStyle::blue, 0 },
    { "Shadowed", &KestruneTextStyle::shadowed, 0 },
    { "DoubledAlpha", &KestruneTextStyle::doubledAlpha, 0 },
    { "DoubledRed", &KestruneTextStyle::doubledRed, 0 },
    { "DoubledGreen", &KestruneTextStyle::doubledGreen, 0 },
    { "DoubledBlue", &KestruneTextStyle::doubledBlue, 0 },
};

const IntKey<KestruneSkin> kSkinKeys[] = {
    { "TitlePosX", &KestruneSkin::titlePosX, 0 },
    { "TitlePosY", &KestruneSkin::titlePosY, 0 },
    { "TitleWidth", &KestruneSkin::titleWidth, 0 },
    { "TitleHeight", &KestruneSkin::titleHeight, 0 },
    { "TodayRectAlpha", &KestruneSkin::todayRectAlpha, 0 },
    { "TodayRectRed", &KestruneSkin::todayRectRed, 0 },
    { "TodayRectGreen", &KestruneSkin::todayRectGreen, 0 },
    { "TodayRectBlue", &KestruneSkin::todayRectBlue, 0 },
    { "TodayFrameSize", &KestruneSkin::todayFrameSize, 0 },
    { "TodayFrameAlpha", &KestruneSkin::todayFrameAlpha, 0 },
    { "TodayFrameRed", &KestruneSkin::todayFrameRed, 0 },
    { "TodayFrameGreen", &KestruneSkin::todayFrameGreen, 0 },
    { "TodayFrameBlue", &KestruneSkin::todayFrameBlue, 0 },
};

void LoadButton(CLixObject& lix, const CString& prefix, KestruneButtonSkin* button)
{
    ReadInts(lix, prefix, kButtonKeys, button);
    button->image = lix.GetSkinFolder() + lix.GetSkinString(prefix + "ImageFileName", "");
}

// The weekday header has no type key: it is always bold.
void LoadStyle(CLixObject& lix, const CString& prefix, KestruneTextStyle* style, BOOL hasType)
{
    style->font = lix.GetSkinString(prefix + "Font", "");
    ReadInts(lix, prefix, kStyleKeys, style);
    if (!hasType) style->type = 2;
}

} // namespace

void KestruneTextStyle::Apply(CLayerControlCore* control, const CString& text) const
{
    control->SetText(text, font, size, type, 0, 0, FALSE, alpha, red, green, blue);
    control->SetTextShadowed(shadowed);
    control->SetTextOutline(doubledAlpha, doubledRed, doubledGreen, doubledBlue);
}

void KestruneSkin::Load(CLixObject& lix)
{
    LoadButton(lix, "Previous", &previous);
    LoadButton(lix, "Next", &next);
    ReadInts(lix, "", kSkinKeys, this);
    LoadStyle(lix, "Title", &title, TRUE);
    LoadStyle(lix, "Days", &days, FALSE);
    LoadStyle(lix, "Day", &day, TRUE);
    LoadStyle(lix, "Today", &today, TRUE);
    todayImage = lix.GetSkinFolder() + lix.GetSkinString("TodayFileName", "");
}
