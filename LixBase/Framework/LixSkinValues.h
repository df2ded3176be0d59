#pragma once
// The framework's skin values of one widget: window limits, container and grid, tooltip,
// tab, resize grip, about box, the two backgrounds and the seven chrome buttons.
#include "CString.h"
#include "LixSkinSource.h"
#include "LixToolTipSkin.h"

struct LixBackgroundSkin
{
    int marginLeft, marginRight, marginTop, marginBottom;
    CString image;  // full path: skin folder + value
    int cutLeft, cutRight, cutTop, cutBottom;
    int imgAlphaPercent, imgLumPercent;
    int rectAlpha, rectRed, rectGreen, rectBlue;
    int frmSize, frmAlpha, frmRed, frmGreen, frmBlue;
};

struct LixButtonSkin
{
    int posX, posY, width, height;
    int rightDock, bottomDock;
    CString imageU;  // the one image of a one-image button
    CString imageC;  // image while the button's state is on
    int imgOnlyRoll, imgLumPercent;
};

struct LixTabSkin
{
    int length, weight;
    CString background;
    int cutLeft, cutTop, cutRight, cutBottom;
    int offset, margin;
    CString icon;  // empty: no icon on the tab
    CString font;
    int size, type;
    int alpha, red, green, blue;
    int outlineAlpha, outlineRed, outlineGreen, outlineBlue;
    int shadowed;
};

struct LixAboutSkin
{
    int width, height;
    CString background;
    int cutTop, cutBottom, cutLeft, cutRight;
    CString text;  // the five translated HTML pieces joined
    int marginTop, marginBottom, marginLeft, marginRight;
    int hPosition, vPosition;
};

enum LixBackground { kBkgInactive, kBkgActive, kBackgroundCount };
enum LixChromeButton { kBtnIcon, kBtnLock, kBtnTab, kBtnTopMost, kBtnDelete, kBtnHide, kBtnAlarm, kButtonCount };

struct LixSkinValues
{
    int autoHide;
    int initialWidth, initialHeight;
    int minimumWidth, minimumHeight, maximumWidth, maximumHeight;
    int containerX, containerY, containerWidth, containerHeight;
    int quantizeHMargin, quantizeVMargin, quantizeHSize, quantizeVSize;
    LixToolTipSkin toolTip;
    LixTabSkin tab;
    int resizeMarginRight, resizeMarginBottom, resizeWidth, resizeHeight;
    CString resizeImage;
    LixAboutSkin about;
    LixBackgroundSkin backgrounds[kBackgroundCount];
    LixButtonSkin buttons[kButtonCount];
    CString iconFile;  // the Icon button's image: the widget's icon

    LixSkinValues();

    // Reads every framework key. skinFolder ends with a backslash; libraryIcon is the
    // library's own <Name>.png; the maxima default to and are clamped by the screen size.
    void Load(CLixSkinSource& source, const CString& skinFolder, const CString& libraryName,
              const CString& libraryIcon, int screenWidth, int screenHeight);

    static const char* ButtonPrefix(LixChromeButton button);
    static bool IsTwoStateButton(LixChromeButton button);

private:
    void ClampLimits(int screenWidth, int screenHeight);
};
