#pragma once
// The object box's skin values: its vertical scroll bar and the look of every object (size,
// focus frame, background, icon, name). Read at every skin load, never written. A file value is
// the skin folder followed by the key's text, so a missing key names the folder itself and loads
// no image. The start menu reads its Start object's keys, the box its one background key.
#include "CString.h"
#include "LixScrollListSkin.h"

class CLixSkinSource;

struct ObjectBoxSkin
{
    // The scroll bar: the scroll-list keys under the prefix "Scroll".
    LixScrollListSkin scroll = {};

    // Every object.
    int objectWidth = 0, objectHeight = 0;
    int focusSize = 0, focusAlpha = 0, focusRed = 0, focusGreen = 0, focusBlue = 0;
    int rectAlpha = 0, rectRed = 0, rectGreen = 0, rectBlue = 0;
    int frmSize = 0, frmAlpha = 0, frmRed = 0, frmGreen = 0, frmBlue = 0;
    CString bkgStartImage;  // start menu: the Start object's background
    CString bkgOtherImage;  // start menu: every other object's background
    CString bkgImage;       // box: every object's background
    int bkgCutLeft = 0, bkgCutRight = 0, bkgCutTop = 0, bkgCutBottom = 0;
    int bkgAlphaPercent = 100, bkgLumPercent = 100;
    CString unknownIcon;
    int iconRollLumPercent = 100;
    int iconMarginTop = 0, iconMarginBottom = 0, iconMarginRight = 0, iconMarginLeft = 0;
    CString textFont = "Arial";
    int textSize = 10, textType = 0, textHAlign = 0, textVAlign = 0;
    int textAlpha = 255, textRed = 0, textGreen = 0, textBlue = 0;
    int textShadowed = 1;
    int textDoubledAlpha = 0, textDoubledRed = 0, textDoubledGreen = 0, textDoubledBlue = 0;
    int textMarginTop = 0, textMarginBottom = 0, textMarginRight = 0, textMarginLeft = 0;
    CString startIcon;  // start menu: the Start object's image

    // The shell browser's skin files: the folder popup, the change-icon chooser, and the start
    // menu's Start popup.
    CString browserSkin;
    CString chooserSkin;
    CString startBrowserSkin;

    void Load(CLixSkinSource& source, const CString& skinFolder, bool startMenu);
};
