#include "LayerLink.h"

IMPLEMENT_DYNAMIC(CLayerLink, CLayerTargetControl)

CLayerLink::CLayerLink(CLayerSurface* surface, int x, int y, int width, int height, BOOL windowOnDemand)
    : CLayerTargetControl(surface, x, y, width, height, TRUE, windowOnDemand)
{
}

void CLayerLink::PostRightClick()
{
    m_element.PostOwnerCommand(m_element.GetRightClickCommand());
    m_element.PostOwnerMessage(m_element.GetRightClickMessage());
}
