#include "LixControlLook.h"
#include "LayerControlCore.h"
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
