#pragma once
// The zip adapter as flat functions over a small handle, plus the folder and time helpers that
// extraction needs. Every function that returns a result also keeps it as the last result.
#include <windows.h>
#include "ZipEntryInfo.h"

class CZipReader;

enum { ZIP_HANDLE_READER = 1 };

struct ZipArchiveHandle
{
    int kind;  // ZIP_HANDLE_READER for a handle made by OpenZipArchive
    CZipReader* reader;
};
typedef ZipArchiveHandle* HZIPARCHIVE;

// Null when the archive cannot be opened; GetLastZipResult tells why.
HZIPARCHIVE OpenZipArchive(const void* source, unsigned length, int mode, const char* baseFolder);
int GetZipEntry(HZIPARCHIVE archive, int index, ZipEntryInfo* out);
int ExtractZipEntry(HZIPARCHIVE archive, int index, void* target, unsigned length, int mode);
// Frees the handle whatever the result.
int CloseZipArchive(HZIPARCHIVE archive);
int GetLastZipResult();

// Creates every folder of a relative path under the base folder, from the outermost in; folders
// that exist stay as they are. TRUE when the whole path is a folder afterwards.
BOOL CreateFolderPath(const char* baseFolder, const char* path);

// Seconds since 1970-01-01 UTC as a FILETIME.
FILETIME UnixTimeToFileTime(int seconds);
