#pragma once
// The input side shared by the skinned button, icon and link: a flat button window that
// never paints itself, follows the pointer for a hover look, posts its owner's messages and
// commands on clicks, and takes the focus only when it has a tab stop.
#include "CButton.h"
#include "LayerControlCore.h"

class CLayerPushControl : public CButton, public CLayerControlCore
{
    DECLARE_DYNAMIC(CLayerPushControl)
public:
    BOOL SetRollLumPercent(int percent);

    HWND GetControlHwnd() const override { return GetSafeHwnd(); }
    BOOL CreateControlWindow(const RECT& rect, DWORD style) override;
    void DeleteControl() override { delete this; }

protected:
    CLayerPushControl(CLayerSurface* surface, int x, int y, int width, int height,
                      BOOL keepBitmap, BOOL windowOnDemand = FALSE);

    // What differs between the three controls.
    virtual void OpenTarget() {}
    virtual void PostRightClick() = 0;
    virtual BOOL ShowsHandCursor() const = 0;
    // What WM_SETCURSOR answers after setting the hand cursor.
    virtual BOOL HandCursorResult() const { return TRUE; }

    void ApplyHoverLuminosity();
    void ClickAction();

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnClicked();
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

protected:
    BOOL m_hovered = FALSE;
    int m_hoverLum = 100;
};
