#pragma once
// What the zip adapter tells about one archive entry, and the result codes of its calls.
#include <windows.h>

// Result codes of the zip adapter; every call also leaves its code as the last result.
enum ZipResult
{
    ZIP_OK               = 0,
    ZIP_DUPLICATE_HANDLE = 0x100,      // duplicating a given file handle failed
    ZIP_NO_FILE          = 0x200,      // opening or creating a file failed, or a refused name
    ZIP_WRITE            = 0x400,      // an extracted file was not written completely
    ZIP_MORE             = 0x600,      // memory mode: the buffer was filled and data remains
    ZIP_CORRUPT          = 0x700,      // an entry's local header, or the archive itself, is bad
    ZIP_READ             = 0x800,      // reading the archive failed
    ZIP_MISMATCH         = 0x900,      // an entry's data is longer than its directory record says, or
                                       // its checksum differs
    ZIP_ARGUMENTS        = 0x10000,    // null handle, entry index out of range, unknown mode
    ZIP_NOT_ZIP_HANDLE   = 0x80000,    // the handle is not a zip reader's
    ZIP_ALREADY_OPEN     = 0x1000000,  // the reader already holds an archive
    ZIP_NOT_DISK_FILE    = 0x2000000,  // a given file handle is not a disk file
    ZIP_INFLATE          = 0x5000000,  // memory mode: inflating the entry's data failed
};

// Where an archive is read from, and where an entry is extracted to.
enum ZipMode
{
    ZIP_MODE_HANDLE = 1,  // an open file handle
    ZIP_MODE_FILE   = 2,  // a file name (for extraction: relative to the base folder)
    ZIP_MODE_MEMORY = 3,  // a memory block of a given length
};

struct ZipEntryInfo
{
    int index;                      // the entry's position; for a request of -1, the entry count
    char name[MAX_PATH];            // as stored, "/" kept, in the ANSI code page (a name stored in
                                    // UTF-8 converted); at most MAX_PATH - 1 characters
    DWORD attributes;               // FILE_ATTRIBUTE_* bits
    FILETIME accessTime;
    FILETIME creationTime;
    FILETIME writeTime;
    int compressedSize;
    int uncompressedSize;
    BOOL nameNotInCodePage;         // stored in UTF-8 with characters that the ANSI code page lacks
                                    // (or not UTF-8 at all): `name` shows them as "?"
};
