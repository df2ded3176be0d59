#pragma once
// The skinned static: backgrounds, titles, pictures and labels. Without SS_NOTIFY its window
// is transparent to the mouse, so clicks reach the widget window beneath (dragging a widget by
// its background works).
#include "CStatic.h"
#include "LayerControlCore.h"

class CLayerStatic : public CStatic, public CLayerControlCore
{
    DECLARE_DYNAMIC(CLayerStatic)
public:
    // With windowOnDemand, the window waits for the surface's MakeControlWindows.
    CLayerStatic(CLayerSurface* surface, int x, int y, int width, int height,
                 BOOL windowOnDemand = FALSE);

    // Turns the picture's foreground image clockwise about its centre; the caller invalidates.
    BOOL SetAngle(int degrees);

    HWND GetControlHwnd() const override { return GetSafeHwnd(); }
    BOOL CreateControlWindow(const RECT& rect, DWORD style) override;
    void DeleteControl() override { delete this; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
