#pragma once
// Where a widget's small dialogs open: beside the widget that asked, inside the work area of the
// widget's monitor, so that the dialog appears where the user looks and never off the screen.
#include <windows.h>

class CLixDialogPlacement
{
public:
    // The top-left corner of a dialog of the given size beside the widget: below it, else above
    // it, else to its right, else to its left, the first side with room in the work area; along
    // that side the dialog is moved as little as needed to lie inside the work area. Without room
    // on any side it goes below the widget, pushed into the work area.
    static POINT Beside(const RECT& widget, SIZE dialog, const RECT& workArea);

    // The top-left corner of a window of the given size in the middle of the work area; one larger
    // than the work area starts at its top-left corner.
    static POINT Centred(SIZE window, const RECT& workArea);

    // The work area of the monitor that shows the most of the window (the nearest one).
    static RECT WorkAreaOf(HWND window);
};
