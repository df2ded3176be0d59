#pragma once
// A skinned control that opens a target on a click: a file, folder, program or address.
// The target also decides the cursor and the hover underline; the text "NULL" counts as a
// target for the look but opens nothing.
#include "LayerPushControl.h"

class CLayerTargetControl : public CLayerPushControl
{
    DECLARE_DYNAMIC(CLayerTargetControl)
public:
    BOOL SetTarget(CString target);
    CString GetTarget() const { return m_target; }

    void ApplyHoverLook() override;

protected:
    CLayerTargetControl(CLayerSurface* surface, int x, int y, int width, int height,
                        BOOL keepBitmap, BOOL windowOnDemand = FALSE);

    void OpenTarget() override;
    BOOL ShowsHandCursor() const override { return !m_target.IsEmpty(); }
    BOOL HandCursorResult() const override { return FALSE; }

private:
    CString m_target;
};
