#pragma once
// A TIFF's pages, strips and tiles weighed against a picture limit before it is decoded: the
// first directory gives the size a reader of headers sees, but the decoder reads every directory
// as it loads the file, and reads and expands every strip or tile of the page it decodes, each
// into a buffer of its whole size.
#include <windows.h>
#include "PictureHeader.h"
#include "PictureWindow.h"

namespace TiffPages {

// Whether the directories from the one at `at` on (in the file's byte order) describe pages each
// within the limit, whole tiles counted, whose strips or tiles the decoder can find and hold no
// more data than their pixels need, compressed in a way the decoder reads within that. A page
// compressed otherwise (as a JPEG, whose scans are not weighed here), or pages in a loop, are
// refused.
BOOL AreWithin(CPictureWindow& window, unsigned long long at, BOOL bigEndian, const PictureLimit& limit);

} // namespace TiffPages
