#pragma once
// What the tests of a format's extractor share: the picture it makes of a file's bytes, and that
// picture decoded by GDI+ from memory as the original's first image.
#include <windows.h>
#include <vector>
#include "PictureBytes.h"
#include "PictureHeader.h"

namespace PictureBytes {

// What an extractor made of `file` under `limit`: whether it took it, and the file it gives.
struct Extracted
{
    BOOL taken;
    Bytes drawn;
};
typedef BOOL (*Extractor)(std::vector<BYTE>* bytes, const PictureLimit& limit);
Extracted Extract(Extractor extractor, const Bytes& file, const PictureLimit& limit = kSkinPictureLimit);

// That `file` is taken, and its drawn file decodes as one image of the same pixels as the first
// one of `sameAs` (the file itself when it decodes).
void ExpectDrawnAsFirstImage(Extractor extractor, const Bytes& file, const Bytes& sameAs);
inline void ExpectDrawnAsFirstImage(Extractor extractor, const Bytes& file) { ExpectDrawnAsFirstImage(extractor, file, file); }

} // namespace PictureBytes
