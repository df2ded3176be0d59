#pragma once
// The skin values of the tray-mirror widget: its icon buttons, its icon list and its clock.
#include "CString.h"
#include "LixScrollListSkin.h"

struct HalvetIconSkin
{
    int width, height;
    int focusSize, focusAlpha, focusRed, focusGreen, focusBlue;
    int rollAlphaPercent;
    CString bkgImage;  // full paths: skin folder + value
    int bkgCutLeft, bkgCutRight, bkgCutTop, bkgCutBottom;
    int bkgAlphaPercent;
    int rectAlpha, rectRed, rectGreen, rectBlue;
    int frmSize, frmAlpha, frmRed, frmGreen, frmBlue;
    int marginTop, marginBottom, marginLeft, marginRight;
    CString unknownImage;
};

// The icon list: the framework's scroll-list family under the prefix "Scroll".
typedef LixScrollListSkin HalvetListSkin;

struct HalvetClockSkin
{
    int posX, posY, width, height;
    int rightDock, bottomDock;
    int rectAlpha, rectRed, rectGreen, rectBlue;
    int frmSize, frmAlpha, frmRed, frmGreen, frmBlue;
    CString bkgImage;
    int bkgCutLeft, bkgCutRight, bkgCutTop, bkgCutBottom;
    int bkgAlphaPercent, bkgLumPercent;
    CString font;
    int textSize, textType, textHAlign, textVAlign;
    int textAlpha, textRed, textGreen, textBlue;
    int textShadowed;
    int doubledAlpha, doubledRed, doubledGreen, doubledBlue;
    int marginTop, marginBottom, marginRight, marginLeft;
};

class CLixSkinSource;

void ReadHalvetSkin(CLixSkinSource& source, const CString& skinFolder, HalvetIconSkin& icon,
                    HalvetListSkin& list, HalvetClockSkin& clock);
