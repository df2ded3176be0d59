#pragma once
// CSkinMeasure: a skin number that measures (a size, a step of the grid, a margin, a cut of a
// picture), told by a word of its key: Width, Height, Size, Margin, Cut, Spacing, Length or
// Weight (InitialWidth, ContainerQuantizeHSize, BkgActiveMarginLeft, ObjectBkgImageCutTop).
// Within the coordinates of the system's windows a skin may still ask for a picture or a grid
// far larger than any screen, which takes seconds to draw, or for a negative size that grows
// whatever is measured from it past every screen: a measure is kept to what a screen can show.
#include "CString.h"

class CSkinMeasure
{
public:
    static BOOL IsMeasure(const CString& key);

    // The value as read, kept: a negative measure gives the key's fallback, one past `limit` is
    // `limit`; any other number stays as it is.
    static int Kept(const CString& key, int value, int fallback, int limit);

    // The longer side of the screens together: no measure needs more.
    static int ScreenLimit();
};
