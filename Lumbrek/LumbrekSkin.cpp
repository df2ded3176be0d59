#include "LumbrekSkin.h"
#include "LixSkinKeys.h"

namespace {

typedef LumbrekSkin S;
const IntKey<S> kImageInts[] = {
    { "ImageMarginLeft", 0, &S::imageMarginLeft }, { "ImageMarginRight", 0, &S::imageMarginRight },
    { "ImageMarginTop", 0, &S::imageMarginTop }, { "ImageMarginBottom", 0, &S::imageMarginBottom },
    { "ImageAlphaPercent", 100, &S::imageAlphaPercent },
};
const TextKey<S> kTitleTexts[] = { { "Font", &S::titleFont, "Arial" } };
const IntKey<S> kTitleInts[] = {
    { "Size", 10, &S::titleSize }, { "Type", 0, &S::titleType }, { "HPos", 0, &S::titleHPos },
    { "VPos", 0, &S::titleVPos }, { "Alpha", 0, &S::titleAlpha }, { "Red", 0, &S::titleRed },
    { "Green", 0, &S::titleGreen }, { "Blue", 0, &S::titleBlue }, { "Shadowed", 0, &S::titleShadowed },
    { "DoubledAlpha", 0, &S::titleDoubledAlpha }, { "DoubledRed", 0, &S::titleDoubledRed },
    { "DoubledGreen", 0, &S::titleDoubledGreen }, { "DoubledBlue", 0, &S::titleDoubledBlue },
    { "MarginLeft", 0, &S::titleMarginLeft }, { "MarginRight", 0, &S::titleMarginRight },
    { "MarginTop", 0, &S::titleMarginTop }, { "MarginBottom", 0, &S::titleMarginBottom },
};
const ImageKey<S> kChooserFiles[] = { { "OrlimbSkinFileName", &S::orlimbSkinFile } };

} // namespace

void LumbrekSkin::Read(CLixSkinSource& source, const CString& skinFolder)
{
    ReadInts(source, "", kImageInts, *this);
    ReadTexts(source, "Title", kTitleTexts, *this);
    ReadInts(source, "Title", kTitleInts, *this);
    ReadBrowserSkinFiles(source, kChooserFiles, skinFolder, *this);
}
