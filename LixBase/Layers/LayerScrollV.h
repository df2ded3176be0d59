#pragma once
// The skinned vertical scroll bar of a scrolling list. The track is the picture's background
// colour and image, the thumb its slider cursor image. The surface keeps the bar in step with
// its vertical offset; dragging the thumb or turning the wheel moves the surface. The
// position is a percent, 0 at the top of the content and 100 at the bottom.
#include "CButton.h"
#include "LayerControlCore.h"

class CLayerScrollV : public CButton, public CLayerControlCore
{
    DECLARE_DYNAMIC(CLayerScrollV)
public:
    CLayerScrollV(CLayerSurface* surface, int x, int y, int width, int height);

    BOOL SetPos(float percent);
    float GetPos() const { return m_position; }
    BOOL SetCursorVisible(BOOL visible);
    BOOL SetCursorImage(CString path, int width, int height, int cutLeft, int cutTop,
                        int cutRight, int cutBottom);
    BOOL SetCursorMargins(int left, int top, int right, int bottom);
    BOOL SetInactiveColor(int alpha, int red, int green, int blue);
    BOOL SetActiveColor(int alpha, int red, int green, int blue);
    BOOL SetInactiveLumPercent(int percent);
    BOOL SetActiveLumPercent(int percent);
    BOOL IsDragging() const { return m_dragging; }

    HWND GetControlHwnd() const override { return GetSafeHwnd(); }
    void DeleteControl() override { delete this; }
    void ApplyHoverLook() override;

    // The wheel handler; widgets call it directly to forward a wheel turn to the bar.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    struct Color
    {
        int alpha, red, green, blue;
    };

    BOOL IsScrollable() const;
    BOOL IsParentActive() const;
    void DragTo(int y);
    void MoveTo(float position);
    void ApplyTrackLook(const Color& color, int lumPercent);

    BOOL m_hovered = FALSE;
    BOOL m_entered = FALSE;
    BOOL m_focused = FALSE;
    BOOL m_dragging = FALSE;
    int m_lastX = 0;
    int m_lastY = 0;
    float m_position = 0.0f;
    int m_wheelStep = 50;
    int m_cursorHeight = 0;
    int m_cursorWidth = 0;
    int m_marginTop = 0;
    int m_marginBottom = 0;
    int m_marginLeft = 0;
    int m_marginRight = 0;
    Color m_inactive = {100, 255, 255, 255};
    Color m_active = {255, 255, 255, 255};
    int m_inactiveLum = 100;
    int m_activeLum = 60;
};
