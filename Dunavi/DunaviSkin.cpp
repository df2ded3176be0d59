#include "DunaviSkin.h"
#include "LixSkinKeys.h"

namespace {

typedef DunaviSkin S;

const IntKey<S> kLayerKeys[] = {
    { "MarginLeft", 0, &S::marginLeft },
    { "MarginRight", 0, &S::marginRight },
    { "MarginTop", 0, &S::marginTop },
    { "MarginBottom", 0, &S::marginBottom },
};
const ImageKey<S> kImageKeys[] = { { "MeterBkgFileName", &S::backgroundImage } };
const IntKey<S> kMeterKeys[] = {
    { "MeterBkgLast", 0, &S::backgroundLast },
    { "MeterBkgCutLeft", 0, &S::cutLeft },
    { "MeterBkgCutRight", 0, &S::cutRight },
    { "MeterBkgCutTop", 0, &S::cutTop },
    { "MeterBkgCutBottom", 0, &S::cutBottom },
    { "MeterMarginLeft", 0, &S::meterMarginLeft },
    { "MeterMarginRight", 0, &S::meterMarginRight },
    { "MeterMarginTop", 0, &S::meterMarginTop },
    { "MeterMarginBottom", 0, &S::meterMarginBottom },
    { "MeterDirection", 0, &S::meterDirection },
    { "MeterColorAlpha", 0, &S::meterAlpha },
    { "MeterColorRed", 0, &S::meterRed },
    { "MeterColorGreen", 0, &S::meterGreen },
    { "MeterColorBlue", 0, &S::meterBlue },
};
const TextKey<S> kFontKeys[] = { { "TitleFont", &S::titleFont, "" } };
const IntKey<S> kTitleKeys[] = {
    { "TitleSize", 0, &S::titleSize },
    { "TitleType", 0, &S::titleType },
    { "TitleHPos", 0, &S::titleHPos },
    { "TitleVPos", 0, &S::titleVPos },
    { "TitleDirection", 0, &S::titleDirection },
    { "TitleAlpha", 0, &S::titleAlpha },
    { "TitleRed", 0, &S::titleRed },
    { "TitleGreen", 0, &S::titleGreen },
    { "TitleBlue", 0, &S::titleBlue },
    { "TitleShadowed", 0, &S::titleShadowed },
    { "TitleDoubledAlpha", 0, &S::outlineAlpha },
    { "TitleDoubledRed", 0, &S::outlineRed },
    { "TitleDoubledGreen", 0, &S::outlineGreen },
    { "TitleDoubledBlue", 0, &S::outlineBlue },
    { "TitleMarginLeft", 0, &S::titleMarginLeft },
    { "TitleMarginRight", 0, &S::titleMarginRight },
    { "TitleMarginTop", 0, &S::titleMarginTop },
    { "TitleMarginBottom", 0, &S::titleMarginBottom },
};

} // namespace

void DunaviSkin::Load(CLixSkinSource& skin, const CString& skinFolder)
{
    const char prefix[] = "Control";
    ReadInts(skin, prefix, kLayerKeys, *this);
    ReadImages(skin, prefix, kImageKeys, skinFolder, *this);
    ReadInts(skin, prefix, kMeterKeys, *this);
    ReadTexts(skin, prefix, kFontKeys, *this);
    ReadInts(skin, prefix, kTitleKeys, *this);
}
