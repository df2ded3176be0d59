#pragma once
// The skinned icon: a row of a scrolling list or a shortcut. Its picture keeps no bitmap
// while the icon is hidden or scrolled out of view, so long lists stay light.
#include "LayerTargetControl.h"

class CLayerIcon : public CLayerTargetControl
{
    DECLARE_DYNAMIC(CLayerIcon)
public:
    // windowOnDemand: the icon's window is made when its element's MakeWindow asks for it (the
    // rows of a long list, made when first shown), else at once.
    CLayerIcon(CLayerSurface* surface, int x, int y, int width, int height, BOOL windowOnDemand = FALSE);

    void ReleaseHiddenBitmap() override;

protected:
    void PostRightClick() override;
};
