#include "LayerTargetControl.h"
#include <shellapi.h>
#include "LayerImage.h"

IMPLEMENT_DYNAMIC(CLayerTargetControl, CLayerPushControl)

CLayerTargetControl::CLayerTargetControl(CLayerSurface* surface, int x, int y, int width,
                                         int height, BOOL keepBitmap, BOOL windowOnDemand)
    : CLayerPushControl(surface, x, y, width, height, keepBitmap, windowOnDemand)
{
}

BOOL CLayerTargetControl::SetTarget(CString target)
{
    m_target = target;
    return TRUE;
}

void CLayerTargetControl::ApplyHoverLook()
{
    ApplyHoverLuminosity();
    if (!m_target.IsEmpty())
        m_picture->SetTextUnderline(m_hovered);
}

void CLayerTargetControl::OpenTarget()
{
    if (m_target.IsEmpty() || m_target == "NULL")
        return;
    ::ShellExecuteA(nullptr, "open", m_target, nullptr, nullptr, SW_SHOWNORMAL);
}
