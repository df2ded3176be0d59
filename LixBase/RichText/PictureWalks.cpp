#include "PictureWalks.h"
#include <algorithm>
#include <cstring>
#include "GifFrames.h"
#include "JpegScans.h"
#include "PictureWindow.h"
#include "TiffPages.h"

namespace {

unsigned Little16(const BYTE* p) { return p[0] | (p[1] << 8); }
DWORD Little32(const BYTE* p) { return Little16(p) | (static_cast<DWORD>(Little16(p + 2)) << 16); }
DWORD Big32(const BYTE* p) { return (static_cast<DWORD>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// A window over the file's bytes in memory.
CPictureWindow WindowOn(const BYTE* file, size_t size)
{
    return CPictureWindow([file, size](unsigned long long offset, BYTE* buffer, DWORD count) {
        if (offset >= size) return DWORD(0);
        const DWORD copied = static_cast<DWORD>(std::min<unsigned long long>(count, size - offset));
        memcpy(buffer, file + offset, copied);
        return copied;
    });
}

// The whole file, when the walk takes it.
BOOL Whole(BOOL walked, const BYTE* file, size_t size, std::vector<BYTE>* drawn)
{
    if (walked) drawn->assign(file, file + size);
    return walked;
}

} // namespace

namespace PictureWalks {

// The blocks begin after the screen and its colour table.
BOOL Gif(const BYTE* file, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn)
{
    if (size < 13) return FALSE;
    const unsigned long long firstBlock = 13 + ((file[10] & 0x80) ? 3ull << ((file[10] & 7) + 1) : 0);
    CPictureWindow window = WindowOn(file, size);
    return Whole(GifFrames::AreWithin(window, firstBlock, limit), file, size, drawn);
}

// The first directory's offset follows the byte order's mark.
BOOL Tiff(const BYTE* file, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn)
{
    if (size < 8) return FALSE;
    const BOOL bigEndian = file[0] == 'M';
    CPictureWindow window = WindowOn(file, size);
    return Whole(TiffPages::AreWithin(window, bigEndian ? Big32(file + 4) : Little32(file + 4), bigEndian, limit), file,
                 size, drawn);
}

BOOL Jpeg(const BYTE* file, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn)
{
    CPictureWindow window = WindowOn(file, size);
    return Whole(JpegScans::AreWithin(window, limit), file, size, drawn);
}

} // namespace PictureWalks
