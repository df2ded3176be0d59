#include "PictureFile.h"
#include <algorithm>
#include <iterator>
#include <stdexcept>
#include "BitmapBits.h"
#include "FileWindow.h"
#include "GifFrames.h"
#include "IconImages.h"
#include "JpegScans.h"
#include "PngChunks.h"
#include "TiffPages.h"

namespace {

// The first read holds the header of every format but for what may lie before or past it (a
// JPEG's segments before its frame, a TIFF's directory, an icon file's images), and an icon
// file's directory.
const DWORD kFirstRead = 64 << 10;
// The rest comes in reads of at most this.
const DWORD kMostRead = 64 << 20;
// Room for what an extractor puts past the bytes it is given: a TIFF's directory of the entries
// it keeps (a few hundred bytes), a GIF's trailer.
const size_t kAppendedRoom = 4 << 10;

// Room for what a picture carries beside its pixels in any format: a profile, texts, a thumbnail,
// metadata, as the check let through before; and a GIF's extensions before its first frame.
const unsigned long long kOtherBytesRoom = 1 << 20;
// Of that room, what is read: a small picture's decode costs little, and reading a megabyte of
// small chunks or comments before or beside it cost more here (1 to 3 ms against 1 ms for a 64 x 64
// PNG). As much as the first read and 16 bytes a pixel; a large chunk passed over costs no read.
const unsigned long long kReadRoomBase = kFirstRead, kReadRoomPerPixel = 16;

unsigned long long ReadRoom(long long pixels)
{
    return std::min(kOtherBytesRoom, kReadRoomBase + kReadRoomPerPixel * static_cast<unsigned long long>(pixels));
}
// An icon file's images, each of rows of 16-bit RGBA at most (8 bytes a pixel, a byte a row).
const unsigned long long kIconBytesPerPixel = 9;
// A TIFF's first page takes what its strips or tiles may take as the extractor weighs them, twice
// its samples and room, or, before its directory is read, 16 bytes a pixel: four samples of 32 bits
// stored as they are. Its other pages are never read.
const unsigned long long kTiffBytesPerPixel = 16;
// A GIF's screen and its colour table.
const unsigned long long kGifScreenBytes = 13 + 3 * 256;
// A metafile holds no pixels until it is drawn: its records, as many as the check let through
// before.
const unsigned long long kMetafileBytes = 4 << 20;

// The most bytes a sound file of a format with `pixels` pixels, whose first `count` bytes are
// `start`, holds beside the room every file has; 0 when the first bytes are no such picture.
typedef unsigned long long (*MostBytes)(long long pixels, const PictureLimit& limit, const BYTE* start, size_t count);

unsigned long long PngBytes(long long, const PictureLimit&, const BYTE* start, size_t count)
{
    return PngChunks::MostSoundBytes(start, count);
}

unsigned long long BitmapBytes(long long, const PictureLimit& limit, const BYTE* start, size_t count)
{
    return BitmapBits::MostSoundBytes(start, count, limit);
}

unsigned long long IconBytes(long long pixels, const PictureLimit&, const BYTE*, size_t)
{
    return kIconBytesPerPixel * pixels;
}

// What the segments drawn from take; its comments and application segments left out (profiles,
// metadata, a thumbnail) cost only their read, within the room every file has.
unsigned long long JpegBytes(long long pixels, const PictureLimit&, const BYTE*, size_t)
{
    return JpegScans::MostBytes(pixels);
}

unsigned long long TiffBytes(long long pixels, const PictureLimit& limit, const BYTE* start, size_t count)
{
    const unsigned long long page = TiffPages::MostPageBytes(start, count, limit);
    return page ? page : kTiffBytesPerPixel * pixels;
}

// The first frame is at most as large as the picture the header gives, which it may widen.
unsigned long long GifBytes(long long pixels, const PictureLimit&, const BYTE*, size_t)
{
    return kGifScreenBytes + GifFrames::MostFrameBytes(pixels);
}

unsigned long long MetafileBytes(long long, const PictureLimit&, const BYTE*, size_t)
{
    return kMetafileBytes;
}

// Where the picture drawn ends, as a file's first `size` bytes tell it (past them, when they tell
// where); 0 while they do not.
typedef size_t (*DrawnEnd)(const BYTE* file, size_t size);

// A walk of chunks or segments, whose picture is weighed against the limit once kept.
template <BOOL (*walk)(CFileWindow*, std::vector<BYTE>*)>
BOOL WeighedOnceKept(CFileWindow* file, std::vector<BYTE>* kept, const PictureLimit&)
{
    return walk(file, kept);
}

// Each format's bound; for a picture drawn from the file's start alone (a GIF's first frame, a
// bitmap's bits, the icon images a decoder may take) where that ends: the file is read to there,
// never past the bound, and what follows is never read; for a file of chunks or segments, its
// walk; for a TIFF, its first page's walk. What a walk keeps is held to the bound; a file past
// the bound is refused, but for one whose rest is never read (what follows what is drawn, a
// TIFF's other pages, wherever they lie).
struct FileBound
{
    CPictureHeader::Format format;
    MostBytes mostBytes;
    DrawnEnd drawnEnd;
    CPictureFile::Skim skim;
    BOOL restUnread;
};

const FileBound kBounds[] = {
    { CPictureHeader::Png, &PngBytes, nullptr, &WeighedOnceKept<&PngChunks::SkimInto>, FALSE },
    { CPictureHeader::Bmp, &BitmapBytes, &BitmapBits::DrawnEnd, nullptr, TRUE },
    { CPictureHeader::Icon, &IconBytes, &IconImages::DrawnEnd, nullptr, TRUE },
    { CPictureHeader::Gif, &GifBytes, &GifFrames::DrawnEnd, nullptr, TRUE },
    { CPictureHeader::Tiff, &TiffBytes, nullptr, &TiffPages::SkimInto, TRUE },
    { CPictureHeader::Jpeg, &JpegBytes, nullptr, &WeighedOnceKept<&JpegScans::SkimInto>, FALSE },
    { CPictureHeader::Metafile, &MetafileBytes, nullptr, nullptr, FALSE },
};

unsigned long long SizeOf(HANDLE file)
{
    LARGE_INTEGER size = {};
    return file != INVALID_HANDLE_VALUE && GetFileSizeEx(file, &size) ? size.QuadPart : 0;
}

} // namespace

CPictureFile::CPictureFile(const CString& path, const PictureLimit& limit, CPictureHeader::Format only)
    : m_file(CPictureHeader::OpenToRead(path)), m_size(SizeOf(m_file))
{
    m_read = Read(limit, only);
}

CPictureFile::~CPictureFile()
{
    if (m_file != INVALID_HANDLE_VALUE) CloseHandle(m_file);
}

BOOL CPictureFile::Read(const PictureLimit& limit, CPictureHeader::Format only)
{
    ReadTo(kFirstRead);
    const CPictureHeader::Format format = CPictureHeader::FormatOf(m_bytes.data(), m_bytes.size());
    const FileBound* bound = std::find_if(std::begin(kBounds), std::end(kBounds), [&](const FileBound& b) { return b.format == format; });
    if (bound == std::end(kBounds) || (only != CPictureHeader::Unknown && format != only)) return FALSE;
    // No file larger than a picture at the limit can be is read further, not even for its header.
    auto most = [&](long long pixels, unsigned long long room) {
        const unsigned long long bytes = bound->mostBytes(pixels, limit, m_bytes.data(), m_bytes.size());
        return bytes ? bytes + room : 0;
    };
    const unsigned long long mostAtLimit = most(limit.mostPixels, kOtherBytesRoom);
    if (mostAtLimit == 0 || (!bound->restUnread && m_size > mostAtLimit)) return FALSE;
    if (bound->skim) {
        // A walk that reads only what is drawn (a TIFF's first page where it lies) is held by what
        // it keeps; a walk of every chunk or segment, by what it reads.
        const long long pixels = bound->restUnread ? 0 : HeaderPixelsRead(limit);
        if (pixels < 0) return FALSE;
        const unsigned long long mostWalked = pixels ? most(pixels, ReadRoom(pixels)) : mostAtLimit;
        return ReadSkimmed(bound->skim, mostWalked, limit) &&
               (bound->restUnread ? m_bytes.size() : m_size) <= most(m_header.GetPixels(), kOtherBytesRoom);
    }
    if (!MakeRoom(std::min(m_size, mostAtLimit))) return FALSE;
    m_header = ReadHeader(mostAtLimit);
    if (!m_header.IsWithin(limit)) return FALSE;
    const unsigned long long mostRead = most(m_header.GetPixels(), ReadRoom(m_header.GetPixels()));
    if (!bound->drawnEnd) return m_size <= mostRead && ReadTo(m_size);
    // Read on until the bytes hold what is drawn: to its end once they tell it, else as far again
    // each time.
    for (size_t read = 0; read != m_bytes.size();) {
        const size_t end = bound->drawnEnd(m_bytes.data(), m_bytes.size());
        if (end != 0 && end <= m_bytes.size()) break;
        read = m_bytes.size();
        if (!ReadTo(std::min<unsigned long long>(mostRead, end ? end : 2ull * read))) return FALSE;
    }
    return m_bytes.size() <= mostRead;  // what was read for its header may reach further
}

// The pixels of the header the first bytes read hold; 0 when it lies past them, -1 when they hold
// none within the limit.
long long CPictureFile::HeaderPixelsRead(const PictureLimit& limit) const
{
    unsigned long long wanted = 0;
    const CPictureHeader header = CPictureHeader::OfFileStart(m_bytes.data(), m_bytes.size(), &wanted);
    if (header.IsWithin(limit)) return header.GetPixels();
    return wanted == 0 ? -1 : 0;
}

// The bytes of a file of chunks or segments its walk keeps, reading no more than `mostWalked` of
// it, its first bytes read already; its header is read from what it keeps.
BOOL CPictureFile::ReadSkimmed(Skim skim, unsigned long long mostWalked, const PictureLimit& limit)
{
    unsigned long long wanted = 0;
    std::vector<BYTE> first;
    first.swap(m_bytes);
    if (!MakeRoom(std::min(m_size, mostWalked))) return FALSE;
    CFileWindow window(m_file, m_size, &first, mostWalked);
    if (!skim(&window, &m_bytes, limit) || window.IsSpent()) return FALSE;
    m_header = CPictureHeader::OfFileStart(m_bytes.data(), m_bytes.size(), &wanted);
    return m_header.IsWithin(limit);
}

// Memory for the bytes to come at once, so that none is copied as more are read; it is touched
// only as they are. An extractor may put a few bytes past them: a GIF's trailer, a TIFF's
// directory.
BOOL CPictureFile::MakeRoom(unsigned long long size)
{
    try {
        m_bytes.reserve(static_cast<size_t>(size + kAppendedRoom));
    } catch (const std::exception&) {
        return FALSE;
    }
    return TRUE;
}

CPictureHeader CPictureFile::ReadHeader(unsigned long long most)
{
    unsigned long long wanted = 0;
    for (;;) {
        const CPictureHeader header = CPictureHeader::OfFileStart(m_bytes.data(), m_bytes.size(), &wanted);
        const size_t read = m_bytes.size();
        if (wanted <= read || read >= std::min(m_size, most)) return header;
        // Read on to where it lies, and as far again: no header takes many reads.
        if (!ReadTo(std::min(most, std::max<unsigned long long>(wanted, 2ull * read))) || m_bytes.size() == read)
            return header;  // no memory for it, or the file was cut meanwhile
    }
}

BOOL CPictureFile::ReadTo(unsigned long long end)
{
    size_t at = m_bytes.size();
    end = std::min(end, m_size);
    if (end <= at) return TRUE;
    try {
        m_bytes.resize(static_cast<size_t>(end));
    } catch (const std::exception&) {
        return FALSE;
    }
    for (DWORD read = 1; at < m_bytes.size() && read > 0; at += read)
        read = CPictureHeader::ReadFileAt(m_file, at, m_bytes.data() + at, static_cast<DWORD>(std::min<size_t>(kMostRead, m_bytes.size() - at)));
    m_bytes.resize(at);
    return TRUE;
}
