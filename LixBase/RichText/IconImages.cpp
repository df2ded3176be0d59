#include "IconImages.h"
#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include "BitmapBits.h"
#include "PngChunks.h"

namespace {

// The file's header (reserved, type, count), then an entry of 16 bytes an image: its width and
// height (0 for 256), colours, reserved, planes, bits a pixel, its size and its offset. An icon
// group, as the system looks icons up in, has entries of 14 bytes, an id in place of the offset.
const size_t kHeaderSize = 6, kEntrySize = 16, kGroupEntrySize = 14;
const BYTE kPngSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };

unsigned Little16(const BYTE* p) { return p[0] | (p[1] << 8); }
DWORD Little32(const BYTE* p) { return Little16(p) | (static_cast<DWORD>(Little16(p + 2)) << 16); }
DWORD Big32(const BYTE* p) { return (static_cast<DWORD>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

void PutLittle(std::vector<BYTE>* out, DWORD value, int count)
{
    for (int n = 0; n < count; ++n) out->push_back(static_cast<BYTE>(value >> (8 * n)));
}

unsigned Count(const BYTE* file, size_t size) { return size < kHeaderSize ? 0 : Little16(file + 4); }

const BYTE* EntryOf(const BYTE* file, size_t size, unsigned index)
{
    return index < Count(file, size) && kHeaderSize + kEntrySize * (index + 1ull) <= size ? file + kHeaderSize + kEntrySize * index
                                                                                         : nullptr;
}

// The image an entry names, within the file; nullptr when it is not.
const BYTE* ImageOf(const BYTE* file, size_t size, const BYTE* entry, DWORD* imageSize)
{
    const DWORD at = Little32(entry + 12);
    *imageSize = Little32(entry + 8);
    return at <= size && *imageSize <= size - at && *imageSize >= sizeof(kPngSignature) ? file + at : nullptr;
}

BOOL IsPng(const BYTE* image) { return memcmp(image, kPngSignature, sizeof(kPngSignature)) == 0; }

// An image's head, all the system's view of it below reads: a PNG's signature and header chunk.
const size_t kHeadSize = 8 + 8 + 13;

// Where an entry's image lies in the file, and whether its head is among the `size` bytes read.
BOOL HeadIsRead(const BYTE* entry, size_t size, unsigned long long* at, DWORD* imageSize)
{
    *at = Little32(entry + 12);
    *imageSize = Little32(entry + 8);
    return *at + std::min<unsigned long long>(*imageSize, kHeadSize) <= size;
}

// An image as the system's loader sees it in a file: a PNG by its own header (its width, height
// and bits a channel), a bitmap by its entry's size and its own header's bits a pixel.
BOOL SystemView(const BYTE* entry, const BYTE* image, DWORD imageSize, unsigned* width, unsigned* height, unsigned* bits)
{
    if (IsPng(image)) {
        if (imageSize < kHeadSize) return FALSE;
        *width = Big32(image + 16);
        *height = Big32(image + 20);
        *bits = image[24];
        return TRUE;
    }
    const BOOL core = Little32(image) == 12;
    if (imageSize < (core ? 12u : 16u)) return FALSE;
    *width = entry[0] ? entry[0] : 256;
    *height = entry[1] ? entry[1] : 256;
    *bits = Little16(image + (core ? 10 : 14));
    return TRUE;
}

// The fields of an image's entry in the group the system looks it up in, but for its size and id
// (width, height, colours, reserved, planes, bits a pixel): FALSE when the system cannot see it.
const size_t kLookedUpSize = kGroupEntrySize - 6;
BOOL LookedUp(const BYTE* entry, const BYTE* image, DWORD imageSize, BYTE* fields)
{
    unsigned width = 0, height = 0, bits = 0;
    if (imageSize < sizeof(kPngSignature) || !SystemView(entry, image, imageSize, &width, &height, &bits)) return FALSE;
    // An image of 256 pixels a side or more is looked up as one of 256, as a group holds it.
    fields[0] = static_cast<BYTE>(width < 256 ? width : 0);
    fields[1] = static_cast<BYTE>(height < 256 ? height : 0);
    std::copy(entry + 2, entry + 6, fields + 2);  // colours, reserved, planes
    fields[6] = static_cast<BYTE>(bits);
    fields[7] = static_cast<BYTE>(bits >> 8);
    return TRUE;
}

} // namespace

namespace IconImages {

BOOL DrawnInPlace(std::vector<BYTE>* bytes, const PictureLimit& limit)
{
    return DrawnImageInPlace(bytes, 0, limit);
}

int SystemChoice(const BYTE* file, size_t size, unsigned long long fileSize, int width, int height, UINT flags)
{
    // The group the system would read, of the images up to the first it cannot see, as its loader
    // of files stops there; each one's id its index and 1.
    if (size < kHeaderSize) return -1;
    std::vector<BYTE> group(file, file + kHeaderSize);
    unsigned count = 0;
    for (const BYTE* entry; (entry = EntryOf(file, size, count)) != nullptr; ++count) {
        unsigned long long at = 0;
        DWORD imageSize = 0;
        BYTE fields[kLookedUpSize];
        if (!HeadIsRead(entry, size, &at, &imageSize) || at + imageSize > fileSize || !LookedUp(entry, file + at, imageSize, fields))
            break;
        group.insert(group.end(), fields, fields + kLookedUpSize);
        PutLittle(&group, imageSize, 4);
        PutLittle(&group, count + 1, 2);
    }
    if (group.size() < kHeaderSize) return -1;
    group[4] = static_cast<BYTE>(count);
    group[5] = static_cast<BYTE>(count >> 8);
    return GroupChoice(group.data(), group.size(), width, height, flags) - 1;
}

int GroupChoice(const BYTE* group, size_t size, int width, int height, UINT flags)
{
    // The lookup reads as many entries as the header counts.
    const unsigned count = size < kHeaderSize ? 0 : Little16(group + 4);
    if (count == 0 || size < kHeaderSize + kGroupEntrySize * count) return 0;
    // No size asked for is the first image's, where the lookup would take the system's.
    if (width == 0 && height == 0 && !(flags & LR_DEFAULTSIZE)) {
        width = group[kHeaderSize] ? group[kHeaderSize] : 256;
        height = group[kHeaderSize + 1] ? group[kHeaderSize + 1] : 256;
    }
    return LookupIconIdFromDirectoryEx(const_cast<BYTE*>(group), TRUE, width, height, flags);
}

BOOL DrawnImageInPlace(std::vector<BYTE>* bytes, int index, const PictureLimit& limit)
{
    BYTE* file = bytes->data();
    const size_t size = bytes->size();
    const BYTE* listed = index >= 0 ? EntryOf(file, size, static_cast<unsigned>(index)) : nullptr;
    if (!listed) return FALSE;
    BYTE entry[kEntrySize];
    std::copy(listed, listed + kEntrySize, entry);
    DWORD imageSize = 0;
    const BYTE* image = ImageOf(file, size, entry, &imageSize);
    // The image goes right after the one entry left, which a sound file's images follow.
    const size_t to = kHeaderSize + kEntrySize, from = image ? static_cast<size_t>(image - file) : 0;
    if (from < to) return FALSE;
    const size_t drawn = IsPng(image) ? PngChunks::DrawnAt(file, from, imageSize, to, limit)
                                      : BitmapBits::IconDibAt(file, from, imageSize, to, limit);
    if (drawn == 0) return FALSE;
    // The count and the one entry, written over the directory.
    const DWORD place[2] = { static_cast<DWORD>(drawn), static_cast<DWORD>(to) };
    file[4] = 1;
    file[5] = 0;
    std::copy(entry, entry + 8, file + 6);
    for (int n = 0; n < 8; ++n) file[14 + n] = static_cast<BYTE>(place[n / 4] >> (8 * (n % 4)));
    bytes->resize(to + drawn);
    return TRUE;
}

size_t DrawnEnd(const BYTE* file, size_t size)
{
    const unsigned count = Count(file, size);
    const unsigned long long directory = kHeaderSize + kEntrySize * static_cast<unsigned long long>(count);
    if (size < kHeaderSize || directory > size) return 0;
    // The images seen so far as the lookup weighs them, and where they end: a later image the
    // lookup weighs as an earlier one is never taken, but the system sees the ones after it only
    // when it lies within the file.
    std::set<std::array<BYTE, kLookedUpSize>> seen;
    unsigned long long taken = directory, seenEnd = 0;
    for (unsigned index = 0; index < count; ++index) {
        const BYTE* entry = file + kHeaderSize + kEntrySize * index;
        unsigned long long at = 0;
        DWORD imageSize = 0;
        if (!HeadIsRead(entry, size, &at, &imageSize)) return 0;
        std::array<BYTE, kLookedUpSize> fields{};
        const BOOL looked = LookedUp(entry, file + at, imageSize, fields.data());
        const BOOL weighedAnew = looked && seen.insert(fields).second;
        seenEnd = std::max(seenEnd, at + imageSize);
        // GDI+ takes the first image whatever the system sees of it.
        if (index == 0 || weighedAnew) taken = std::max(taken, seenEnd);
        if (!looked) break;
    }
    return static_cast<size_t>(taken);
}

const BYTE* OnlyImage(const std::vector<BYTE>& drawn, DWORD* size)
{
    const size_t at = kHeaderSize + kEntrySize;
    *size = drawn.size() > at ? static_cast<DWORD>(drawn.size() - at) : 0;
    return *size ? drawn.data() + at : nullptr;
}

} // namespace IconImages
