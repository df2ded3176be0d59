#include "ObjectBoxSkin.h"
#include "LixSkinKeys.h"

namespace {

typedef ObjectBoxSkin S;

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
    ReadScrollListSkin(source, "Scroll", skinFolder, scroll);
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
