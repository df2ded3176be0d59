#include "DrawnPicture.h"
#include <algorithm>
#include <functional>
#include <iterator>
#include <new>
#include "BitmapBits.h"
#include "ByteStream.h"
#include "GifFrames.h"
#include "IconImages.h"
#include "JpegScans.h"
#include "PngChunks.h"
#include "TiffPages.h"

namespace {

// The first read holds the header of every format, and an icon file's directory.
const DWORD kFirstRead = 64 << 10;
// The rest comes in reads of at most this.
const DWORD kMostRead = 64 << 20;
// A file is no larger than a sound picture of its pixels: each format says how large (its rows as
// a sound encoder stores them at most), and room for what a picture carries beside its pixels, a
// profile, texts, a thumbnail, as the check let through before.
const unsigned long long kOtherBytesRoom = 1 << 20;
// An icon file's images, each of rows of 16-bit RGBA at most (8 bytes a pixel, a byte a row).
const unsigned long long kIconBytesPerPixel = 9;
// The pictures handed whole: what their walks let the data of a frame or scan take a pixel, and
// the segments a JPEG carries beside its scans; a GIF's later frames and a TIFF's later pages,
// read but not drawn, as many bytes as two for each of the limit's pixels, what frames within the
// limit together take at most. A metafile holds no pixels, only its records.
const unsigned long long kWalkedBytesPerPixel = 16;
const unsigned long long kWalkedRoom = 4 << 20;
const unsigned long long kOtherImagesBytesPerPixel = 2;

// The file's bytes turned, in their memory, into the picture drawn: memory a process touches first
// costs it time, and a copy of a file of many megabytes would double what the check costs.
typedef std::function<BOOL(std::vector<BYTE>* bytes, const PictureLimit& limit)> Draw;

// A format whose extractor rebuilds the picture drawn in bytes of its own.
template <BOOL (*extract)(const BYTE* file, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn)>
BOOL Rebuilt(std::vector<BYTE>* bytes, const PictureLimit& limit)
{
    std::vector<BYTE> drawn;
    if (!extract(bytes->data(), bytes->size(), limit, &drawn)) return FALSE;
    bytes->swap(drawn);
    return TRUE;
}

unsigned Little16(const BYTE* p) { return p[0] | (p[1] << 8); }
DWORD Little32(const BYTE* p) { return Little16(p) | (static_cast<DWORD>(Little16(p + 2)) << 16); }

// The most bytes of a sound file of the header's pixels, but for the room beside them; the
// header's format and the file's first `count` bytes, `start`, say how many.
typedef unsigned long long (*MostBytes)(const CPictureHeader& header, const PictureLimit& limit, const BYTE* start, size_t count);

unsigned long long PngBytes(const CPictureHeader&, const PictureLimit&, const BYTE* start, size_t count)
{
    return PngChunks::MostSoundBytes(start, count);
}

unsigned long long BitmapBytes(const CPictureHeader&, const PictureLimit& limit, const BYTE* start, size_t count)
{
    return BitmapBits::MostSoundBytes(start, count, limit);
}

unsigned long long IconBytes(const CPictureHeader& header, const PictureLimit&, const BYTE*, size_t)
{
    return kIconBytesPerPixel * header.GetPixels();
}

unsigned long long OneImageBytes(const CPictureHeader& header, const PictureLimit&, const BYTE*, size_t)
{
    return kWalkedBytesPerPixel * header.GetPixels() + kWalkedRoom;
}

unsigned long long ManyImagesBytes(const CPictureHeader& header, const PictureLimit& limit, const BYTE* start, size_t count)
{
    return OneImageBytes(header, limit, start, count) + kOtherImagesBytesPerPixel * limit.mostPixels;
}

// A metafile holds no pixels until it is drawn: its size is checked once it is loaded.
BOOL WholeMetafile(std::vector<BYTE>*, const PictureLimit&)
{
    return TRUE;
}

// Each format's extractor, and the most bytes a file of it may hold.
struct DrawnFormat
{
    CPictureHeader::Format format;
    BOOL (*draw)(std::vector<BYTE>* bytes, const PictureLimit& limit);
    MostBytes mostBytes;
};

const DrawnFormat kFormats[] = {
    { CPictureHeader::Png, &PngChunks::DrawnInPlace, &PngBytes },
    { CPictureHeader::Bmp, &BitmapBits::DrawnInPlace, &BitmapBytes },
    { CPictureHeader::Icon, &IconImages::DrawnInPlace, &IconBytes },
    { CPictureHeader::Gif, &Rebuilt<&GifFrames::Drawn>, &ManyImagesBytes },
    { CPictureHeader::Tiff, &Rebuilt<&TiffPages::Drawn>, &ManyImagesBytes },
    { CPictureHeader::Jpeg, &Rebuilt<&JpegScans::Drawn>, &OneImageBytes },
    { CPictureHeader::Metafile, &WholeMetafile, &OneImageBytes },
};

// A picture file read once, front to back: its first bytes at once, the rest when asked.
class PictureFile
{
public:
    explicit PictureFile(const CString& path)
        : m_file(CPictureHeader::OpenToRead(path)), m_size(SizeOf(m_file)), m_header(ReadStart())
    {
    }
    ~PictureFile()
    {
        if (m_file != INVALID_HANDLE_VALUE) CloseHandle(m_file);
    }
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    const CPictureHeader& Header() const { return m_header; }

    // The whole file in `bytes`, when its header is within the limit and the file no larger than
    // a sound one of its pixels; up to where it ends now when it was cut meanwhile.
    BOOL ReadWhole(const PictureLimit& limit, MostBytes mostBytes, std::vector<BYTE>* bytes)
    {
        if (!m_header.IsWithin(limit)) return FALSE;
        const unsigned long long most = mostBytes(m_header, limit, m_bytes.data(), m_bytes.size());
        if (most == 0 || m_size > most + kOtherBytesRoom) return FALSE;
        size_t at = m_bytes.size();
        try {
            m_bytes.resize(static_cast<size_t>(m_size));
        } catch (const std::bad_alloc&) {
            return FALSE;
        }
        for (DWORD read = 1; at < m_bytes.size() && read > 0; at += read)
            read = CPictureHeader::ReadFileAt(m_file, at, m_bytes.data() + at, static_cast<DWORD>(std::min<size_t>(kMostRead, m_bytes.size() - at)));
        m_bytes.resize(at);
        bytes->swap(m_bytes);
        return TRUE;
    }

private:
    static unsigned long long SizeOf(HANDLE file)
    {
        LARGE_INTEGER size = {};
        return file != INVALID_HANDLE_VALUE && GetFileSizeEx(file, &size) ? size.QuadPart : 0;
    }

    CPictureHeader ReadStart()
    {
        m_bytes.resize(static_cast<size_t>(std::min<unsigned long long>(m_size, kFirstRead)));
        if (!m_bytes.empty())
            m_bytes.resize(CPictureHeader::ReadFileAt(m_file, 0, m_bytes.data(), static_cast<DWORD>(m_bytes.size())));
        return CPictureHeader::OfFileStart(m_file, m_bytes.data(), static_cast<DWORD>(m_bytes.size()));
    }

    const HANDLE m_file;
    const unsigned long long m_size;
    std::vector<BYTE> m_bytes;
    const CPictureHeader m_header;
};

// The file's picture as `draw` turns it into what is drawn (or its format's extractor, without
// one), when the file is of the format `only` (Unknown: any).
BOOL ReadDrawn(const CString& path, const PictureLimit& limit, CPictureHeader::Format only, const Draw& draw,
               CPictureHeader::Format* format, std::vector<BYTE>* drawn)
{
    PictureFile file(path);
    *format = file.Header().GetFormat();
    const DrawnFormat* row = std::find_if(std::begin(kFormats), std::end(kFormats), [&](const DrawnFormat& f) { return f.format == *format; });
    if (row == std::end(kFormats) || (only != CPictureHeader::Unknown && *format != only)) return FALSE;
    return file.ReadWhole(limit, row->mostBytes, drawn) && (draw ? draw : Draw(row->draw))(drawn, limit);
}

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
    CPictureHeader::Format format = CPictureHeader::Unknown;
    std::vector<BYTE> drawn;
    return ReadDrawn(path, limit, CPictureHeader::Unknown, nullptr, &format, &drawn) ? CDrawnPicture(format, &drawn, FALSE)
                                                                                    : CDrawnPicture();
}

CDrawnPicture CDrawnPicture::OfBitmapFile(const CString& path, const PictureLimit& limit)
{
    CPictureHeader::Format format = CPictureHeader::Unknown;
    std::vector<BYTE> drawn;
    return ReadDrawn(path, limit, CPictureHeader::Bmp, nullptr, &format, &drawn) ? CDrawnPicture(format, &drawn, FALSE)
                                                                                : CDrawnPicture();
}

CDrawnPicture CDrawnPicture::OfIconFile(const CString& path, const PictureLimit& limit, int width, int height, UINT flags)
{
    const Draw chosen = [=](std::vector<BYTE>* bytes, const PictureLimit& limit) {
        const int index = IconImages::SystemChoice(bytes->data(), bytes->size(), width, height, flags);
        return IconImages::DrawnImageInPlace(bytes, index, limit);
    };
    CPictureHeader::Format format = CPictureHeader::Unknown;
    std::vector<BYTE> drawn;
    return ReadDrawn(path, limit, CPictureHeader::Icon, chosen, &format, &drawn) ? CDrawnPicture(format, &drawn, FALSE)
                                                                                : CDrawnPicture();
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
