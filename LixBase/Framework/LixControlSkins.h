#pragma once
// Skin families that several widget kinds share, each read through tables under a prefix of the
// kind's choosing: the look of a skinned control (background colour, border, background image)
// and the vertical scroll bar of a scrolling list.
#include <windows.h>
#include "CString.h"

class CLayerControlCore;
class CLayerScrollV;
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

// <prefix>PosX, PosY, Width, the track (ImgFileName, ImgCut*, RectActive*, RectInactive*, Frm*,
// LuminosityPercentActive and Inactive) and the slider (CursorFileName, CursorWidth and Height,
// CursorCut*, CursorMargin*).
struct LixScrollListSkin
{
    int posX, posY, width;
    CString image;
    int cutLeft, cutRight, cutTop, cutBottom;
    int activeAlpha, activeRed, activeGreen, activeBlue;
    int inactiveAlpha, inactiveRed, inactiveGreen, inactiveBlue;
    int frmSize, frmAlpha, frmRed, frmGreen, frmBlue;
    int activeLumPercent, inactiveLumPercent;
    CString cursorImage;
    int cursorWidth, cursorHeight;
    int cursorCutLeft, cursorCutRight, cursorCutTop, cursorCutBottom;
    int cursorMarginLeft, cursorMarginRight, cursorMarginTop, cursorMarginBottom;
};

void ReadScrollListSkin(CLixSkinSource& source, const char* prefix, const CString& skinFolder, LixScrollListSkin& skin);
// Places the bar at its position, as high as the list.
void PlaceScrollList(CLayerScrollV* bar, const LixScrollListSkin& skin, int height);
// Places and styles the bar, and sends its right clicks and its entering to the owner window.
void ApplyScrollListSkin(CLayerScrollV* bar, const LixScrollListSkin& skin, int height, HWND owner);
