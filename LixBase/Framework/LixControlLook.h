#pragma once
// The look of a skinned control (background colour, border, background image) that several
// widget kinds share, read through tables under a prefix of the kind's choosing.
#include "CString.h"

class CLayerControlCore;
class CLixSkinSource;

// <prefix>RectAlpha/Red/Green/Blue, <prefix>FrmSize/Alpha/Red/Green/Blue,
// <prefix>BkgImageFileName with its Cut keys, <prefix>BkgImageAlphaPercent and LumPercent.
struct LixControlLook
{
    int rectAlpha, rectRed, rectGreen, rectBlue;
    int frmSize, frmAlpha, frmRed, frmGreen, frmBlue;
    CString bkgImage;  // full path: skin folder + value
    int cutLeft, cutRight, cutTop, cutBottom;
    int bkgAlphaPercent, bkgLumPercent;
};

void ReadControlLook(CLixSkinSource& source, const char* prefix, const CString& skinFolder, LixControlLook& look);
// Sets the look on the control's picture; the caller invalidates the element.
void ApplyControlLook(CLayerControlCore* control, const LixControlLook& look);
