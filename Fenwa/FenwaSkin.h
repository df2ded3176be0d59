#pragma once
// The icon widget's skin: the icon layer reads the keys that begin with "Image", the label layer
// those that begin with "Link"; file keys are kept as full paths in the skin folder.
#include "CString.h"
#include "LixSkinSource.h"

struct FenwaLayerSkin
{
    int posX = 0, posY = 0, width = 0, height = 0;
    CString bkgImage;
    int bkgCutLeft = 0, bkgCutRight = 0, bkgCutTop = 0, bkgCutBottom = 0;
    int bkgAlphaPercent = 100, bkgLumPercent = 100;
    int marginTop = 0, marginBottom = 0, marginRight = 0, marginLeft = 0;
    CString font;
    int size = 10, type = 0, hAlign = 0, vAlign = 0;
    int alpha = 255, red = 0, green = 0, blue = 0;
    int shadowed = 1;
    int doubledAlpha = 0, doubledRed = 0, doubledGreen = 0, doubledBlue = 0;
};

struct FenwaSkin
{
    FenwaLayerSkin image;
    FenwaLayerSkin link;
    CString imageBkgNotSet;
    CString imageUnknown;
    int focusSize = 0, focusAlpha = 0, focusRed = 0, focusGreen = 0, focusBlue = 0;
    CString orlimbSkinFile;
    CString orlimbSkinLoadFile;

    void Read(CLixSkinSource& source, const CString& skinFolder);
};
