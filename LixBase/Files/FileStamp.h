#pragma once
// What tells one version of a file from the next: whether it exists, its size and the time of
// its last write. The caches of what was read or decoded from a file compare stamps to learn
// that the file changed on disk.
#include "CString.h"

struct CFileStamp
{
    static CFileStamp Of(const CString& path);

    bool exists = false;
    unsigned long long lastWrite = 0;
    unsigned long long size = 0;

    bool operator==(const CFileStamp& other) const
    {
        return exists == other.exists && lastWrite == other.lastWrite && size == other.size;
    }
    bool operator!=(const CFileStamp& other) const { return !(*this == other); }
};
