#pragma once
// The element operations shared by every skinned control: painting its picture and placing
// its child window, parking, showing, tab stops, highlight and resizing. What differs from
// one control to another (the hover look, the bitmap an icon gives back, the deletion) is
// asked of the control through CLayerControlCore.
#include "LayerElement.h"

class CLayerControlCore;

class CLayerControlElement : public CLayerElement
{
public:
    explicit CLayerControlElement(CLayerControlCore& control);

    BOOL Paint(Gdiplus::Graphics* graphics) override;
    BOOL Move(int x, int y, BOOL redraw) override;
    BOOL Destroy() override;
    BOOL Show(BOOL show) override;
    BOOL Park() override;
    BOOL EnableTabStop() override;
    BOOL DisableTabStop() override;
    BOOL HighlightOn() override;
    BOOL HighlightOff() override;
    BOOL Resize(int width, int height) override;
    // The window is made where the element was last placed (where it sits when never
    // painted), shown as the element is, with its tab stop.
    BOOL MakeWindow() override;
    void RaiseWindow() override;

    // The control this element belongs to, for a widget that walks the surface's elements.
    CLayerControlCore& GetControl() const { return m_control; }

private:
    // Places the child window over the given rectangle of the surface's window. A window
    // already there keeps its place and stacking: repainting a control does not move it. A
    // window still to be made takes the place when made.
    void PlaceWindow(const Gdiplus::Rect& rect);
    void DrawPicture(Gdiplus::Graphics* graphics);

    CLayerControlCore& m_control;
    Gdiplus::Rect m_placed;
    BOOL m_everPlaced = FALSE;
};
