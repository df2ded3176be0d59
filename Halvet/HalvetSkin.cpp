#include "HalvetSkin.h"
#include "LixSkinKeys.h"

namespace {

typedef HalvetIconSkin I;
const IntKey<I> kIconKeys[] = {
    {"TrayIconWidth", 10, &I::width}, {"TrayIconHeight", 10, &I::height},
    {"TrayIconFocusSize", 0, &I::focusSize}, {"TrayIconFocusAlpha", 0, &I::focusAlpha},
    {"TrayIconFocusRed", 0, &I::focusRed}, {"TrayIconFocusGreen", 0, &I::focusGreen},
    {"TrayIconFocusBlue", 0, &I::focusBlue}, {"TrayIconRollAlphaPercent", 100, &I::rollAlphaPercent},
};
const ImageKey<I> kIconBackgroundImage[] = {{"TrayIconBkgImgFileName", &I::bkgImage}};
const IntKey<I> kIconBackgroundKeys[] = {
    {"TrayIconBkgImgCutLeft", 0, &I::bkgCutLeft}, {"TrayIconBkgImgCutRight", 0, &I::bkgCutRight},
    {"TrayIconBkgImgCutTop", 0, &I::bkgCutTop}, {"TrayIconBkgImgCutBottom", 0, &I::bkgCutBottom},
    {"TrayIconBkgImgAlphaPercent", 100, &I::bkgAlphaPercent},
    {"TrayIconBkgRectAlpha", 0, &I::rectAlpha}, {"TrayIconBkgRectRed", 0, &I::rectRed},
    {"TrayIconBkgRectGreen", 0, &I::rectGreen}, {"TrayIconBkgRectBlue", 0, &I::rectBlue},
    {"TrayIconBkgFrmSize", 0, &I::frmSize}, {"TrayIconBkgFrmAlpha", 0, &I::frmAlpha},
    {"TrayIconBkgFrmRed", 0, &I::frmRed}, {"TrayIconBkgFrmGreen", 0, &I::frmGreen},
    {"TrayIconBkgFrmBlue", 0, &I::frmBlue},
    {"TrayIconMarginTop", 0, &I::marginTop}, {"TrayIconMarginBottom", 0, &I::marginBottom},
    {"TrayIconMarginLeft", 0, &I::marginLeft}, {"TrayIconMarginRight", 0, &I::marginRight},
};
const ImageKey<I> kIconUnknownImage[] = {{"TrayIconUnknowFileName", &I::unknownImage}};

typedef HalvetClockSkin C;
const IntKey<C> kClockKeys[] = {
    {"PosX", 0, &C::posX}, {"PosY", 0, &C::posY}, {"Width", 0, &C::width}, {"Height", 0, &C::height},
    {"RightDock", 0, &C::rightDock}, {"BottomDock", 0, &C::bottomDock},
    {"RectAlpha", 0, &C::rectAlpha}, {"RectRed", 0, &C::rectRed}, {"RectGreen", 0, &C::rectGreen},
    {"RectBlue", 0, &C::rectBlue}, {"FrmSize", 0, &C::frmSize}, {"FrmAlpha", 0, &C::frmAlpha},
    {"FrmRed", 0, &C::frmRed}, {"FrmGreen", 0, &C::frmGreen}, {"FrmBlue", 0, &C::frmBlue},
};
const ImageKey<C> kClockImage[] = {{"BkgImageFileName", &C::bkgImage}};
const IntKey<C> kClockBackgroundKeys[] = {
    {"BkgImageCutLeft", 0, &C::bkgCutLeft}, {"BkgImageCutRight", 0, &C::bkgCutRight},
    {"BkgImageCutTop", 0, &C::bkgCutTop}, {"BkgImageCutBottom", 0, &C::bkgCutBottom},
    {"BkgImageAlphaPercent", 100, &C::bkgAlphaPercent}, {"BkgImageLumPercent", 100, &C::bkgLumPercent},
};
const TextKey<C> kClockFont[] = {{"TextFont", &C::font, "Arial"}};
const IntKey<C> kClockTextKeys[] = {
    {"TextSize", 10, &C::textSize}, {"TextType", 0, &C::textType},
    {"TextHAlign", 0, &C::textHAlign}, {"TextVAlign", 0, &C::textVAlign},
    {"TextAlpha", 255, &C::textAlpha}, {"TextRed", 0, &C::textRed}, {"TextGreen", 0, &C::textGreen},
    {"TextBlue", 0, &C::textBlue}, {"TextShadowed", 1, &C::textShadowed},
    {"TextDoubledAlpha", 0, &C::doubledAlpha}, {"TextDoubledRed", 0, &C::doubledRed},
    {"TextDoubledGreen", 0, &C::doubledGreen}, {"TextDoubledBlue", 0, &C::doubledBlue},
    {"TextMarginTop", 0, &C::marginTop}, {"TextMarginBottom", 0, &C::marginBottom},
    {"TextMarginRight", 0, &C::marginRight}, {"TextMarginLeft", 0, &C::marginLeft},
};

} // namespace

void ReadHalvetSkin(CLixSkinSource& source, const CString& skinFolder, HalvetIconSkin& icon,
                    HalvetListSkin& list, HalvetClockSkin& clock)
{
    ReadInts(source, "", kIconKeys, icon);
    ReadImages(source, "", kIconBackgroundImage, skinFolder, icon);
    ReadInts(source, "", kIconBackgroundKeys, icon);
    ReadImages(source, "", kIconUnknownImage, skinFolder, icon);
    ReadScrollListSkin(source, "Scroll", skinFolder, list);
    ReadInts(source, "Time", kClockKeys, clock);
    ReadImages(source, "Time", kClockImage, skinFolder, clock);
    ReadInts(source, "Time", kClockBackgroundKeys, clock);
    ReadTexts(source, "Time", kClockFont, clock);
    ReadInts(source, "Time", kClockTextKeys, clock);
}
