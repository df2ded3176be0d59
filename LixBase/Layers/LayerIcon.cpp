#include "LayerIcon.h"
#include "LayerImage.h"

IMPLEMENT_DYNAMIC(CLayerIcon, CLayerTargetControl)

CLayerIcon::CLayerIcon(CLayerSurface* surface, int x, int y, int width, int height, BOOL windowOnDemand)
    : CLayerTargetControl(surface, x, y, width, height, FALSE, windowOnDemand)
{
    // It gets a place and a bitmap only when first painted inside its container.
    m_element.Park();
}

void CLayerIcon::ReleaseHiddenBitmap()
{
    m_picture->ReleaseBitmap();
}

void CLayerIcon::PostRightClick()
{
    m_element.PostOwnerMessage(m_element.GetRightClickMessage());
}
