#pragma once
// Reads one zip archive through minizip: entry records with their times, and extraction into a
// file under a base folder, into an open file handle or into memory. Every call returns a
// ZipResult.
#include "CString.h"
#include "ZipEntryInfo.h"
#include "ZipSource.h"
#include <minizip/unzip.h>
#include <string>
#include <vector>

class CZipReader
{
public:
    CZipReader();
    ~CZipReader();
    CZipReader(const CZipReader&) = delete;
    CZipReader& operator=(const CZipReader&) = delete;

    // Source by mode (ZipMode): a file name, an open file handle, or a memory block of the given
    // length that stays the caller's and must outlive the reader's use of it.
    int Open(const void* source, unsigned length, int mode, const char* baseFolder);

    // Index -1 gives the number of entries in out->index.
    int GetEntry(int index, ZipEntryInfo* out);

    // Mode 2: target is a path relative to the base folder; mode 1: an open file handle (neither
    // created nor closed here); mode 3: a buffer of the given length, filled call after call
    // (ZIP_MORE while data came, ZIP_OK once none is left).
    int ExtractEntry(int index, void* target, unsigned length, int mode);

    int Close();

private:
    int EntryCount() const { return m_entryCount; }
    int MoveTo(int index);
    int ReadEntry(int index, ZipEntryInfo* out);
    int ReadStoredName(unz_file_info64& info, std::string& stored);
    int ReadLocalExtraField(std::vector<BYTE>& extra);
    void CloseOpenEntry();

    int ExtractToFile(const ZipEntryInfo& entry, const char* target);
    int ExtractToHandle(const ZipEntryInfo& entry, HANDLE file);
    int ExtractToMemory(int index, void* buffer, unsigned length);
    int CopyEntryData(HANDLE file);

    unzFile m_archive;          // null when no archive is open
    int m_openEntry;            // entry opened for reading in memory mode, -1 when none
    ZipEntryInfo m_cachedEntry; // the record GetEntry filled last
    int m_cachedIndex;          // -1 when none
    CString m_baseFolder;       // ends with a backslash unless empty
    int m_entryCount;
    int m_currentIndex;         // minizip's current entry
    CZipSource m_source;
};
