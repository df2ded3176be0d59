#include "LixScrollListSkin.h"
#include "LayerScrollV.h"
#include "LixExports.h"
#include "LixSkinKeys.h"

namespace {

typedef LixScrollListSkin L;
const ImageKey<L> kListImages[] = { { "ImgFileName", &L::image }, { "CursorFileName", &L::cursorImage } };

} // namespace

void ReadScrollListSkin(CLixSkinSource& source, const char* prefix, const CString& skinFolder, LixScrollListSkin& skin,
                        const LixScrollListDefaults& defaults)
{
    const int other = defaults.others;
    const IntKey<L> keys[] = {
        { "PosX", defaults.posX, &L::posX }, { "PosY", defaults.posY, &L::posY },
        { "Width", defaults.width, &L::width },
        { "ImgCutLeft", other, &L::cutLeft }, { "ImgCutRight", other, &L::cutRight },
        { "ImgCutTop", other, &L::cutTop }, { "ImgCutBottom", other, &L::cutBottom },
        { "RectActiveAlpha", other, &L::activeAlpha }, { "RectActiveRed", other, &L::activeRed },
        { "RectActiveGreen", other, &L::activeGreen }, { "RectActiveBlue", other, &L::activeBlue },
        { "RectInactiveAlpha", other, &L::inactiveAlpha }, { "RectInactiveRed", other, &L::inactiveRed },
        { "RectInactiveGreen", other, &L::inactiveGreen }, { "RectInactiveBlue", other, &L::inactiveBlue },
        { "FrmSize", other, &L::frmSize }, { "FrmAlpha", other, &L::frmAlpha }, { "FrmRed", other, &L::frmRed },
        { "FrmGreen", other, &L::frmGreen }, { "FrmBlue", other, &L::frmBlue },
        { "LuminosityPercentActive", defaults.luminosity, &L::activeLumPercent },
        { "LuminosityPercentInactive", defaults.luminosity, &L::inactiveLumPercent },
        { "CursorWidth", other, &L::cursorWidth }, { "CursorHeight", other, &L::cursorHeight },
        { "CursorCutLeft", other, &L::cursorCutLeft }, { "CursorCutRight", other, &L::cursorCutRight },
        { "CursorCutTop", other, &L::cursorCutTop }, { "CursorCutBottom", other, &L::cursorCutBottom },
        { "CursorMarginLeft", other, &L::cursorMarginLeft }, { "CursorMarginRight", other, &L::cursorMarginRight },
        { "CursorMarginTop", other, &L::cursorMarginTop }, { "CursorMarginBottom", other, &L::cursorMarginBottom },
    };
    ReadInts(source, prefix, keys, skin);
    ReadImages(source, prefix, kListImages, skinFolder, skin);
}

void PlaceScrollList(CLayerScrollV* bar, const LixScrollListSkin& skin, int height)
{
    CLayerElement* element = bar->GetElement();
    element->SetPos(skin.posX, skin.posY);
    element->Resize(skin.width, height);
}

void DressScrollList(CLayerScrollV* bar, const LixScrollListSkin& l, const CLayerWiring& wiring, HWND owner)
{
    bar->SetBackgroundImage(l.image, l.cutLeft, l.cutTop, l.cutRight, l.cutBottom);
    bar->SetActiveColor(l.activeAlpha, l.activeRed, l.activeGreen, l.activeBlue);
    bar->SetInactiveColor(l.inactiveAlpha, l.inactiveRed, l.inactiveGreen, l.inactiveBlue);
    bar->SetBorder(l.frmSize, l.frmAlpha, l.frmRed, l.frmGreen, l.frmBlue);
    bar->SetCursorImage(l.cursorImage, l.cursorWidth, l.cursorHeight, l.cursorCutLeft, l.cursorCutTop,
                        l.cursorCutRight, l.cursorCutBottom);
    bar->SetCursorMargins(l.cursorMarginLeft, l.cursorMarginTop, l.cursorMarginRight, l.cursorMarginBottom);
    bar->SetActiveLumPercent(l.activeLumPercent);
    bar->SetInactiveLumPercent(l.inactiveLumPercent);
    CLayerElement* element = bar->GetElement();
    element->SetOwnerWindow(owner);
    wiring.ApplyTo(element);
}

CLayerWiring WidgetScrollListWiring() { return CLayerWiring().Enter(WMU_LIX_HOVER).RightClick(WM_RBUTTONDOWN); }

void ApplyScrollListSkin(CLayerScrollV* bar, const LixScrollListSkin& skin, int height, HWND owner,
                         const CLayerWiring& wiring)
{
    PlaceScrollList(bar, skin, height);
    DressScrollList(bar, skin, wiring, owner);
}
