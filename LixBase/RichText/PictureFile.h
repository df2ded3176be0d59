#pragma once
// A picture file read for its check, once, front to back, in large reads: its first bytes, which
// give its header (read further, in larger reads, when the header lies past them: a JPEG's
// tables); nothing more when the header is past the limit; else, never past what a sound file of
// its pixels can hold, the rest of it (a larger file is refused), or for a GIF, a bitmap or an
// icon file as much of it as what is drawn takes (the first frame, the bits, the images a decoder
// may take), whatever follows. A PNG's chunks and a JPEG's segments are walked through a window
// (CFileWindow): only those its picture may draw from are held, the others passed over unread. A
// TIFF's first page is read through it where it lies, its directory, values and strips or tiles,
// and nothing else of the file, which may be of any size. Once its header gives its pixels, a
// small picture is read within a room of its size beside them. A header is never read in small reads
// here: a JPEG's thousands of segments before its frame would cost a read each.
#include <windows.h>
#include <vector>
#include "CString.h"
#include "PictureHeader.h"

class CFileWindow;

class CPictureFile
{
public:
    // Walks a file, putting after the bytes what its picture may draw from, for a use of that
    // limit, and passing over the rest unread: FALSE when it refuses the file.
    typedef BOOL (*Skim)(CFileWindow* file, std::vector<BYTE>* kept, const PictureLimit& limit);

    // The file at `path` read for a use of that limit, when it is of the format `only` (Unknown:
    // any picture).
    CPictureFile(const CString& path, const PictureLimit& limit, CPictureHeader::Format only = CPictureHeader::Unknown);
    ~CPictureFile();
    CPictureFile(const CPictureFile&) = delete;
    CPictureFile& operator=(const CPictureFile&) = delete;

    const CPictureHeader& Header() const { return m_header; }
    // Whether it was read past its header: a picture within the limit and the bounds of its format.
    BOOL IsRead() const { return m_read; }
    // What was read of it, from its start (a PNG's or JPEG's chunks or segments its picture may draw
    // from, a TIFF of its first page alone): up to where it ends now when it was cut meanwhile.
    std::vector<BYTE>* Bytes() { return &m_bytes; }
    // Its size when it was opened, read or not.
    unsigned long long Size() const { return m_size; }

private:
    // The bytes read to `end` (or to the file's end, when it comes first), in large reads: FALSE
    // when there is no memory for them.
    BOOL ReadTo(unsigned long long end);
    BOOL MakeRoom(unsigned long long size);
    // The header from the bytes read, read further while it lies past them, to `most` at most.
    CPictureHeader ReadHeader(unsigned long long most);
    BOOL Read(const PictureLimit& limit, CPictureHeader::Format only);
    long long HeaderPixelsRead(const PictureLimit& limit) const;
    BOOL ReadSkimmed(Skim skim, unsigned long long mostWalked, const PictureLimit& limit);

    const HANDLE m_file;
    const unsigned long long m_size;
    std::vector<BYTE> m_bytes;
    CPictureHeader m_header;
    BOOL m_read = FALSE;
};
