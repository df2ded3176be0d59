#include "DrawnPicture.h"
#include <algorithm>
#include <functional>
#include <iterator>
#include "BitmapBits.h"
#include "ByteStream.h"
#include "GifFrames.h"
#include "IconImages.h"
#include "JpegScans.h"
#include "PictureFile.h"
#include "PngChunks.h"
#include "TiffPages.h"

namespace {

unsigned Little16(const BYTE* p) { return p[0] | (p[1] << 8); }
DWORD Little32(const BYTE* p) { return Little16(p) | (static_cast<DWORD>(Little16(p + 2)) << 16); }

// A metafile holds no pixels until it is drawn: its size is checked once it is loaded.
BOOL WholeMetafile(std::vector<BYTE>*, const PictureLimit&)
{
    return TRUE;
}

// Each format's extractor.
struct DrawnFormat
{
    CPictureHeader::Format format;
    BOOL (*draw)(std::vector<BYTE>* bytes, const PictureLimit& limit);
};

const DrawnFormat kFormats[] = {
    { CPictureHeader::Png, &PngChunks::DrawnInPlace },   { CPictureHeader::Bmp, &BitmapBits::DrawnInPlace },
    { CPictureHeader::Icon, &IconImages::DrawnInPlace }, { CPictureHeader::Gif, &GifFrames::DrawnInPlace },
    { CPictureHeader::Tiff, &TiffPages::DrawnInPlace },  { CPictureHeader::Jpeg, &JpegScans::DrawnInPlace },
    { CPictureHeader::Metafile, &WholeMetafile },
};

// A bitmap of one bit a pixel whose colours are black then white.
BOOL IsBlackAndWhite(const std::vector<BYTE>& header)
{
    const BOOL core = Little32(header.data()) == 12;
    const size_t table = core ? 12 : Little32(header.data()), entry = core ? 3 : 4;
    const unsigned bitCount = Little16(header.data() + (core ? 10 : 14));
    if (bitCount != 1 || header.size() < table + 2 * entry) return FALSE;
    const BYTE* colours = header.data() + table;
    const BYTE white[3] = { 0xFF, 0xFF, 0xFF };
    return colours[0] == 0 && colours[1] == 0 && colours[2] == 0 && std::equal(white, white + 3, colours + entry);
}

} // namespace

CDrawnPicture::CDrawnPicture(CPictureHeader::Format format, std::vector<BYTE>* bytes, BOOL iconImage)
    : m_format(format), m_bytes(std::make_shared<const std::vector<BYTE>>(std::move(*bytes))), m_iconImage(iconImage)
{
}

CDrawnPicture CDrawnPicture::OfFile(const CString& path, const PictureLimit& limit)
{
    CPictureFile file(path, limit);
    return OfRead(&file, limit);
}

CDrawnPicture CDrawnPicture::OfRead(CPictureFile* file, const PictureLimit& limit)
{
    return OfRead(file, limit, nullptr);
}

// The file's bytes are turned, in their memory, into the picture drawn: memory a process touches
// first costs it time, and a copy of a file of many megabytes would double what the check costs.
CDrawnPicture CDrawnPicture::OfRead(CPictureFile* file, const PictureLimit& limit, const Draw& draw)
{
    const CPictureHeader::Format format = file->Header().GetFormat();
    const DrawnFormat* row = std::find_if(std::begin(kFormats), std::end(kFormats), [&](const DrawnFormat& f) { return f.format == format; });
    if (!file->IsRead() || row == std::end(kFormats) || !(draw ? draw : Draw(row->draw))(file->Bytes(), limit)) return CDrawnPicture();
    return CDrawnPicture(format, file->Bytes(), FALSE);
}

CDrawnPicture CDrawnPicture::OfBitmapFile(const CString& path, const PictureLimit& limit)
{
    CPictureFile file(path, limit, CPictureHeader::Bmp);
    return OfRead(&file, limit);
}

CDrawnPicture CDrawnPicture::OfIconFile(const CString& path, const PictureLimit& limit, int width, int height, UINT flags)
{
    // The image taken may lie past the bytes the check reads, and is then refused, not another
    // taken in its place.
    CPictureFile file(path, limit, CPictureHeader::Icon);
    const Draw chosen = [&](std::vector<BYTE>* bytes, const PictureLimit& limit) {
        const int index = IconImages::SystemChoice(bytes->data(), bytes->size(), file.Size(), width, height, flags);
        return IconImages::DrawnImageInPlace(bytes, index, limit);
    };
    return OfRead(&file, limit, chosen);
}

CDrawnPicture CDrawnPicture::OfResource(const void* data, DWORD size, BOOL iconImage, const PictureLimit& limit)
{
    const CPictureHeader::Format format = CPictureHeader::OfResource(data, size).GetFormat();
    const BYTE* bytes = static_cast<const BYTE*>(data);
    std::vector<BYTE> drawn;
    BOOL taken = FALSE;
    if (format == CPictureHeader::Bmp && !iconImage) {
        taken = BitmapBits::DrawnFileOfDib(bytes, size, limit, &drawn);
    } else if (iconImage && format != CPictureHeader::Unknown) {  // no bitmap is made of a PNG
        drawn.assign(bytes, bytes + size);
        const size_t image = format == CPictureHeader::Png ? PngChunks::DrawnAt(drawn.data(), 0, size, 0, limit)
                                                           : BitmapBits::IconDibAt(drawn.data(), 0, size, 0, limit);
        drawn.resize(image);
        taken = image > 0;
    }
    return taken ? CDrawnPicture(format, &drawn, iconImage) : CDrawnPicture();
}

std::unique_ptr<Gdiplus::Bitmap> CDrawnPicture::Decode() const
{
    if (m_bytes->empty()) return nullptr;
    // The bitmap keeps the stream, and the bytes with it, as long as it needs them.
    IStream* stream = CByteStream::Of(m_bytes);
    std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromStream(stream));
    stream->Release();
    if (bitmap && bitmap->GetLastStatus() != Gdiplus::Ok) bitmap.reset();
    return bitmap;
}

HICON CDrawnPicture::NewIcon(int width, int height, UINT flags) const
{
    DWORD size = 0;
    const BYTE* image = IconImage(&size);
    return image ? CreateIconFromResourceEx(const_cast<BYTE*>(image), size, TRUE, 0x00030000, width, height, flags) : nullptr;
}

HBITMAP CDrawnPicture::NewBitmap(UINT flags) const
{
    if (m_format != CPictureHeader::Bmp || m_iconImage) return nullptr;
    const BYTE* file = m_bytes->data();
    const BYTE* bits = file + Little32(file + 10);
    // The headers and colour table, a DIB section's never compressed.
    std::vector<BYTE> header(file + 14, bits);
    const BOOL core = Little32(header.data()) == 12;
    const int width = core ? Little16(&header[4]) : static_cast<LONG>(Little32(&header[4]));
    const LONG givenHeight = core ? Little16(&header[6]) : static_cast<LONG>(Little32(&header[8]));
    const int height = givenHeight < 0 ? -givenHeight : givenHeight;
    const unsigned bitCount = Little16(&header[core ? 10 : 14]);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = nullptr;
    if (flags & LR_CREATEDIBSECTION) {
        if (!core) std::fill(&header[16], &header[24], 0);  // plain compression, no size of bits
        void* sectionBits = nullptr;
        bitmap = CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(header.data()), DIB_RGB_COLORS, &sectionBits, nullptr, 0);
    } else {
        bitmap = IsBlackAndWhite(header) ? CreateBitmap(width, height, 1, 1, nullptr) : CreateCompatibleBitmap(screen, width, height);
    }
    ReleaseDC(nullptr, screen);
    if (bitmap) {
        const HGDIOBJ old = SelectObject(dc, bitmap);
        if (bitCount > 1) SetStretchBltMode(dc, HALFTONE);
        StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height, bits, reinterpret_cast<const BITMAPINFO*>(file + 14),
                      DIB_RGB_COLORS, SRCCOPY);
        SelectObject(dc, old);
    }
    DeleteDC(dc);
    return bitmap;
}

const BYTE* CDrawnPicture::IconImage(DWORD* size) const
{
    if (m_iconImage) {
        *size = static_cast<DWORD>(m_bytes->size());
        return m_bytes->empty() ? nullptr : m_bytes->data();
    }
    return m_format == CPictureHeader::Icon ? IconImages::OnlyImage(*m_bytes, size) : nullptr;
}
