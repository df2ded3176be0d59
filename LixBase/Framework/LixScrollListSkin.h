#pragma once
// The vertical scroll bar of a scrolling list as a skin describes it, under a prefix of the
// reader's choosing: <prefix>PosX, PosY, Width, the track (ImgFileName, ImgCut*, RectActive*,
// RectInactive*, Frm*, LuminosityPercentActive and Inactive) and the slider (CursorFileName,
// CursorWidth and Height, CursorCut*, CursorMargin*). The widgets' lists and the shell browser
// read and dress their bars here.
#include <windows.h>
#include "CString.h"
#include "LayerWiring.h"

class CLayerScrollV;
class CLixSkinSource;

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

// What an integer key the skin lacks reads as. A widget's bar takes 0, at full luminosity; the
// shell browser's has defaults of its own.
struct LixScrollListDefaults
{
    int posX, posY, width;
    int luminosity;  // LuminosityPercentActive and Inactive
    int others;      // every other integer key
};
constexpr LixScrollListDefaults kWidgetScrollListDefaults = { 0, 0, 0, 100, 0 };

// The image keys name a file of the skin folder (missing: the folder itself, no picture).
void ReadScrollListSkin(CLixSkinSource& source, const char* prefix, const CString& skinFolder, LixScrollListSkin& skin,
                        const LixScrollListDefaults& defaults = kWidgetScrollListDefaults);

// Places the bar at its position, as high as the list.
void PlaceScrollList(CLayerScrollV* bar, const LixScrollListSkin& skin, int height);

// Styles the bar (track, slider, colours, border, luminosities) and wires it whole: its messages
// go to the owner window.
void DressScrollList(CLayerScrollV* bar, const LixScrollListSkin& skin, const CLayerWiring& wiring, HWND owner);

// A widget's list bar: a right click on it opens the widget's menu, entering it unrolls a rolled tab.
CLayerWiring WidgetScrollListWiring();

// A widget's list bar placed as high as the list and dressed, wired as WidgetScrollListWiring
// unless the widget says otherwise.
void ApplyScrollListSkin(CLayerScrollV* bar, const LixScrollListSkin& skin, int height, HWND owner,
                         const CLayerWiring& wiring = WidgetScrollListWiring());
