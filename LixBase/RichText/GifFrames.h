#pragma once
// A GIF's frames weighed against a picture limit before it is decoded. The decoder reads every
// frame of the file as it loads it, not only the first one its header shows: under Wine a GIF
// whose screen and first frame are 16 x 16, followed by 60 frames of 4000 x 4000, held the
// loading thread 6.2 s.
#include <windows.h>
#include "PictureHeader.h"
#include "PictureWindow.h"

namespace GifFrames {

// Whether the blocks from `at` (the first after the screen's colour table) to the trailer hold
// frames within the limit, each within its sides and all of their pixels together within its
// pixels, and no more data and blocks than such frames need.
BOOL AreWithin(CPictureWindow& window, unsigned long long at, const PictureLimit& limit);

} // namespace GifFrames
