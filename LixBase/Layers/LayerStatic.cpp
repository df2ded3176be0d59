#include "LayerStatic.h"
#include "LayerImage.h"
#include "LayerSurface.h"

IMPLEMENT_DYNAMIC(CLayerStatic, CStatic)

BEGIN_MESSAGE_MAP(CLayerStatic, CStatic)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CLayerStatic::CLayerStatic(CLayerSurface* surface, int x, int y, int width, int height,
                           BOOL windowOnDemand)
    : CLayerControlCore(surface, x, y, width, height, TRUE, windowOnDemand)
{
    m_element.Register();
    CreateWindowUnlessOnDemand();
}

BOOL CLayerStatic::CreateControlWindow(const RECT& rect, DWORD style)
{
    return Create("CStatic", WS_CHILD | SS_BLACKFRAME | style, rect,
                  m_element.GetSurface()->GetOwner(), 0);
}

BOOL CLayerStatic::OnEraseBkgnd(CDC* pDC)
{
    return TRUE;
}

void CLayerStatic::OnPaint()
{
    ValidateWithoutDrawing(m_hWnd);
}

BOOL CLayerStatic::SetAngle(int degrees) { return m_picture->SetAngle(degrees); }
