#include "LixControlSkins.h"
#include "LayerControlCore.h"
#include "LayerScrollV.h"
#include "LixExports.h"
#include "LixSkinKeys.h"

namespace {

typedef LixControlLook C;
const IntKey<C> kLookKeys[] = {
    { "RectAlpha", 0, &C::rectAlpha }, { "RectRed", 0, &C::rectRed }, { "RectGreen", 0, &C::rectGreen },
    { "RectBlue", 0, &C::rectBlue }, { "FrmSize", 0, &C::frmSize }, { "FrmAlpha", 0, &C::frmAlpha },
    { "FrmRed", 0, &C::frmRed }, { "FrmGreen", 0, &C::frmGreen }, { "FrmBlue", 0, &C::frmBlue },
    { "BkgImageCutLeft", 0, &C::cutLeft }, { "BkgImageCutRight", 0, &C::cutRight },
    { "BkgImageCutTop", 0, &C::cutTop }, { "BkgImageCutBottom", 0, &C::cutBottom },
    { "BkgImageAlphaPercent", 100, &C::bkgAlphaPercent }, { "BkgImageLumPercent", 100, &C::bkgLumPercent },
};
const ImageKey<C> kLookImage[] = { { "BkgImageFileName", &C::bkgImage } };

typedef LixScrollListSkin L;
const IntKey<L> kListKeys[] = {
    { "PosX", 0, &L::posX }, { "PosY", 0, &L::posY }, { "Width", 0, &L::width },
    { "ImgCutLeft", 0, &L::cutLeft }, { "ImgCutRight", 0, &L::cutRight },
    { "ImgCutTop", 0, &L::cutTop }, { "ImgCutBottom", 0, &L::cutBottom },
    { "RectActiveAlpha", 0, &L::activeAlpha }, { "RectActiveRed", 0, &L::activeRed },
    { "RectActiveGreen", 0, &L::activeGreen }, { "RectActiveBlue", 0, &L::activeBlue },
    { "RectInactiveAlpha", 0, &L::inactiveAlpha }, { "RectInactiveRed", 0, &L::inactiveRed },
    { "RectInactiveGreen", 0, &L::inactiveGreen }, { "RectInactiveBlue", 0, &L::inactiveBlue },
    { "FrmSize", 0, &L::frmSize }, { "FrmAlpha", 0, &L::frmAlpha }, { "FrmRed", 0, &L::frmRed },
    { "FrmGreen", 0, &L::frmGreen }, { "FrmBlue", 0, &L::frmBlue },
    { "LuminosityPercentActive", 100, &L::activeLumPercent },
    { "LuminosityPercentInactive", 100, &L::inactiveLumPercent },
    { "CursorWidth", 0, &L::cursorWidth }, { "CursorHeight", 0, &L::cursorHeight },
    { "CursorCutLeft", 0, &L::cursorCutLeft }, { "CursorCutRight", 0, &L::cursorCutRight },
    { "CursorCutTop", 0, &L::cursorCutTop }, { "CursorCutBottom", 0, &L::cursorCutBottom },
    { "CursorMarginLeft", 0, &L::cursorMarginLeft }, { "CursorMarginRight", 0, &L::cursorMarginRight },
    { "CursorMarginTop", 0, &L::cursorMarginTop }, { "CursorMarginBottom", 0, &L::cursorMarginBottom },
};
const ImageKey<L> kListImages[] = { { "ImgFileName", &L::image }, { "CursorFileName", &L::cursorImage } };

} // namespace

void ReadControlLook(CLixSkinSource& source, const char* prefix, const CString& skinFolder, LixControlLook& look)
{
    ReadInts(source, prefix, kLookKeys, look);
    ReadImages(source, prefix, kLookImage, skinFolder, look);
}

void ApplyControlLook(CLayerControlCore* control, const LixControlLook& look)
{
    control->SetBackgroundColor(look.rectAlpha, look.rectRed, look.rectGreen, look.rectBlue);
    control->SetBorder(look.frmSize, look.frmAlpha, look.frmRed, look.frmGreen, look.frmBlue);
    control->SetBackgroundImage(look.bkgImage, look.cutLeft, look.cutTop, look.cutRight, look.cutBottom);
    control->SetBackgroundAlphaPercent(look.bkgAlphaPercent);
    control->SetBackgroundLumPercent(look.bkgLumPercent);
}

void ReadScrollListSkin(CLixSkinSource& source, const char* prefix, const CString& skinFolder, LixScrollListSkin& skin)
{
    ReadInts(source, prefix, kListKeys, skin);
    ReadImages(source, prefix, kListImages, skinFolder, skin);
}

void PlaceScrollList(CLayerScrollV* bar, const LixScrollListSkin& skin, int height)
{
    CLayerElement* element = bar->GetElement();
    element->SetPos(skin.posX, skin.posY);
    element->Resize(skin.width, height);
}

void ApplyScrollListSkin(CLayerScrollV* bar, const LixScrollListSkin& l, int height, HWND owner)
{
    PlaceScrollList(bar, l, height);
    CLayerElement* element = bar->GetElement();
    bar->SetBackgroundImage(l.image, l.cutLeft, l.cutTop, l.cutRight, l.cutBottom);
    bar->SetActiveColor(l.activeAlpha, l.activeRed, l.activeGreen, l.activeBlue);
    bar->SetInactiveColor(l.inactiveAlpha, l.inactiveRed, l.inactiveGreen, l.inactiveBlue);
    bar->SetBorder(l.frmSize, l.frmAlpha, l.frmRed, l.frmGreen, l.frmBlue);
    bar->SetCursorImage(l.cursorImage, l.cursorWidth, l.cursorHeight, l.cursorCutLeft, l.cursorCutTop,
                        l.cursorCutRight, l.cursorCutBottom);
    bar->SetCursorMargins(l.cursorMarginLeft, l.cursorMarginTop, l.cursorMarginRight, l.cursorMarginBottom);
    bar->SetActiveLumPercent(l.activeLumPercent);
    bar->SetInactiveLumPercent(l.inactiveLumPercent);
    element->SetRightClickMessage(WM_RBUTTONDOWN);
    element->SetOwnerWindow(owner);
    element->SetEnterMessage(WMU_LIX_HOVER);
}
