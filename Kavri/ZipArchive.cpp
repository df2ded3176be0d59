#include "ZipArchive.h"
#include "ZipReader.h"

namespace {

int g_lastZipResult = ZIP_OK;

int Keep(int result)
{
    g_lastZipResult = result;
    return result;
}

// ZIP_OK when the handle is one of ours.
int CheckHandle(HZIPARCHIVE archive)
{
    if (!archive) return ZIP_ARGUMENTS;
    return archive->kind == ZIP_HANDLE_READER ? ZIP_OK : ZIP_NOT_ZIP_HANDLE;
}

} // namespace

HZIPARCHIVE OpenZipArchive(const void* source, unsigned length, int mode, const char* baseFolder)
{
    CZipReader* reader = new CZipReader;
    if (Keep(reader->Open(source, length, mode, baseFolder)) != ZIP_OK) {
        delete reader;
        return nullptr;
    }
    return new ZipArchiveHandle{ ZIP_HANDLE_READER, reader };
}

int GetZipEntry(HZIPARCHIVE archive, int index, ZipEntryInfo* out)
{
    int result = CheckHandle(archive);
    return Keep(result != ZIP_OK ? result : archive->reader->GetEntry(index, out));
}

int ExtractZipEntry(HZIPARCHIVE archive, int index, void* target, unsigned length, int mode)
{
    int result = CheckHandle(archive);
    return Keep(result != ZIP_OK ? result
                                 : archive->reader->ExtractEntry(index, target, length, mode));
}

int CloseZipArchive(HZIPARCHIVE archive)
{
    int result = CheckHandle(archive);
    if (result != ZIP_OK) return Keep(result);
    result = archive->reader->Close();
    delete archive->reader;
    delete archive;
    return Keep(result);
}

int GetLastZipResult()
{
    return g_lastZipResult;
}

BOOL CreateFolderPath(const char* baseFolder, const char* path)
{
    if (!path) return FALSE;
    CString base = baseFolder ? baseFolder : "";
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            CreateDirectoryA(base + CString(path, static_cast<int>(p - path)), nullptr);
    CString whole = base + path;
    CreateDirectoryA(whole, nullptr);
    DWORD attributes = GetFileAttributesA(whole);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

FILETIME UnixTimeToFileTime(int seconds)
{
    // FILETIME counts 100-ns ticks from 1601-01-01 UTC; 1970 lies 11644473600 s later.
    const LONGLONG ticksPerSecond = 10000000;
    const LONGLONG epochOffset = 11644473600LL;
    ULARGE_INTEGER ticks;
    ticks.QuadPart = static_cast<ULONGLONG>((seconds + epochOffset) * ticksPerSecond);
    FILETIME time;
    time.dwLowDateTime = ticks.LowPart;
    time.dwHighDateTime = ticks.HighPart;
    return time;
}
