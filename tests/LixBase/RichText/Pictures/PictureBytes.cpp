#include "PictureBytes.h"
#include <objidl.h>
#include <zlib.h>
#include "PngWriter.h"
#include "TestPaths.h"
#include "TopDownDib.h"

namespace PictureBytes {

Bytes Little(unsigned long value, int count)
{
    Bytes out;
    for (int n = 0; n < count; ++n) out += static_cast<char>((value >> (8 * n)) & 0xFF);
    return out;
}

Bytes Big(unsigned long value, int count)
{
    Bytes out;
    for (int n = count - 1; n >= 0; --n) out += static_cast<char>((value >> (8 * n)) & 0xFF);
    return out;
}

Bytes InfoHeader(long width, long height, int bitCount, unsigned long compression)
{
    return Little(40, 4) + Little(width, 4) + Little(height, 4) + Little(1, 2) + Little(bitCount, 2) + Little(compression, 4) +
           Bytes(20, '\0');
}

Bytes Deflated(const Bytes& raw)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size, '\0');
    compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
    out.resize(size);
    return out;
}

Bytes PngChunk(const char* type, const Bytes& data)
{
    const Bytes typed = type + data;
    return Big(static_cast<unsigned long>(data.size()), 4) + typed +
           Big(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())), 4);
}

int PngLayout::BitsPerPixel() const
{
    const int channels[] = { 1, 0, 3, 1, 2, 0, 4 };
    return bitDepth * channels[colourType];
}

Bytes PngLayout::Header() const
{
    return Big(width, 4) + Big(height, 4) + Bytes(1, static_cast<char>(bitDepth)) + Bytes(1, static_cast<char>(colourType)) +
           Bytes(2, '\0') + Bytes(1, interlaced ? 1 : 0);
}

namespace {

// The rows of the layout, each filled by `fill` (its pass, its row, its bytes).
template <class Fill>
Bytes Rows(const PngLayout& layout, Fill fill)
{
    // Each pass's first column and row, and its steps between columns and rows.
    const int adam7[7][4] = { { 0, 0, 8, 8 }, { 4, 0, 8, 8 }, { 0, 4, 4, 8 }, { 2, 0, 4, 4 },
                              { 0, 2, 2, 4 }, { 1, 0, 2, 2 }, { 0, 1, 1, 2 } };
    const int whole[1][4] = { { 0, 0, 1, 1 } };
    Bytes rows;
    for (int n = 0; n < (layout.interlaced ? 7 : 1); ++n) {
        const int* pass = layout.interlaced ? adam7[n] : whole[n];
        int columns = 0;
        for (int x = pass[0]; x < layout.width; x += pass[2]) ++columns;
        for (int y = pass[1]; y < layout.height && columns > 0; y += pass[3]) {
            Bytes row((static_cast<size_t>(columns) * layout.BitsPerPixel() + 7) / 8, '\0');
            fill(n, y, &row);
            rows += '\0' + row;
        }
    }
    return rows;
}

} // namespace

Bytes ZeroRows(const PngLayout& layout)
{
    return Rows(layout, [](int, int, Bytes*) {});
}

Bytes PatternRows(const PngLayout& layout)
{
    return Rows(layout, [](int pass, int y, Bytes* row) {
        for (size_t x = 0; x < row->size(); ++x) (*row)[x] = static_cast<char>(x * 37 + y * 11 + pass * 71);
    });
}

Bytes Png(const PngLayout& layout, const Bytes& deflated, size_t chunkSize, const Bytes& before)
{
    Bytes png = Bytes("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", layout.Header());
    png += layout.colourType == 3 && before.find("PLTE") == Bytes::npos ? PngChunk("PLTE", Bytes(3, '\x40')) + before : before;
    for (size_t at = 0; at < deflated.size(); at += chunkSize) png += PngChunk("IDAT", deflated.substr(at, chunkSize));
    return png + PngChunk("IEND", "");
}

Bytes Carried(int count)
{
    Bytes carried;
    for (int n = 0; n < count; ++n) carried += PngChunk("tEXt", Bytes("Comment\0", 8) + std::to_string(n)) + PngChunk("prVt", "");
    return carried;
}

std::vector<std::string> ChunkTypes(const std::vector<BYTE>& png)
{
    std::vector<std::string> types;
    for (size_t at = 8; at + 8 <= png.size();) {
        const size_t length = (static_cast<size_t>(png[at]) << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        types.emplace_back(reinterpret_cast<const char*>(&png[at + 4]), 4);
        at += 12 + length;
    }
    return types;
}

Bytes IconDib(int side, int bits, DWORD argb)
{
    const Bytes colour = Little(argb & 0xFFFFFF, 4);
    Bytes table, pixels;
    const int stride = (side * bits + 31) / 32 * 4;
    if (bits <= 8) {
        table = colour + Bytes(((1 << bits) - 1) * 4, '\0');
        pixels = Bytes(static_cast<size_t>(stride) * side, '\0');
    } else {
        for (int n = 0; n < side * side; ++n) pixels += Little(argb, 4);
    }
    return InfoHeader(side, 2 * side, bits) + table + pixels + Bytes(static_cast<size_t>((side + 31) / 32 * 4) * side, '\0');
}

Bytes IconPng(int side, DWORD argb, const Bytes& carried)
{
    const PngLayout layout = { side, side, 8, 6, false };
    Bytes rows;
    for (int y = 0; y < side; ++y) {
        rows += '\0';
        for (int x = 0; x < side; ++x)
            rows += Bytes({ static_cast<char>(argb >> 16), static_cast<char>(argb >> 8), static_cast<char>(argb), static_cast<char>(argb >> 24) });
    }
    return Png(layout, Deflated(rows), 8192, carried);
}

Bytes IconFile(const std::vector<IconImage>& images)
{
    Bytes directory = Little(0, 2) + Little(1, 2) + Little(static_cast<unsigned long>(images.size()), 2), data;
    unsigned long offset = 6 + 16 * static_cast<unsigned long>(images.size());
    for (const IconImage& image : images) {
        const Bytes side(1, static_cast<char>(image.claimedSide & 0xFF));
        directory += side + side + Bytes(2, '\0') + Little(1, 2) + Little(image.claimedBits, 2) +
                     Little(static_cast<unsigned long>(image.bytes.size()), 4) + Little(offset, 4);
        offset += static_cast<unsigned long>(image.bytes.size());
        data += image.bytes;
    }
    return directory + data;
}

PictureFolder::PictureFolder(const char* prefix) : path(TestPaths::MakeTempFolder(prefix)) {}

PictureFolder::~PictureFolder() { TestPaths::RemoveTree(path); }

CString PictureFolder::Write(const char* name, const Bytes& bytes) const
{
    const CString written = Path(name);
    return TestPaths::WriteFileBytes(written, bytes.data(), static_cast<int>(bytes.size())) ? written : CString();
}

Bytes ReadBytes(const CString& path)
{
    const CString bytes = TestPaths::ReadFileBytes(path);
    return Bytes(static_cast<const char*>(bytes), bytes.GetLength());
}

std::wstring Wide(const CString& text)
{
    std::wstring wide(text.GetLength() + 1, L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), &wide[0], static_cast<int>(wide.size())));
    return wide;
}

std::unique_ptr<Gdiplus::Bitmap> DecodedFile(const CString& path)
{
    return std::unique_ptr<Gdiplus::Bitmap>(Gdiplus::Bitmap::FromFile(Wide(path).c_str()));
}

std::unique_ptr<Gdiplus::Bitmap> DecodedBytes(const Bytes& file)
{
    // A stream over a copy of the bytes, which GDI+ reads as long as its bitmap lives.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, file.size());
    if (!memory) return nullptr;
    memcpy(GlobalLock(memory), file.data(), file.size());
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return nullptr;
    }
    std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromStream(stream));
    stream->Release();
    return bitmap;
}

Bytes Encoded(int width, int height, const wchar_t* mimeType)
{
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, Gdiplus::Color(static_cast<BYTE>(255 - x), static_cast<BYTE>(x * 7), static_cast<BYTE>(y * 11),
                                                 static_cast<BYTE>(x * y)));
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return "";
    const CLSID encoder = PngWriter::EncoderOf(mimeType);
    Bytes file;
    STATSTG stat = {};
    if (bitmap.Save(stream, &encoder, nullptr) == Gdiplus::Ok && SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME))) {
        file.resize(static_cast<size_t>(stat.cbSize.QuadPart));
        const LARGE_INTEGER start = {};
        ULONG read = 0;
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
        stream->Read(&file[0], static_cast<ULONG>(file.size()), &read);
    }
    stream->Release();
    return file;
}

void PrintTo(const Pixels& pixels, std::ostream* out)
{
    *out << pixels.width << " x " << pixels.height << ":" << std::hex;
    for (size_t n = 0; n < pixels.argb.size() && n < 12; ++n) *out << " " << pixels.argb[n];
    *out << std::dec;
}

Pixels PixelsOf(Gdiplus::Bitmap* bitmap)
{
    Pixels pixels;
    if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) return pixels;
    pixels.width = static_cast<int>(bitmap->GetWidth());
    pixels.height = static_cast<int>(bitmap->GetHeight());
    pixels.argb.resize(static_cast<size_t>(pixels.width) * pixels.height);
    Gdiplus::BitmapData data = {};
    data.Width = pixels.width;
    data.Height = pixels.height;
    data.Stride = pixels.width * 4;
    data.PixelFormat = PixelFormat32bppARGB;
    data.Scan0 = pixels.argb.data();
    Gdiplus::Rect all(0, 0, pixels.width, pixels.height);
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppARGB, &data) ==
        Gdiplus::Ok)
        bitmap->UnlockBits(&data);
    return pixels;
}

namespace {

// What `draw` draws on a device context at its origin, in a top-down DIB of 32 bits a pixel.
template <class Draw>
Pixels Drawn(int width, int height, Draw draw)
{
    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    DWORD* bits = nullptr;
    HBITMAP canvas = CreateTopDownDib(width, height, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, canvas);
    draw(dc);
    GdiFlush();
    pixels.argb.assign(bits, bits + static_cast<size_t>(width) * height);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(canvas);
    return pixels;
}

} // namespace

Pixels PixelsOf(HBITMAP bitmap)
{
    BITMAP shape = {};
    if (!bitmap || !GetObjectA(bitmap, sizeof(shape), &shape)) return Pixels();
    return Drawn(shape.bmWidth, shape.bmHeight, [&](HDC dc) {
        HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(source, bitmap);
        BitBlt(dc, 0, 0, shape.bmWidth, shape.bmHeight, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    });
}

Pixels PixelsOf(HICON icon)
{
    ICONINFO parts = {};
    if (!icon || !GetIconInfo(icon, &parts)) return Pixels();
    BITMAP shape = {};
    GetObjectA(parts.hbmMask, sizeof(shape), &shape);
    const int height = parts.hbmColor ? shape.bmHeight : shape.bmHeight / 2;
    if (parts.hbmColor) DeleteObject(parts.hbmColor);
    DeleteObject(parts.hbmMask);
    return Drawn(shape.bmWidth, height, [&](HDC dc) { DrawIconEx(dc, 0, 0, icon, shape.bmWidth, height, 0, nullptr, DI_NORMAL); });
}

} // namespace PictureBytes
