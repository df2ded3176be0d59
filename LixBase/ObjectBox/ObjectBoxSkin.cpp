#include "ObjectBoxSkin.h"
#include "LixSkinKeys.h"

namespace {

typedef ObjectBoxSkin S;

const IntKey<S> kScrollKeys[] = {
    {"ScrollPosX", 0, &S::scrollPosX},
    {"ScrollPosY", 0, &S::scrollPosY},
    {"ScrollWidth", 0, &S::scrollWidth},
    {"ScrollImgCutLeft", 0, &S::scrollCutLeft},
    {"ScrollImgCutRight", 0, &S::scrollCutRight},
    {"ScrollImgCutTop", 0, &S::scrollCutTop},
    {"ScrollImgCutBottom", 0, &S::scrollCutBottom},
    {"ScrollRectActiveAlpha", 0, &S::scrollActiveAlpha},
    {"ScrollRectActiveRed", 0, &S::scrollActiveRed},
    {"ScrollRectActiveGreen", 0, &S::scrollActiveGreen},
    {"ScrollRectActiveBlue", 0, &S::scrollActiveBlue},
    {"ScrollRectInactiveAlpha", 0, &S::scrollInactiveAlpha},
    {"ScrollRectInactiveRed", 0, &S::scrollInactiveRed},
    {"ScrollRectInactiveGreen", 0, &S::scrollInactiveGreen},
    {"ScrollRectInactiveBlue", 0, &S::scrollInactiveBlue},
    {"ScrollFrmSize", 0, &S::scrollFrmSize},
    {"ScrollFrmAlpha", 0, &S::scrollFrmAlpha},
    {"ScrollFrmRed", 0, &S::scrollFrmRed},
    {"ScrollFrmGreen", 0, &S::scrollFrmGreen},
    {"ScrollFrmBlue", 0, &S::scrollFrmBlue},
    {"ScrollLuminosityPercentActive", 100, &S::scrollLumActive},
    {"ScrollLuminosityPercentInactive", 100, &S::scrollLumInactive},
    {"ScrollCursorWidth", 0, &S::scrollCursorWidth},
    {"ScrollCursorHeight", 0, &S::scrollCursorHeight},
    {"ScrollCursorCutLeft", 0, &S::scrollCursorCutLeft},
    {"ScrollCursorCutRight", 0, &S::scrollCursorCutRight},
    {"ScrollCursorCutTop", 0, &S::scrollCursorCutTop},
    {"ScrollCursorCutBottom", 0, &S::scrollCursorCutBottom},
    {"ScrollCursorMarginLeft", 0, &S::scrollCursorMarginLeft},
    {"ScrollCursorMarginRight", 0, &S::scrollCursorMarginRight},
    {"ScrollCursorMarginTop", 0, &S::scrollCursorMarginTop},
    {"ScrollCursorMarginBottom", 0, &S::scrollCursorMarginBottom},
};

const IntKey<S> kObjectKeys[] = {
    {"ObjectWidth", 0, &S::objectWidth},
    {"ObjectHeight", 0, &S::objectHeight},
    {"ObjectFocusSize", 0, &S::focusSize},
    {"ObjectFocusAlpha", 0, &S::focusAlpha},
    {"ObjectFocusRed", 0, &S::focusRed},
    {"ObjectFocusGreen", 0, &S::focusGreen},
    {"ObjectFocusBlue", 0, &S::focusBlue},
    {"ObjectRectAlpha", 0, &S::rectAlpha},
    {"ObjectRectRed", 0, &S::rectRed},
    {"ObjectRectGreen", 0, &S::rectGreen},
    {"ObjectRectBlue", 0, &S::rectBlue},
    {"ObjectFrmSize", 0, &S::frmSize},
    {"ObjectFrmAlpha", 0, &S::frmAlpha},
    {"ObjectFrmRed", 0, &S::frmRed},
    {"ObjectFrmGreen", 0, &S::frmGreen},
    {"ObjectFrmBlue", 0, &S::frmBlue},
    {"ObjectBkgImageCutLeft", 0, &S::bkgCutLeft},
    {"ObjectBkgImageCutRight", 0, &S::bkgCutRight},
    {"ObjectBkgImageCutTop", 0, &S::bkgCutTop},
    {"ObjectBkgImageCutBottom", 0, &S::bkgCutBottom},
    {"ObjectBkgImageAlphaPercent", 100, &S::bkgAlphaPercent},
    {"ObjectBkgImageLumPercent", 100, &S::bkgLumPercent},
    {"ObjectIconRollLuminosityPercent", 100, &S::iconRollLumPercent},
    {"ObjectIconMarginTop", 0, &S::iconMarginTop},
    {"ObjectIconMarginBottom", 0, &S::iconMarginBottom},
    {"ObjectIconMarginRight", 0, &S::iconMarginRight},
    {"ObjectIconMarginLeft", 0, &S::iconMarginLeft},
    {"ObjectTextSize", 10, &S::textSize},
    {"ObjectTextType", 0, &S::textType},
    {"ObjectTextHAlign", 0, &S::textHAlign},
    {"ObjectTextVAlign", 0, &S::textVAlign},
    {"ObjectTextAlpha", 255, &S::textAlpha},
    {"ObjectTextRed", 0, &S::textRed},
    {"ObjectTextGreen", 0, &S::textGreen},
    {"ObjectTextBlue", 0, &S::textBlue},
    {"ObjectTextShadowed", 1, &S::textShadowed},
    {"ObjectTextDoubledAlpha", 0, &S::textDoubledAlpha},
    {"ObjectTextDoubledRed", 0, &S::textDoubledRed},
    {"ObjectTextDoubledGreen", 0, &S::textDoubledGreen},
    {"ObjectTextDoubledBlue", 0, &S::textDoubledBlue},
    {"ObjectTextMarginTop", 0, &S::textMarginTop},
    {"ObjectTextMarginBottom", 0, &S::textMarginBottom},
    {"ObjectTextMarginRight", 0, &S::textMarginRight},
    {"ObjectTextMarginLeft", 0, &S::textMarginLeft},
};

const ImageKey<S> kSharedFiles[] = {
    {"ScrollImgFileName", &S::scrollImage},
    {"ScrollCursorFileName", &S::scrollCursorImage},
    {"ObjectIconUnknowFileName", &S::unknownIcon},
};

const ImageKey<S> kBrowserSkinFiles[] = {
    {"OrlimbSkinFileName", &S::browserSkin},
    {"OrlimbSkinLoadFileName", &S::chooserSkin},
};

const ImageKey<S> kStartMenuFiles[] = {
    {"ObjectBkgImageStartButtonFileName", &S::bkgStartImage},
    {"ObjectBkgImageOtherButtonFileName", &S::bkgOtherImage},
    {"IconStartFileName", &S::startIcon},
};

const ImageKey<S> kStartMenuBrowserSkinFiles[] = {
    {"OrlimbStartMenuSkinFileName", &S::startBrowserSkin},
};

const ImageKey<S> kBoxFiles[] = {
    {"ObjectBkgImageFileName", &S::bkgImage},
};

const TextKey<S> kTextKeys[] = {
    {"ObjectTextFont", &S::textFont, "Arial"},
};

} // namespace

void ObjectBoxSkin::Load(CLixSkinSource& source, const CString& skinFolder, bool startMenu)
{
    ReadInts(source, "", kScrollKeys, *this);
    ReadInts(source, "", kObjectKeys, *this);
    ReadTexts(source, "", kTextKeys, *this);
    ReadImages(source, "", kSharedFiles, skinFolder, *this);
    ReadBrowserSkinFiles(source, kBrowserSkinFiles, skinFolder, *this);
    if (startMenu) {
        ReadImages(source, "", kStartMenuFiles, skinFolder, *this);
        ReadBrowserSkinFiles(source, kStartMenuBrowserSkinFiles, skinFolder, *this);
    } else {
        ReadImages(source, "", kBoxFiles, skinFolder, *this);
    }
}
