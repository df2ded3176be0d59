#include "PictureHeader.h"
#include "FilePath.h"
#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

namespace {

// Bytes at an offset of a file or of a block of memory.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // How many bytes it read: fewer than asked at the end.
    virtual DWORD ReadSome(unsigned long long offset, void* buffer, DWORD size) = 0;

    // A read past the end fails.
    BOOL Read(unsigned long long offset, void* buffer, DWORD size) { return ReadSome(offset, buffer, size) == size; }
    BOOL ReadByte(unsigned long long offset, BYTE* value) { return Read(offset, value, 1); }
};

class FileSource : public ByteSource
{
public:
    explicit FileSource(HANDLE file) : m_file(file) {}
    DWORD ReadSome(unsigned long long offset, void* buffer, DWORD size) override
    {
        return CPictureHeader::ReadFileAt(m_file, offset, buffer, size);
    }

private:
    HANDLE m_file;
};

// Bytes in memory: a block, or the first bytes of a file read so far, where a read past them
// says how far the file would have to be read.
class MemorySource : public ByteSource
{
public:
    MemorySource(const void* data, size_t size) : m_data(static_cast<const BYTE*>(data)), m_size(data ? size : 0) {}
    DWORD ReadSome(unsigned long long offset, void* buffer, DWORD size) override
    {
        if (offset + size > m_size) m_wanted = std::max(m_wanted, offset + size);
        if (offset >= m_size) return 0;
        const DWORD count = static_cast<DWORD>(std::min<unsigned long long>(size, m_size - offset));
        memcpy(buffer, m_data + offset, count);
        return count;
    }

    // The end of the furthest read past the bytes; 0 when none was.
    unsigned long long Wanted() const { return m_wanted; }

private:
    const BYTE* m_data;
    size_t m_size;
    unsigned long long m_wanted = 0;
};

unsigned Little16(const BYTE* p) { return p[0] | (p[1] << 8); }
unsigned long Little32(const BYTE* p) { return Little16(p) | (static_cast<unsigned long>(Little16(p + 2)) << 16); }
unsigned Big16(const BYTE* p) { return (p[0] << 8) | p[1]; }
unsigned long Big32(const BYTE* p) { return (static_cast<unsigned long>(Big16(p)) << 16) | Big16(p + 2); }

const BYTE kPngSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };

// A header is read in a bounded number of small reads, whatever the file holds: one that needs
// more (a JPEG of thousands of segments before its frame, a GIF of endless extensions) is taken
// for no picture.
const int kMostSteps = 4096;
// More images than any icon file holds.
const unsigned kMostIconImages = 256;
// The first bytes that sign a file as a picture of a format: a metafile's header.
const DWORD kSignedBytes = 48;

} // namespace

// The readers of each format, over a source.
class CPictureHeaderReader
{
public:
    explicit CPictureHeaderReader(ByteSource& source) : m_source(source) {}

    CPictureHeader ReadFile()
    {
        BYTE start[kSignedBytes] = {};
        if (!m_source.Read(0, start, 16)) return CPictureHeader();
        m_source.Read(16, start + 16, kSignedBytes - 16);  // only metafiles need that far
        switch (FormatOf(start)) {
        case CPictureHeader::Png: return Png(0);
        case CPictureHeader::Jpeg: return Jpeg();
        case CPictureHeader::Gif: return Gif(start);
        case CPictureHeader::Bmp: return Dib(14);
        case CPictureHeader::Icon: return Icon(Little16(start + 4));
        case CPictureHeader::Tiff: return start[0] == 'M' ? Tiff(Big32(start + 4), TRUE) : Tiff(Little32(start + 4), FALSE);
        case CPictureHeader::Metafile: return CPictureHeader(CPictureHeader::Metafile, 0, 0);
        default: return CPictureHeader();
        }
    }

    // The format a file's first bytes (kSignedBytes, zeros past its end) sign it as.
    static CPictureHeader::Format FormatOf(const BYTE* start)
    {
        if (memcmp(start, kPngSignature, 8) == 0) return CPictureHeader::Png;
        if (start[0] == 0xFF && start[1] == 0xD8) return CPictureHeader::Jpeg;
        if (memcmp(start, "GIF87a", 6) == 0 || memcmp(start, "GIF89a", 6) == 0) return CPictureHeader::Gif;
        if (start[0] == 'B' && start[1] == 'M') return CPictureHeader::Bmp;
        if (Little16(start) == 0 && (Little16(start + 2) == 1 || Little16(start + 2) == 2)) return CPictureHeader::Icon;
        if (memcmp(start, "II*\0", 4) == 0 || memcmp(start, "MM\0*", 4) == 0) return CPictureHeader::Tiff;
        if (IsMetafile(start)) return CPictureHeader::Metafile;
        return CPictureHeader::Unknown;
    }

    // A resource holds a PNG or a DIB.
    CPictureHeader ReadResource()
    {
        BYTE start[8] = {};
        if (m_source.Read(0, start, 8) && memcmp(start, kPngSignature, 8) == 0) return Png(0);
        return Dib(0);
    }

private:
    // The header chunk, of 13 bytes, follows the signature; then the other chunks.
    CPictureHeader Png(unsigned long long at)
    {
        BYTE chunk[8 + 13];
        if (!m_source.Read(at + 8, chunk, sizeof(chunk)) || memcmp(chunk + 4, "IHDR", 4) != 0) return CPictureHeader();
        return CPictureHeader(CPictureHeader::Png, Big32(chunk + 8), Big32(chunk + 12));
    }

    // The segments up to the first frame header, which gives the size.
    CPictureHeader Jpeg()
    {
        unsigned long long at = 2;
        for (int step = 0; step < kMostSteps; ++step) {
            BYTE marker[2];
            if (!m_source.Read(at, marker, 2) || marker[0] != 0xFF) return CPictureHeader();
            if (marker[1] == 0xFF) {  // fill byte
                ++at;
                continue;
            }
            at += 2;
            const BYTE kind = marker[1];
            if (kind == 0x01 || (kind >= 0xD0 && kind <= 0xD7)) continue;  // no length
            if (kind == 0xD9 || kind == 0xDA) return CPictureHeader();     // end, or data before any frame
            BYTE segment[7];
            if (!m_source.Read(at, segment, 7) || Big16(segment) < 2) return CPictureHeader();
            const BOOL frame = kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC;
            if (frame) return CPictureHeader(CPictureHeader::Jpeg, Big16(segment + 5), Big16(segment + 3));
            at += Big16(segment);
        }
        return CPictureHeader();
    }

    // The screen, and the first image, which may reach beyond it.
    CPictureHeader Gif(const BYTE* start)
    {
        long long width = Little16(start + 6), height = Little16(start + 8);
        unsigned long long at = 13;
        if (start[10] & 0x80) at += 3ull << ((start[10] & 7) + 1);
        for (int step = 0; step < kMostSteps; ++step) {
            BYTE block[10];
            if (!m_source.ReadByte(at, block)) return CPictureHeader();
            if (block[0] == 0x2C) {
                if (!m_source.Read(at, block, 10)) return CPictureHeader();
                width = std::max<long long>(width, Little16(block + 1) + Little16(block + 5));
                height = std::max<long long>(height, Little16(block + 3) + Little16(block + 7));
                return CPictureHeader(CPictureHeader::Gif, width, height);
            }
            if (block[0] != 0x21) return CPictureHeader();  // the trailer, or no GIF
            at += 2;                                         // past the extension's label
            BYTE length = 1;
            for (; step < kMostSteps && length != 0; ++step) {
                if (!m_source.ReadByte(at, &length)) return CPictureHeader();
                at += 1 + length;  // a sub-block, or the terminator
            }
        }
        return CPictureHeader();
    }

    // A bitmap's info header at the offset: the old core header of 16-bit sizes, or one of the
    // later ones, of 32-bit sizes, whose height is negative for a top-down bitmap.
    CPictureHeader Dib(unsigned long long at)
    {
        BYTE info[12];
        if (!m_source.Read(at, info, 12)) return CPictureHeader();
        const unsigned long size = Little32(info);
        if (size == 12) return CPictureHeader(CPictureHeader::Bmp, Little16(info + 4), Little16(info + 6));
        const unsigned long laterSizes[] = { 40, 52, 56, 64, 108, 124 };
        if (std::find(std::begin(laterSizes), std::end(laterSizes), size) == std::end(laterSizes)) return CPictureHeader();
        const long long width = static_cast<LONG>(Little32(info + 4));
        const long long height = static_cast<LONG>(Little32(info + 8));
        return CPictureHeader(CPictureHeader::Bmp, width, height < 0 ? -height : height);
    }

    // Every image of the directory, as the directory gives it and as its own header does (a PNG,
    // or a DIB whose height counts the mask). Entries naming one image (its offset and size) read
    // and count it once: the file holds it once.
    CPictureHeader Icon(unsigned count)
    {
        if (count == 0 || count > kMostIconImages) return CPictureHeader();
        std::vector<BYTE> directory(count * 16);
        if (!m_source.Read(6, directory.data(), static_cast<DWORD>(directory.size()))) return CPictureHeader();
        long long width = 0, height = 0, pixels = 0;
        std::set<std::pair<unsigned long, unsigned long>> images;
        for (unsigned n = 0; n < count; ++n) {
            const BYTE* entry = &directory[n * 16];
            if (!images.insert({ Little32(entry + 12), Little32(entry + 8) }).second) continue;
            long long ownWidth = 0, ownHeight = 0;
            if (!ReadIconImage(Little32(entry + 12), &ownWidth, &ownHeight)) return CPictureHeader();
            const long long imageWidth = std::max<long long>(entry[0] ? entry[0] : 256, ownWidth);
            const long long imageHeight = std::max<long long>(entry[1] ? entry[1] : 256, ownHeight);
            width = std::max(width, imageWidth);
            height = std::max(height, imageHeight);
            pixels += imageWidth * imageHeight;
        }
        CPictureHeader header(CPictureHeader::Icon, width, height);
        if (header.m_format == CPictureHeader::Icon) header.m_pixels = pixels;
        return header;
    }

    BOOL ReadIconImage(unsigned long long at, long long* width, long long* height)
    {
        BYTE start[8] = {};
        const BOOL png = m_source.Read(at, start, 8) && memcmp(start, kPngSignature, 8) == 0;
        const CPictureHeader own = png ? Png(at) : Dib(at);
        *width = own.GetWidth();
        *height = png ? own.GetHeight() : own.GetHeight() / 2;  // the mask below the colours
        return own.GetFormat() != CPictureHeader::Unknown;
    }

    // The first directory's width (tag 256) and length (257), each a short or a long, each given
    // once: the decoder takes the first of two entries of one tag, and a reader that took the last
    // would let through a picture of any size.
    CPictureHeader Tiff(unsigned long long at, BOOL bigEndian)
    {
        auto read16 = [bigEndian](const BYTE* p) { return bigEndian ? Big16(p) : Little16(p); };
        auto read32 = [bigEndian](const BYTE* p) { return bigEndian ? Big32(p) : Little32(p); };
        BYTE countBytes[2];
        if (!m_source.Read(at, countBytes, 2)) return CPictureHeader();
        const unsigned count = read16(countBytes);
        if (count == 0 || count > static_cast<unsigned>(kMostSteps)) return CPictureHeader();
        std::vector<BYTE> entries(count * 12);
        if (!m_source.Read(at + 2, entries.data(), static_cast<DWORD>(entries.size()))) return CPictureHeader();
        long long size[2] = {};  // the width, the length
        BOOL given[2] = {};
        for (unsigned n = 0; n < count; ++n) {
            const BYTE* entry = &entries[n * 12];
            const unsigned tag = read16(entry), type = read16(entry + 2);
            if (tag != 256 && tag != 257) continue;
            if (given[tag - 256]) return CPictureHeader();
            given[tag - 256] = TRUE;
            if (type == 3 || type == 4) size[tag - 256] = type == 3 ? read16(entry + 8) : read32(entry + 8);
        }
        return CPictureHeader(CPictureHeader::Tiff, size[0], size[1]);
    }

    // An enhanced metafile (its first record, the header, with its signature), a placeable
    // metafile, or a plain Windows metafile (in memory or on disk, with its header of 9 words).
    static BOOL IsMetafile(const BYTE* start)
    {
        if (Little32(start) == 1 && Little32(start + 40) == 0x464D4520) return TRUE;
        if (Little32(start) == 0x9AC6CDD7) return TRUE;
        return (Little16(start) == 1 || Little16(start) == 2) && Little16(start + 2) == 9;
    }

    ByteSource& m_source;
};

CPictureHeader::CPictureHeader(Format format, long long width, long long height)
{
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX) {
        if (format != Metafile) return;  // a picture of no pixels, or of more than anyone reads
        width = height = 0;
    }
    m_format = format;
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    m_pixels = width * height;
}

CPictureHeader CPictureHeader::OfFile(const CString& path)
{
    const HANDLE file = OpenToRead(path);
    if (file == INVALID_HANDLE_VALUE) return CPictureHeader();
    FileSource source(file);
    const CPictureHeader header = CPictureHeaderReader(source).ReadFile();
    CloseHandle(file);
    return header;
}

CPictureHeader CPictureHeader::OfFileStart(const BYTE* start, size_t count, unsigned long long* wanted)
{
    MemorySource source(start, count);
    const CPictureHeader header = CPictureHeaderReader(source).ReadFile();
    *wanted = header.m_format == Unknown ? source.Wanted() : 0;
    return header;
}

CPictureHeader::Format CPictureHeader::FormatOf(const BYTE* start, size_t count)
{
    BYTE signature[kSignedBytes] = {};
    memcpy(signature, start, std::min<size_t>(count, kSignedBytes));
    return count >= 16 ? CPictureHeaderReader::FormatOf(signature) : Unknown;
}

CPictureHeader CPictureHeader::OfResource(const void* data, DWORD size)
{
    MemorySource source(data, size);
    return CPictureHeaderReader(source).ReadResource();
}

BOOL CPictureHeader::IsWithin(const PictureLimit& limit) const
{
    if (m_format == Metafile) return TRUE;
    return m_format != Unknown && SizeIsWithin(m_width, m_height, limit) && m_pixels <= limit.mostPixels;
}

BOOL CPictureHeader::SizeIsWithin(int width, int height, const PictureLimit& limit)
{
    return width > 0 && height > 0 && width <= limit.mostSide && height <= limit.mostSide &&
           static_cast<long long>(width) * height <= limit.mostPixels;
}

HANDLE CPictureHeader::OpenToRead(const CString& path)
{
    // Others may write, rename or delete the file meanwhile: a skin is replaced while widgets live.
    // Through the wide call, a picture deeper than the plain calls reach is read too.
    return CreateFileW(WideFilePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

DWORD CPictureHeader::ReadFileAt(HANDLE file, unsigned long long offset, void* buffer, DWORD size)
{
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD read = 0;
    return ReadFile(file, buffer, size, &read, &at) ? read : 0;
}
