#include "ZipReader.h"
#include "ZipArchive.h"
#include "SafeEntryName.h"

#include <limits.h>
#include <string>
#include <vector>

namespace {

const unsigned kCopyBlock = 16384;
const unsigned kUnixTimesTag = 0x5455;          // "UT", little-endian
const unsigned kUnicodePathTag = 0x7075;        // "up"
const unsigned long kUtf8NameFlag = 0x800;       // general purpose bit 11
const unsigned long kUnixFolderBit = 0x40000000; // S_IFDIR in the high word

unsigned ReadLittleEndian(const BYTE* p, int bytes)
{
    unsigned value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// Sizes past what an int holds read as the largest one: never as a small or negative size.
int SaturatedSize(ZPOS64_T size)
{
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

FILETIME DosTimeToFileTime(unsigned long dosDateTime)
{
    // Taken as it stands: DOS times carry no time zone.
    FILETIME time = {};
    DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &time);
    return time;
}

DWORD EntryAttributes(unsigned long external, const char* name)
{
    const DWORD kept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM
                     | FILE_ATTRIBUTE_ARCHIVE;
    DWORD attributes = external & kept;
    // Some tools mark folders only by the trailing separator of their name.
    size_t length = strlen(name);
    bool trailingSeparator = length > 0 && (name[length - 1] == '/' || name[length - 1] == '\\');
    if ((external & kUnixFolderBit) || (external & FILE_ATTRIBUTE_DIRECTORY) || trailingSeparator)
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    return attributes;
}

// The offset of the first record with that tag in an extra field, or the field's size when none:
// each record is a 2-byte tag, a 2-byte little-endian data size and the data.
size_t FindExtraRecord(const std::vector<BYTE>& extra, unsigned tag)
{
    for (size_t at = 0; at + 4 < extra.size(); at += 4 + ReadLittleEndian(&extra[at + 2], 2))
        if (ReadLittleEndian(&extra[at], 2) == tag) return at;
    return extra.size();
}

// The "UT" record of a local extra field holds a flag byte and then the write (1), access (2)
// and creation (4) times that its flags announce; a time cut off by the field's end is ignored.
void ApplyUnixTimes(const std::vector<BYTE>& extra, ZipEntryInfo* entry)
{
    const size_t size = extra.size();
    const size_t at = FindExtraRecord(extra, kUnixTimesTag);
    if (at == size) return;
    BYTE flags = extra[at + 4];
    size_t time = at + 5;
    FILETIME* targets[] = { &entry->writeTime, &entry->accessTime, &entry->creationTime };
    for (int bit = 0; bit < 3; ++bit) {
        if (!(flags & (1 << bit))) continue;
        if (time + 4 <= size) {
            int seconds = static_cast<int>(ReadLittleEndian(&extra[time], 4));
            *targets[bit] = UnixTimeToFileTime(seconds);
        }
        time += 4;
    }
}

// Info-ZIP's Unicode Path record: version 1, the CRC-32 of the name as stored, then the name in
// UTF-8. Only one that matches the stored name counts: a tool that renamed the entry and kept
// the record would give the old name.
bool UnicodePathName(const std::vector<BYTE>& extra, const std::string& stored, std::string& utf8)
{
    const size_t at = FindExtraRecord(extra, kUnicodePathTag);
    if (at == extra.size()) return false;
    const size_t dataSize = ReadLittleEndian(&extra[at + 2], 2);
    const size_t nameAt = at + 9;
    if (dataSize < 5 || at + 4 + dataSize > extra.size() || extra[at + 4] != 1) return false;
    const uLong storedCrc = crc32(0, reinterpret_cast<const Bytef*>(stored.data()), static_cast<uInt>(stored.size()));
    if (ReadLittleEndian(&extra[at + 5], 4) != storedCrc) return false;
    utf8.assign(extra.begin() + nameAt, extra.begin() + at + 4 + dataSize);
    return true;
}

// A name given in UTF-8: marked so in the entry's flags, or by a Unicode Path record.
bool Utf8Name(const std::string& stored, unsigned long flags, const std::vector<BYTE>& extra, std::string& utf8)
{
    if (flags & kUtf8NameFlag) {
        utf8 = stored;
        return true;
    }
    return UnicodePathName(extra, stored, utf8);
}

// FALSE when the bytes are not UTF-8 or name a character that the ANSI code page lacks (no
// look-alike stands in for one): `ansi` shows what it cannot write as "?".
bool Utf8ToAnsi(const std::string& utf8, std::string& ansi)
{
    ansi.clear();
    if (utf8.empty()) return true;
    const int size = static_cast<int>(utf8.size());
    int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    const bool valid = wideLength > 0;
    if (!valid) wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(wideLength, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, &wide[0], wideLength);
    BOOL defaulted = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr, 0,
                                           nullptr, &defaulted);
    ansi.assign(length, '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, &ansi[0], length, nullptr, &defaulted);
    return valid && !defaulted;
}

// The entry's name as the ANSI code page writes it, cut to MAX_PATH - 1 bytes as any name is;
// FALSE when it came in UTF-8 and the code page cannot write it. Other names are taken as stored.
bool SetEntryName(const std::string& stored, unsigned long flags, const std::vector<BYTE>& extra, ZipEntryInfo& entry)
{
    std::string utf8, name = stored;
    const bool written = !Utf8Name(stored, flags, extra, utf8) || Utf8ToAnsi(utf8, name);
    lstrcpynA(entry.name, name.c_str(), MAX_PATH);
    return written;
}

} // namespace

CZipReader::CZipReader()
    : m_archive(nullptr), m_openEntry(-1), m_cachedEntry(), m_cachedIndex(-1), m_entryCount(0),
      m_currentIndex(0)
{
}

CZipReader::~CZipReader()
{
    Close();
}

int CZipReader::Open(const void* source, unsigned length, int mode, const char* baseFolder)
{
    if (m_archive || m_openEntry != -1) return ZIP_ALREADY_OPEN;
    int result;
    switch (mode) {
    case ZIP_MODE_HANDLE: result = m_source.OpenHandle(const_cast<void*>(source)); break;
    case ZIP_MODE_FILE: result = m_source.OpenFile(static_cast<const char*>(source)); break;
    case ZIP_MODE_MEMORY: result = m_source.OpenMemory(source, length); break;
    default: return ZIP_ARGUMENTS;
    }
    if (result != ZIP_OK) return result;

    m_baseFolder = baseFolder ? baseFolder : "";
    if (!m_baseFolder.IsEmpty() && m_baseFolder.Right(1) != "\\" && m_baseFolder.Right(1) != "/")
        m_baseFolder += '\\';

    zlib_filefunc64_def functions;
    m_source.FillFunctions(&functions);
    m_archive = unzOpen2_64(&m_source, &functions);
    if (!m_archive) {
        // minizip takes an end record found at offset 0 for none found, so an archive without
        // entries (nothing but that record) would not open. Behind a pad byte it does.
        m_source.SetLeadingPad(true);
        m_archive = unzOpen2_64(&m_source, &functions);
    }
    unz_global_info64 info;
    if (!m_archive || unzGetGlobalInfo64(m_archive, &info) != UNZ_OK) {
        Close();
        return ZIP_CORRUPT;
    }
    m_entryCount = info.number_entry > INT_MAX ? INT_MAX : static_cast<int>(info.number_entry);
    m_currentIndex = 0;
    m_cachedIndex = -1;
    return ZIP_OK;
}

int CZipReader::Close()
{
    CloseOpenEntry();
    if (m_archive) unzClose(m_archive);
    m_archive = nullptr;
    m_source.Close();
    m_entryCount = 0;
    m_cachedIndex = -1;
    return ZIP_OK;
}

void CZipReader::CloseOpenEntry()
{
    if (m_openEntry == -1) return;
    unzCloseCurrentFile(m_archive);
    m_openEntry = -1;
}

int CZipReader::GetEntry(int index, ZipEntryInfo* out)
{
    if (!out || index < -1) return ZIP_ARGUMENTS;
    if (index == -1) {
        *out = ZipEntryInfo();
        out->index = m_entryCount;
        return ZIP_OK;
    }
    if (index >= m_entryCount) return ZIP_ARGUMENTS;
    CloseOpenEntry();
    if (index == m_cachedIndex) {
        *out = m_cachedEntry;
        return ZIP_OK;
    }
    return ReadEntry(index, out);
}

int CZipReader::MoveTo(int index)
{
    if (index < m_currentIndex) {
        if (unzGoToFirstFile(m_archive) != UNZ_OK) {
            m_currentIndex = INT_MAX;  // unknown: start from the first entry next time
            return ZIP_READ;
        }
        m_currentIndex = 0;
    }
    while (m_currentIndex < index) {
        if (unzGoToNextFile(m_archive) != UNZ_OK) {
            m_currentIndex = INT_MAX;
            return ZIP_READ;
        }
        ++m_currentIndex;
    }
    return ZIP_OK;
}

int CZipReader::ReadEntry(int index, ZipEntryInfo* out)
{
    // The cached record always names minizip's current entry, so drop it before moving.
    m_cachedIndex = -1;
    int result = MoveTo(index);
    if (result != ZIP_OK) return result;

    unz_file_info64 info;
    std::string stored;
    result = ReadStoredName(info, stored);
    if (result != ZIP_OK) return result;
    std::vector<BYTE> extra;
    result = ReadLocalExtraField(extra);
    if (result != ZIP_OK) return result;

    ZipEntryInfo entry = {};
    entry.index = index;
    entry.nameNotInCodePage = !SetEntryName(stored, info.flag, extra, entry);
    entry.attributes = EntryAttributes(info.external_fa, entry.name);
    entry.accessTime = entry.creationTime = entry.writeTime = DosTimeToFileTime(info.dosDate);
    entry.compressedSize = SaturatedSize(info.compressed_size);
    entry.uncompressedSize = SaturatedSize(info.uncompressed_size);
    ApplyUnixTimes(extra, &entry);

    m_cachedEntry = entry;
    m_cachedIndex = index;
    *out = entry;
    return ZIP_OK;
}

// Whole, whatever its length: a UTF-8 name may take more bytes than its form in the code page.
// Names past MAX_PATH bytes are rare, and read a second time.
int CZipReader::ReadStoredName(unz_file_info64& info, std::string& stored)
{
    char name[MAX_PATH];
    if (unzGetCurrentFileInfo64(m_archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return ZIP_READ;
    if (info.size_filename <= sizeof name) {
        stored.assign(name, info.size_filename);
        return ZIP_OK;
    }
    stored.assign(info.size_filename, '\0');
    if (unzGetCurrentFileInfo64(m_archive, nullptr, &stored[0], info.size_filename, nullptr, 0, nullptr, 0) != UNZ_OK)
        return ZIP_READ;
    return ZIP_OK;
}

int CZipReader::ReadLocalExtraField(std::vector<BYTE>& extra)
{
    // Opening the entry raw checks its local header without starting to inflate.
    if (unzOpenCurrentFile2(m_archive, nullptr, nullptr, 1) != UNZ_OK) return ZIP_CORRUPT;
    int result = ZIP_OK;
    int size = unzGetLocalExtrafield(m_archive, nullptr, 0);
    if (size < 0) {
        result = ZIP_READ;
    } else if (size > 0) {
        extra.resize(size);
        if (unzGetLocalExtrafield(m_archive, extra.data(), size) != size) result = ZIP_READ;
    }
    unzCloseCurrentFile(m_archive);
    return result;
}

int CZipReader::ExtractEntry(int index, void* target, unsigned length, int mode)
{
    if (mode == ZIP_MODE_MEMORY) return ExtractToMemory(index, target, length);
    if (mode != ZIP_MODE_FILE && mode != ZIP_MODE_HANDLE) return ZIP_ARGUMENTS;
    CloseOpenEntry();
    if (!target || index < 0 || index >= m_entryCount) return ZIP_ARGUMENTS;
    ZipEntryInfo entry;
    int result = GetEntry(index, &entry);
    if (result != ZIP_OK) return result;
    if (mode == ZIP_MODE_FILE) return ExtractToFile(entry, static_cast<const char*>(target));
    return ExtractToHandle(entry, static_cast<HANDLE>(target));
}

int CZipReader::ExtractToFile(const ZipEntryInfo& entry, const char* target)
{
    if (entry.nameNotInCodePage || !IsSafeEntryName(m_baseFolder, entry.name) || !IsSafeEntryName(m_baseFolder, target))
        return ZIP_NO_FILE;
    if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY)
        return CreateFolderPath(m_baseFolder, entry.name) ? ZIP_OK : ZIP_NO_FILE;
    CString folder = EntryFolderPart(target);
    if (!folder.IsEmpty()) CreateFolderPath(m_baseFolder, folder);
    HANDLE file = CreateFileA(m_baseFolder + target, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ZIP_NO_FILE;
    int result = ExtractToHandle(entry, file);
    CloseHandle(file);
    return result;
}

int CZipReader::ExtractToHandle(const ZipEntryInfo& entry, HANDLE file)
{
    if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) return ZIP_OK;
    int result = CopyEntryData(file);
    if (result == ZIP_OK && GetFileType(file) == FILE_TYPE_DISK)
        SetFileTime(file, &entry.creationTime, &entry.accessTime, &entry.writeTime);
    return result;
}

// The directory's size is what callers check a pack against before extracting it, so the data is
// never let past it, whatever the entry inflates to.
int CZipReader::CopyEntryData(HANDLE file)
{
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
        || unzOpenCurrentFile(m_archive) != UNZ_OK)
        return ZIP_WRITE;
    std::vector<char> block(kCopyBlock);
    ZPOS64_T copied = 0;
    int result = ZIP_OK;
    for (;;) {
        int count = unzReadCurrentFile(m_archive, block.data(), kCopyBlock);
        if (count == 0) break;
        copied += count > 0 ? count : 0;
        if (count > 0 && copied > info.uncompressed_size) {
            result = ZIP_MISMATCH;
            break;
        }
        DWORD written = 0;
        if (count < 0 || !WriteFile(file, block.data(), count, &written, nullptr) || written != static_cast<DWORD>(count)) {
            result = ZIP_WRITE;
            break;
        }
    }
    // The checksum is known only once every byte was read: closing tells whether it matched. The
    // data of an entry that says it is shorter than it is ends at that size, with another checksum.
    int closed = unzCloseCurrentFile(m_archive);
    if (closed != UNZ_OK && result == ZIP_OK) result = closed == UNZ_CRCERROR ? ZIP_MISMATCH : ZIP_WRITE;
    return result;
}

int CZipReader::ExtractToMemory(int index, void* buffer, unsigned length)
{
    if (!buffer || length == 0 || index < 0 || index >= m_entryCount) return ZIP_ARGUMENTS;
    if (m_openEntry != index) {
        ZipEntryInfo entry;
        int result = GetEntry(index, &entry);
        if (result != ZIP_OK) return result;
        if (unzOpenCurrentFile(m_archive) != UNZ_OK) return ZIP_INFLATE;
        m_openEntry = index;
    }
    int count = unzReadCurrentFile(m_archive, buffer, length > INT_MAX ? INT_MAX : length);
    if (count > 0) return ZIP_MORE;
    int closed = unzCloseCurrentFile(m_archive);
    m_openEntry = -1;
    return count == 0 && closed == UNZ_OK ? ZIP_OK : ZIP_INFLATE;
}
