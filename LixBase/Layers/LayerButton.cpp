#include "LayerButton.h"
#include "LayerImage.h"

IMPLEMENT_DYNAMIC(CLayerButton, CLayerPushControl)

CLayerButton::CLayerButton(CLayerSurface* surface, int x, int y, int width, int height,
                           BOOL windowOnDemand)
    : CLayerPushControl(surface, x, y, width, height, TRUE, windowOnDemand)
{
}

BOOL CLayerButton::SetImageOnlyOnHover(BOOL onlyOnHover)
{
    m_imageOnlyOnHover = onlyOnHover;
    if (onlyOnHover)
        m_picture->SetImageVisible(FALSE);
    return TRUE;
}

BOOL CLayerButton::SetIconImage(HICON icon, int left, int top, int right, int bottom)
{
    const int zoom = m_picture->GetImageZoomPercent();
    m_picture->SetImageFromIcon(icon, left, top, right, bottom);
    if (zoom != 100)
        m_picture->SetImageZoomPercent(zoom);
    return TRUE;
}

void CLayerButton::ApplyHoverLook()
{
    ApplyHoverLuminosity();
    if (m_imageOnlyOnHover)
        m_picture->SetImageVisible(m_hovered);
}

void CLayerButton::PostRightClick()
{
    m_element.PostOwnerMessage(m_element.GetRightClickMessage());
    m_element.PostOwnerCommand(m_element.GetRightClickCommand());
}
