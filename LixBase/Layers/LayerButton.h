#pragma once
// The skinned push button: chrome buttons and the buttons of every widget kind.
#include "LayerPushControl.h"

class CLayerButton : public CLayerPushControl
{
    DECLARE_DYNAMIC(CLayerButton)
public:
    // With windowOnDemand, the window waits for the surface's MakeControlWindows.
    CLayerButton(CLayerSurface* surface, int x, int y, int width, int height,
                 BOOL windowOnDemand = FALSE);

    // The foreground image shows only while the pointer is over the button.
    BOOL SetImageOnlyOnHover(BOOL onlyOnHover);
    // The foreground image from an icon (which stays the caller's), at the button's zoom.
    BOOL SetIconImage(HICON icon, int left, int top, int right, int bottom);

    void ApplyHoverLook() override;

protected:
    void PostRightClick() override;
    BOOL ShowsHandCursor() const override { return TRUE; }

private:
    BOOL m_imageOnlyOnHover = FALSE;
};
