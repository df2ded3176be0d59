#pragma once
// The look of the shell browser: every value of the section "OrlimbSkin" of the skin file the
// opening widget names, grouped by the layer it styles. Missing keys keep their defaults.
#include "CString.h"
#include "LixScrollListSkin.h"
#include "LixToolTipSkin.h"

class CLixSkinSource;

// A skinned text: font, size, alignment, colour, shadow and outline.
struct ShellTextLook
{
    CString font;
    int size, type, vPos, hPos, direction;
    int alpha, red, green, blue;
    int shadowed;
    int doubledAlpha, doubledRed, doubledGreen, doubledBlue;
};

// A layer's backdrop: an image with its cut margins, a colour and a border.
struct ShellBoxLook
{
    CString image;
    int cutLeft, cutRight, cutTop, cutBottom;
    int rectAlpha, rectRed, rectGreen, rectBlue;
    int frmSize, frmAlpha, frmRed, frmGreen, frmBlue;
};

// A header or a button: a fixed layer with a backdrop and a text.
struct ShellHeaderLook
{
    int posX, posY, width, height;
    ShellBoxLook box;
    ShellTextLook text;
};

struct ShellWindowLook
{
    int width, height;
    int containerPosX, containerPosY, containerWidth, containerHeight;
    int showDate, showInfo, showType, showToolTip;
    LixToolTipSkin toolTip;
};

// The scroll-list keys under the prefix "Scroll", with the bar's height and an alpha of its own.
struct ShellScrollLook : LixScrollListSkin
{
    int height;
    int imgAlphaPercent;  // read, not used by any layer
};

struct ShellBackgroundLook
{
    ShellBoxLook box;
    int imgAlphaPercent, imgLumPercent;  // read, not used by any layer
    ShellTextLook text;
};

struct ShellRowLook
{
    int height, spacing;
    int focusSize, focusAlpha, focusRed, focusGreen, focusBlue;
    ShellBoxLook box;
    ShellTextLook text;
};

class CShellBrowserSkin
{
public:
    CShellBrowserSkin();

    // Reads every key; file-name keys are taken relative to `skinFolder`.
    void Load(CLixSkinSource& source, const CString& skinFolder);

    // The folder of a skin file: its path up to and including the last backslash.
    static CString FolderOf(const CString& skinFile);

    ShellWindowLook window;
    ShellScrollLook scroll;
    ShellBackgroundLook background;
    ShellHeaderLook parent, folder, ok, cancel;
    ShellRowLook row;
};
