#include "DrawnPicture.h"
#include <shlwapi.h>
#include <algorithm>
#include <functional>
#include <iterator>
#include <new>
#include "BitmapBits.h"
#include "IconImages.h"
#include "PictureWalks.h"
#include "PngChunks.h"

namespace {

// The first read holds the header of every format, and an icon file's directory.
const DWORD kFirstRead = 64 << 10;
// The rest comes in reads of at most this.
const DWORD kMostRead = 64 << 20;
// What a file may hold for each pixel it draws: twice the rows of the deepest pixels (16-bit RGBA,
// 8 bytes, and a filter byte a row), as a PNG's image data may take, more than any other format
// stores a pixel in; and room for what a picture carries beside its pixels, a profile, texts, a
// thumbnail (libpng keeps an ancillary chunk of up to 8 MB).
const unsigned long long kMostBytesPerPixel = 18;
const unsigned long long kOtherBytesRoom = 8 << 20;
// A GIF's later frames and a TIFF's later pages are read but not drawn: as many bytes as two for
// each of the limit's pixels, what frames within the limit together take at most.
const unsigned long long kOtherImagesBytesPerPixel = 2;

typedef std::function<BOOL(const BYTE* file, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn)> Extract;

unsigned Little16(const BYTE* p) { return p[0] | (p[1] << 8); }
DWORD Little32(const BYTE* p) { return Little16(p) | (static_cast<DWORD>(Little16(p + 2)) << 16); }

unsigned long long OneImageBytes(const CPictureHeader& header, const PictureLimit&)
{
    return kMostBytesPerPixel * header.GetPixels() + kOtherBytesRoom;
}

unsigned long long ManyImagesBytes(const CPictureHeader& header, const PictureLimit& limit)
{
    return OneImageBytes(header, limit) + kOtherImagesBytesPerPixel * limit.mostPixels;
}

// A metafile holds no pixels until it is drawn: its size is checked once it is loaded.
BOOL WholeMetafile(const BYTE* file, size_t size, const PictureLimit&, std::vector<BYTE>* drawn)
{
    drawn->assign(file, file + size);
    return TRUE;
}

// Each format's extractor, and the most bytes a file of it may hold.
struct DrawnFormat
{
    CPictureHeader::Format format;
    BOOL (*extract)(const BYTE* file, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn);
    unsigned long long (*mostBytes)(const CPictureHeader& header, const PictureLimit& limit);
};

const DrawnFormat kFormats[] = {
    { CPictureHeader::Png, &PngChunks::Drawn, &OneImageBytes },
    { CPictureHeader::Bmp, &BitmapBits::Drawn, &OneImageBytes },
    { CPictureHeader::Icon, &IconImages::Drawn, &OneImageBytes },
    { CPictureHeader::Gif, &PictureWalks::Gif, &ManyImagesBytes },
    { CPictureHeader::Tiff, &PictureWalks::Tiff, &ManyImagesBytes },
    { CPictureHeader::Jpeg, &PictureWalks::Jpeg, &OneImageBytes },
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
    const BYTE* Bytes() const { return m_bytes.data(); }
    size_t Size() const { return m_bytes.size(); }

    // The whole file, when its header is within the limit and the file within `mostBytes`; up
    // to where it ends now when it was cut meanwhile.
    BOOL ReadWhole(const PictureLimit& limit, unsigned long long mostBytes)
    {
        if (!m_header.IsWithin(limit) || m_size > mostBytes) return FALSE;
        size_t at = m_bytes.size();
        try {
            m_bytes.resize(static_cast<size_t>(m_size));
        } catch (const std::bad_alloc&) {
            return FALSE;
        }
        for (DWORD read = 1; at < m_bytes.size() && read > 0; at += read)
            read = CPictureHeader::ReadFileAt(m_file, at, m_bytes.data() + at, static_cast<DWORD>(std::min<size_t>(kMostRead, m_bytes.size() - at)));
        m_bytes.resize(at);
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

// The file's picture as `extract` rebuilds it (or its format's extractor, without one), when the
// file is of the format `only` (Unknown: any).
BOOL ReadDrawn(const CString& path, const PictureLimit& limit, CPictureHeader::Format only, const Extract& extract,
               CPictureHeader::Format* format, std::vector<BYTE>* drawn)
{
    PictureFile file(path);
    *format = file.Header().GetFormat();
    const DrawnFormat* row = std::find_if(std::begin(kFormats), std::end(kFormats), [&](const DrawnFormat& f) { return f.format == *format; });
    if (row == std::end(kFormats) || (only != CPictureHeader::Unknown && *format != only)) return FALSE;
    return file.ReadWhole(limit, row->mostBytes(file.Header(), limit)) &&
           (extract ? extract : Extract(row->extract))(file.Bytes(), file.Size(), limit, drawn);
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
    : m_format(format), m_iconImage(iconImage)
{
    m_bytes.swap(*bytes);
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
    const Extract chosen = [=](const BYTE* file, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn) {
        return IconImages::DrawnImage(file, size, IconImages::SystemChoice(file, size, width, height, flags), limit, drawn);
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
    if (format == CPictureHeader::Png)
        taken = iconImage && PngChunks::Drawn(bytes, size, limit, &drawn);  // no bitmap is made of a PNG
    else if (format == CPictureHeader::Bmp)
        taken = iconImage ? BitmapBits::DrawnIconDib(bytes, size, limit, &drawn) : BitmapBits::DrawnFileOfDib(bytes, size, limit, &drawn);
    return taken ? CDrawnPicture(format, &drawn, iconImage) : CDrawnPicture();
}

std::unique_ptr<Gdiplus::Bitmap> CDrawnPicture::Decode() const
{
    // A stream of its own copy of the bytes, which the bitmap keeps as long as it needs them.
    IStream* stream = m_bytes.empty() ? nullptr : SHCreateMemStream(m_bytes.data(), static_cast<UINT>(m_bytes.size()));
    if (!stream) return nullptr;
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
    const BYTE* file = m_bytes.data();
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
        *size = static_cast<DWORD>(m_bytes.size());
        return m_bytes.empty() ? nullptr : m_bytes.data();
    }
    return m_format == CPictureHeader::Icon ? IconImages::OnlyImage(m_bytes, size) : nullptr;
}
