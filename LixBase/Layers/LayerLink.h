#pragma once
// The skinned link: a text or picture that opens its target on a click.
#include "LayerTargetControl.h"

class CLayerLink : public CLayerTargetControl
{
    DECLARE_DYNAMIC(CLayerLink)
public:
    CLayerLink(CLayerSurface* surface, int x, int y, int width, int height, BOOL windowOnDemand = FALSE);

protected:
    void PostRightClick() override;
};
