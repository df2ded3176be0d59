#include "LayerPushControl.h"
#include <algorithm>
#include "LayerImage.h"
#include "LayerSurface.h"

IMPLEMENT_DYNAMIC(CLayerPushControl, CButton)

BEGIN_MESSAGE_MAP(CLayerPushControl, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CLayerPushControl::CLayerPushControl(CLayerSurface* surface, int x, int y, int width,
                                     int height, BOOL keepBitmap, BOOL windowOnDemand)
    : CLayerControlCore(surface, x, y, width, height, keepBitmap, windowOnDemand)
{
    m_element.Register();
    CreateWindowUnlessOnDemand();
}

BOOL CLayerPushControl::CreateControlWindow(const RECT& rect, DWORD style)
{
    return Create("CButton", WS_CHILD | BS_FLAT | style, rect, m_element.GetSurface()->GetOwner(),
                  0);
}

BOOL CLayerPushControl::SetRollLumPercent(int percent)
{
    m_hoverLum = std::min(std::max(percent, 0), 200);
    return TRUE;
}

// Set only when it changes: a luminosity of 100 set again would mark the picture for a new
// rendering at every paint, and a row's rendering costs milliseconds.
void CLayerPushControl::ApplyHoverLuminosity()
{
    const int wanted = m_hovered ? m_hoverLum : 100;
    if (m_hoverLum != 100 && !m_picture->HasImageLumPercent(wanted))
        m_picture->SetImageLumPercent(wanted);
}

void CLayerPushControl::ClickAction()
{
    OpenTarget();
    m_element.PostOwnerCommand(m_element.GetClickCommand());
    m_element.PostOwnerClick();
}

void CLayerPushControl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!EchoPointerMove(point))
        return;
    if (!m_hovered) {
        m_hovered = TRUE;
        m_element.Invalidate();
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        ::TrackMouseEvent(&track);
    }
}

void CLayerPushControl::OnMouseLeave()
{
    m_hovered = FALSE;
    m_element.Invalidate();
    ForgetPointerEntered();
}

void CLayerPushControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A focusable control clicks on release (BN_CLICKED); the others at once.
    if (m_element.HasTabStop())
        CButton::OnLButtonDown(nFlags, point);
    else
        ClickAction();
}

void CLayerPushControl::OnClicked()
{
    ClickAction();
}

void CLayerPushControl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    m_element.PostOwnerMessage(m_element.GetDblClickMessage());
    if (m_element.HasTabStop())
        CButton::OnLButtonDblClk(nFlags, point);
}

void CLayerPushControl::OnRButtonDown(UINT nFlags, CPoint point)
{
    PostRightClick();
    if (m_element.HasTabStop()) {
        CButton::OnRButtonDown(nFlags, point);
        SetFocus();
    }
}

BOOL CLayerPushControl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (!ShowsHandCursor())
        return CButton::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    return HandCursorResult();
}

void CLayerPushControl::OnSetFocus(CWnd* pOldWnd)
{
    if (m_element.HasTabStop() && IsTopLevelActive(m_hWnd)) {
        m_picture->ShowFocusFrame(TRUE);
        m_element.ScrollIntoView(&m_element);
        m_element.Invalidate();
    } else if (pOldWnd && pOldWnd->GetSafeHwnd()) {
        // A control without a tab stop never keeps the focus.
        ::SetFocus(pOldWnd->GetSafeHwnd());
    }
}

void CLayerPushControl::OnKillFocus(CWnd* pNewWnd)
{
    if (m_element.HasTabStop()) {
        m_picture->ShowFocusFrame(FALSE);
        m_element.Invalidate();
    }
}

BOOL CLayerPushControl::OnEraseBkgnd(CDC* pDC)
{
    return TRUE;
}

void CLayerPushControl::OnPaint()
{
    ValidateWithoutDrawing(m_hWnd);
}
