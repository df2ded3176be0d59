#include "PictureFiles.h"
#include <zlib.h>
#include <string>

namespace {

void AppendBig32(std::string& out, unsigned long value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void AppendLittle(std::string& out, unsigned long value, int bytes)
{
    for (int n = 0; n < bytes; ++n) out += static_cast<char>((value >> (8 * n)) & 0xFF);
}

void AppendChunk(std::string& out, const char* type, const std::string& data)
{
    AppendBig32(out, static_cast<unsigned long>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    AppendBig32(out, crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
}

// Rows of zero bits (the palette's one colour), each after its filter byte, deflated a band of
// rows at a time.
bool DeflateZeroRows(int width, int height, std::string& out)
{
    z_stream stream = {};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    const std::string band(static_cast<size_t>((width + 7) / 8 + 1) * 64, '\0');
    char buffer[65536];
    int rowsLeft = height, status = Z_OK;
    while (status != Z_STREAM_END) {
        const int rows = rowsLeft < 64 ? rowsLeft : 64;
        rowsLeft -= rows;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(band.data()));
        stream.avail_in = static_cast<uInt>(band.size() / 64 * rows);
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof(buffer);
            status = deflate(&stream, rowsLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, sizeof(buffer) - stream.avail_out);
        } while (stream.avail_out == 0 && status != Z_STREAM_END);
        if (status == Z_STREAM_ERROR) break;
    }
    deflateEnd(&stream);
    return status == Z_STREAM_END;
}

bool WriteAll(const CString& path, const std::string& bytes)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

} // namespace

namespace PictureFiles {

bool WritePlainPng(const CString& path, int width, int height, COLORREF colour)
{
    std::string header, palette, pixels;
    AppendBig32(header, width);
    AppendBig32(header, height);
    header += std::string("\x01\x03\x00\x00\x00", 5);  // 1 bit, palette, deflate, no filter, no interlace
    palette += static_cast<char>(GetRValue(colour));
    palette += static_cast<char>(GetGValue(colour));
    palette += static_cast<char>(GetBValue(colour));
    if (!DeflateZeroRows(width, height, pixels)) return false;
    std::string png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "PLTE", palette);
    AppendChunk(png, "IDAT", pixels);
    AppendChunk(png, "IEND", "");
    return WriteAll(path, png);
}

bool WritePlainBitmap(const CString& path, int width, int height, COLORREF colour)
{
    // Each row: runs of at most 255 pixels of colour 0, then the end of the line; then the end
    // of the bitmap.
    std::string row;
    for (int left = width; left > 0; left -= 255) {
        row += static_cast<char>(left < 255 ? left : 255);
        row += '\0';
    }
    row += std::string("\0\0", 2);
    std::string pixels;
    pixels.reserve(row.size() * height + 2);
    for (int y = 0; y < height; ++y) pixels += row;
    pixels += std::string("\0\1", 2);

    const unsigned long headers = 14 + 40 + 4;
    std::string bitmap = "BM";
    AppendLittle(bitmap, headers + static_cast<unsigned long>(pixels.size()), 4);
    AppendLittle(bitmap, 0, 4);
    AppendLittle(bitmap, headers, 4);
    AppendLittle(bitmap, 40, 4);
    AppendLittle(bitmap, width, 4);
    AppendLittle(bitmap, height, 4);
    AppendLittle(bitmap, 1, 2);           // planes
    AppendLittle(bitmap, 8, 2);           // bits a pixel
    AppendLittle(bitmap, BI_RLE8, 4);
    AppendLittle(bitmap, static_cast<unsigned long>(pixels.size()), 4);
    AppendLittle(bitmap, 2835, 4);        // 72 dots an inch
    AppendLittle(bitmap, 2835, 4);
    AppendLittle(bitmap, 1, 4);           // colours used
    AppendLittle(bitmap, 1, 4);
    AppendLittle(bitmap, (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour), 4);
    return WriteAll(path, bitmap + pixels);
}

} // namespace PictureFiles
