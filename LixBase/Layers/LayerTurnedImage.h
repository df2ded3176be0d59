#pragma once
// Turned pictures shared between layers: every layer that shows the same decoded picture in the
// same box, at the same angle and tone, draws one turned bitmap. The clocks of one skin then turn
// a hand once between them when it moves, not once each, and a layer redrawn at an unchanged
// angle turns nothing. A turned bitmap lives while a layer holds it, like the decoded pictures
// it is made from.
#include <windows.h>
#include <gdiplus.h>
#include <functional>
#include <memory>

struct TurnedImageKey
{
    int width, height;  // the turned bitmap, the size of the layer
    Gdiplus::RectF box; // where the picture stands before it turns about the box's centre
    int angle;
    double alphaFactor, lumScale, lumAdd;

    bool operator==(const TurnedImageKey& other) const;
};

// The picture turned as the key says: a living one when another layer holds it, else a new
// transparent bitmap that draw fills. NULL when no bitmap can be made.
std::shared_ptr<Gdiplus::Bitmap> TurnedImage(const std::shared_ptr<Gdiplus::Bitmap>& source,
                                             const TurnedImageKey& key,
                                             const std::function<void(Gdiplus::Graphics&)>& draw);

// How many turned bitmaps have been drawn in this module (for tests and diagnostics).
int TurnedImageDrawCount();
