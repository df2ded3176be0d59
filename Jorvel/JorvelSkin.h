#pragma once
// The note's own skin keys: the look of its text field and of its link. Each key has the
// default a skin without it gets; an empty file name leaves the skin folder, which loads no image.
#include "CString.h"

class CLixSkinSource;

struct JorvelColor
{
    int alpha = 0, red = 0, green = 0, blue = 0;
};

struct JorvelImage
{
    CString path;  // skin folder + file name
    int cutLeft = 0, cutRight = 0, cutTop = 0, cutBottom = 0;
    int alphaPercent = 100, lumPercent = 100;
};

struct JorvelSkin
{
    JorvelImage editBackground;
    JorvelColor editInactive, editActive;
    int focusSize = 0;
    JorvelColor focus;
    CString editFont = "Arial";
    int editSize = 10;
    JorvelColor editColor;
    int editShadowed = 1;
    JorvelColor editDoubled;
    JorvelColor scrollColor;
    int scrollSizeHorizontal = 10, scrollSizeVertical = 10;
    int marginTop = 0, marginBottom = 0, marginLeft = 0, marginRight = 0;

    int linkPosX = 0, linkPosY = 0, linkWidth = 0, linkHeight = 0;
    int linkRightDock = 0, linkBottomDock = 0;
    JorvelImage linkBackground;
    CString linkUnknownImage;
    CString linkFont = "Arial";
    int linkSize = 10, linkType = 0;
    JorvelColor linkColor;
    int linkShadowed = 1;
    JorvelColor linkDoubled;

    void Load(CLixSkinSource& source, const CString& skinFolder);
};
