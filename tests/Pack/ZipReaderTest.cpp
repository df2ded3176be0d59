#include <gtest/gtest.h>
#include "SafeEntryName.h"
#include "TestPacks.h"
#include "ZipArchive.h"
#include "ZipReader.h"

namespace {

ULONGLONG Ticks(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

ULONGLONG UnixTicks(int seconds)
{
    return Ticks(UnixTimeToFileTime(seconds));
}

ULONGLONG DosTicks(int year, int month, int day, int hour, int minute, int second)
{
    FILETIME time = {};
    DosDateTimeToFileTime(static_cast<WORD>(((year - 1980) << 9) | (month << 5) | day),
                          static_cast<WORD>((hour << 11) | (minute << 5) | (second / 2)), &time);
    return Ticks(time);
}

ULONGLONG CalendarTicks(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    SYSTEMTIME calendar = { year, month, 0, day, hour, minute, second, 0 };
    FILETIME time = {};
    SystemTimeToFileTime(&calendar, &time);
    return Ticks(time);
}

// An archive opened from a test pack; closed at the end of the scope.
class OpenPack
{
public:
    explicit OpenPack(const char* name, const CString& baseFolder = CString())
        : m_handle(OpenZipArchive(static_cast<const char*>(TestPack(name)), 0, ZIP_MODE_FILE,
                                  baseFolder)) {}
    ~OpenPack() { if (m_handle) CloseZipArchive(m_handle); }
    operator HZIPARCHIVE() const { return m_handle; }

private:
    HZIPARCHIVE m_handle;
};

class TempFolder
{
public:
    TempFolder() : m_path(TestPaths::MakeTempFolder("zip")) {}
    ~TempFolder() { TestPaths::RemoveTree(m_path); }
    CString Base() const { return m_path + "\\"; }
    CString operator/(const char* name) const { return m_path + "\\" + name; }

private:
    CString m_path;
};

} // namespace

TEST(ZipArchive, OpenReportsWhyNoArchiveCame)
{
    HANDLE readPipe = nullptr;
    HANDLE writePipe = nullptr;
    ASSERT_TRUE(CreatePipe(&readPipe, &writePipe, nullptr, 0));
    CString notZip = TestPack("notzip.lixpack");
    CString missing = TestPack("missing.lixpack");
    struct Case { const char* what; const void* source; int mode; int result; } cases[] = {
        { "missing file", static_cast<const char*>(missing), ZIP_MODE_FILE, ZIP_NO_FILE },
        { "not a zip archive", static_cast<const char*>(notZip), ZIP_MODE_FILE, ZIP_CORRUPT },
        { "mode 0", static_cast<const char*>(notZip), 0, ZIP_ARGUMENTS },
        { "mode 4", static_cast<const char*>(notZip), 4, ZIP_ARGUMENTS },
        { "handle that cannot be duplicated", nullptr, ZIP_MODE_HANDLE, ZIP_DUPLICATE_HANDLE },
        { "pipe handle", readPipe, ZIP_MODE_HANDLE, ZIP_NOT_DISK_FILE },
        { "no memory block", nullptr, ZIP_MODE_MEMORY, ZIP_ARGUMENTS },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nullptr, OpenZipArchive(c.source, 0, c.mode, "C:\\")) << c.what;
        EXPECT_EQ(c.result, GetLastZipResult()) << c.what;
    }
    CloseHandle(readPipe);
    CloseHandle(writePipe);
}

TEST(ZipArchive, FlatFunctionsRefuseNullAndForeignHandles)
{
    ZipArchiveHandle foreign = { 2, nullptr };
    ZipEntryInfo entry;
    char buffer[16];
    for (HZIPARCHIVE handle : { static_cast<HZIPARCHIVE>(nullptr), &foreign }) {
        int expected = handle ? ZIP_NOT_ZIP_HANDLE : ZIP_ARGUMENTS;
        EXPECT_EQ(expected, GetZipEntry(handle, 0, &entry));
        EXPECT_EQ(expected, ExtractZipEntry(handle, 0, buffer, sizeof buffer, ZIP_MODE_MEMORY));
        EXPECT_EQ(expected, CloseZipArchive(handle));
        EXPECT_EQ(expected, GetLastZipResult());
    }
}

TEST(ZipArchive, EntryIndexAndModeArguments)
{
    OpenPack pack("times.lixpack");
    ASSERT_NE(nullptr, static_cast<HZIPARCHIVE>(pack));
    ZipEntryInfo entry;
    memset(&entry, 0x55, sizeof entry);
    ASSERT_EQ(ZIP_OK, GetZipEntry(pack, -1, &entry));
    EXPECT_EQ(5, entry.index);
    EXPECT_STREQ("", entry.name);
    EXPECT_EQ(0u, entry.attributes);
    EXPECT_EQ(0, entry.uncompressedSize);

    char buffer[16];
    struct Case { int index; void* target; unsigned length; int mode; } extractions[] = {
        { 5, buffer, sizeof buffer, ZIP_MODE_MEMORY },
        { -1, buffer, sizeof buffer, ZIP_MODE_MEMORY },
        { 0, nullptr, sizeof buffer, ZIP_MODE_MEMORY },
        { 0, buffer, 0, ZIP_MODE_MEMORY },
        { 0, buffer, sizeof buffer, 0 },
        { 0, buffer, sizeof buffer, 4 },
        { 5, buffer, 0, ZIP_MODE_FILE },
        { 0, nullptr, 0, ZIP_MODE_FILE },
    };
    for (const Case& c : extractions) {
        EXPECT_EQ(ZIP_ARGUMENTS, ExtractZipEntry(pack, c.index, c.target, c.length, c.mode))
            << c.index << " mode " << c.mode;
    }
    EXPECT_EQ(ZIP_ARGUMENTS, GetZipEntry(pack, -2, &entry));
    EXPECT_EQ(ZIP_ARGUMENTS, GetZipEntry(pack, 5, &entry));
    EXPECT_EQ(ZIP_ARGUMENTS, GetLastZipResult());
}

TEST(ZipReader, ArchiveWithoutEntriesOpens)
{
    CString bytes = TestPaths::ReadFileBytes(TestPack("empty.lixpack"));
    ASSERT_EQ(22, bytes.GetLength());  // nothing but the end record
    OpenPack fromFile("empty.lixpack");
    HZIPARCHIVE fromMemory = OpenZipArchive(static_cast<const char*>(bytes), bytes.GetLength(),
                                            ZIP_MODE_MEMORY, nullptr);
    for (HZIPARCHIVE archive : { static_cast<HZIPARCHIVE>(fromFile), fromMemory }) {
        ASSERT_NE(nullptr, archive);
        ZipEntryInfo entry;
        EXPECT_EQ(ZIP_OK, GetZipEntry(archive, -1, &entry));
        EXPECT_EQ(0, entry.index);
        EXPECT_EQ(ZIP_ARGUMENTS, GetZipEntry(archive, 0, &entry));
    }
    CloseZipArchive(fromMemory);
}

TEST(ZipReader, RefusesASecondOpenUntilClosed)
{
    CString pack = TestPack("times.lixpack");
    CZipReader reader;
    ASSERT_EQ(ZIP_OK, reader.Open(static_cast<const char*>(pack), 0, ZIP_MODE_FILE, ""));
    EXPECT_EQ(ZIP_ALREADY_OPEN, reader.Open(static_cast<const char*>(pack), 0, ZIP_MODE_FILE, ""));
    EXPECT_EQ(ZIP_OK, reader.Close());
    EXPECT_EQ(ZIP_OK, reader.Open(static_cast<const char*>(pack), 0, ZIP_MODE_FILE, ""));
}

TEST(ZipReader, EntryRecordsTakeUnixTimesWhereTheyAreGiven)
{
    const ULONGLONG packDos = DosTicks(2021, 6, 15, 12, 30, 44);
    struct Case {
        const char* name;
        ULONGLONG write, access, creation;
        bool folder;
    } cases[] = {
        { "all.txt", UnixTicks(1000000000), UnixTicks(1100000000), UnixTicks(1200000000), false },
        { "dos.txt", DosTicks(2019, 3, 4, 5, 6, 8), DosTicks(2019, 3, 4, 5, 6, 8),
          DosTicks(2019, 3, 4, 5, 6, 8), false },
        { "cut.txt", UnixTicks(1000000000), packDos, packDos, false },
        { "after-other.txt", UnixTicks(1300000000), packDos, packDos, false },
        { "folder/", packDos, packDos, packDos, true },
    };
    OpenPack pack("times.lixpack");
    // From the last entry back to the first: the reader has to rewind for each.
    for (int index = 4; index >= 0; --index) {
        const Case& c = cases[index];
        ZipEntryInfo entry;
        ASSERT_EQ(ZIP_OK, GetZipEntry(pack, index, &entry)) << c.name;
        EXPECT_EQ(index, entry.index);
        EXPECT_STREQ(c.name, entry.name);
        EXPECT_EQ(c.write, Ticks(entry.writeTime)) << c.name;
        EXPECT_EQ(c.access, Ticks(entry.accessTime)) << c.name;
        EXPECT_EQ(c.creation, Ticks(entry.creationTime)) << c.name;
        EXPECT_EQ(c.folder, (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) << c.name;
    }
    ZipEntryInfo entry;
    ASSERT_EQ(ZIP_OK, GetZipEntry(pack, 0, &entry));
    EXPECT_EQ(3, entry.uncompressedSize);
    EXPECT_GT(entry.compressedSize, 0);
}

// Names given in UTF-8 come in the ANSI code page (cp1252 here), whole even where their UTF-8
// bytes pass what a name may hold; one the code page cannot write, or that is not UTF-8, is
// marked so.
TEST(ZipReader, NamesGivenInUtf8AreReadInTheCodePage)
{
    struct Case { const char* name; BOOL notInCodePage; } cases[] = {
        { "caf\xE9.txt", FALSE },
        { "Skin/\xC9t\xE9/", FALSE },
        { "Skin/\xC9t\xE9/Back.png", FALSE },
        { "??.txt", TRUE },
        { "?.txt", TRUE },     // no look-alike "A" for the A with a macron
        { "na\xEFve.txt", FALSE },  // from its Unicode Path record
        { "stale.txt", FALSE },   // its record was made for another name: the stored one counts
        { nullptr, FALSE },       // the long one, below
        { nullptr, TRUE },        // not UTF-8
    };
    OpenPack pack("names.lixpack");
    ASSERT_NE(nullptr, static_cast<HZIPARCHIVE>(pack));
    for (int index = 0; index < static_cast<int>(ARRAYSIZE(cases)); ++index) {
        const Case& c = cases[index];
        ZipEntryInfo entry;
        ASSERT_EQ(ZIP_OK, GetZipEntry(pack, index, &entry)) << index;
        if (c.name) {
            EXPECT_STREQ(c.name, entry.name) << index;
        }
        EXPECT_EQ(c.notInCodePage, entry.nameNotInCodePage) << index << " " << entry.name;
    }
    ZipEntryInfo entry;
    ASSERT_EQ(ZIP_OK, GetZipEntry(pack, 7, &entry));
    EXPECT_STREQ("Long/" + CString('\xE9', 60) + "/" + CString('\xE9', 70) + ".txt", entry.name);
    ASSERT_EQ(ZIP_OK, GetZipEntry(pack, 8, &entry));
    EXPECT_EQ(0, strncmp("bad", entry.name, 3)) << entry.name;
    EXPECT_NE(nullptr, strchr(entry.name, '?')) << entry.name;
}

TEST(ZipReader, MemoryModeDeliversChunksAndReportsBrokenData)
{
    CString bytes = TestPaths::ReadFileBytes(TestPack("data.lixpack"));
    HZIPARCHIVE archive = OpenZipArchive(static_cast<const char*>(bytes), bytes.GetLength(),
                                         ZIP_MODE_MEMORY, nullptr);
    ASSERT_NE(nullptr, archive);

    const unsigned chunk = 16384;
    std::string expected = PatternBytes(40000);
    std::string delivered;
    std::string buffer(chunk, '\0');
    int result;
    while ((result = ExtractZipEntry(archive, 0, &buffer[0], chunk, ZIP_MODE_MEMORY)) == ZIP_MORE) {
        size_t count = std::min<size_t>(chunk, expected.size() - delivered.size());
        delivered.append(buffer, 0, count);
    }
    EXPECT_EQ(ZIP_OK, result);
    EXPECT_EQ(expected, delivered);

    // The second entry inflates halfway and then meets a broken block.
    int chunksBeforeFailure = 0;
    while ((result = ExtractZipEntry(archive, 1, &buffer[0], chunk, ZIP_MODE_MEMORY)) == ZIP_MORE)
        ++chunksBeforeFailure;
    EXPECT_EQ(ZIP_INFLATE, result);
    EXPECT_GT(chunksBeforeFailure, 0);

    ZipEntryInfo entry;
    EXPECT_EQ(ZIP_CORRUPT, GetZipEntry(archive, 3, &entry));  // no local header signature
    EXPECT_EQ(ZIP_CORRUPT, ExtractZipEntry(archive, 3, &buffer[0], chunk, ZIP_MODE_MEMORY));
    EXPECT_EQ(ZIP_OK, GetZipEntry(archive, 2, &entry));
    EXPECT_STREQ("first.txt", entry.name);
    EXPECT_EQ(ZIP_OK, CloseZipArchive(archive));
}

TEST(ZipReader, ExtractsIntoFilesUnderTheBaseFolderAndIntoHandles)
{
    TempFolder folder;
    OpenPack pack("nested.lixpack", folder.Base());
    char skin[] = "PlugLix/Neu/Skin/Default/Neu.Skin";
    ASSERT_EQ(ZIP_OK, ExtractZipEntry(pack, 1, skin, 0, ZIP_MODE_FILE));
    CString skinPath = folder / "PlugLix\\Neu\\Skin\\Default\\Neu.Skin";
    EXPECT_STREQ("[NeuSkin]\r\nInitialWidth=150\r\n", TestPaths::ReadFileBytes(skinPath));
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExA(skinPath, GetFileExInfoStandard, &data));
    EXPECT_EQ(UnixTicks(1262304000), Ticks(data.ftLastWriteTime));

    CString handlePath = folder / "into-handle.txt";
    HANDLE file = CreateFileA(handlePath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    EXPECT_EQ(ZIP_OK, ExtractZipEntry(pack, 0, file, 0, ZIP_MODE_HANDLE));  // a folder: nothing
    EXPECT_EQ(ZIP_OK, ExtractZipEntry(pack, 2, file, 0, ZIP_MODE_HANDLE));
    CloseHandle(file);
    EXPECT_STREQ("[EN]\r\nLabel=Neu\r\n", TestPaths::ReadFileBytes(handlePath));
    ASSERT_TRUE(GetFileAttributesExA(handlePath, GetFileExInfoStandard, &data));
    EXPECT_EQ(DosTicks(2021, 6, 15, 12, 30, 44), Ticks(data.ftLastWriteTime));
}

TEST(ZipReader, FileModeRefusesHostileNamesAndReportsBrokenData)
{
    TempFolder folder;
    CString app = folder / "app";
    CreateDirectoryA(app, nullptr);
    {
        OpenPack pack("hostile.lixpack", app);
        ZipEntryInfo entry;
        ASSERT_EQ(ZIP_OK, GetZipEntry(pack, 1, &entry));
        EXPECT_STREQ("../escape-up.txt", entry.name);
        EXPECT_EQ(ZIP_NO_FILE, ExtractZipEntry(pack, 1, entry.name, 0, ZIP_MODE_FILE));
        char target[] = "../elsewhere.txt";
        ASSERT_EQ(ZIP_OK, GetZipEntry(pack, 0, &entry));
        EXPECT_EQ(ZIP_NO_FILE, ExtractZipEntry(pack, 0, target, 0, ZIP_MODE_FILE));
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(folder / "escape-up.txt"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(folder / "elsewhere.txt"));

    OpenPack data("data.lixpack", folder.Base());
    char bad[] = "bad.bin";
    EXPECT_EQ(ZIP_WRITE, ExtractZipEntry(data, 1, bad, 0, ZIP_MODE_FILE));
    // Its directory gives it 1000 bytes of its 2 MB: they end there, with another checksum.
    OpenPack liar("liar.lixskinpack", folder.Base());
    char lie[] = "lie.png";
    EXPECT_EQ(ZIP_MISMATCH, ExtractZipEntry(liar, 1, lie, 0, ZIP_MODE_FILE));
}

TEST(ZipFolders, CreateFolderPathMakesEveryLevel)
{
    TempFolder folder;
    EXPECT_TRUE(CreateFolderPath(folder.Base(), "a/b\\c"));
    EXPECT_TRUE(CreateFolderPath(folder.Base(), "a/b\\c"));  // existing folders are fine
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(folder / "a\\b\\c"));
    ASSERT_TRUE(TestPaths::WriteFileBytes(folder / "file", "x", 1));
    EXPECT_FALSE(CreateFolderPath(folder.Base(), "file/below"));
}

TEST(ZipTimes, UnixSecondsBecomeFileTimes)
{
    EXPECT_EQ(116444736000000000ULL, UnixTicks(0));
    EXPECT_EQ(CalendarTicks(2010, 1, 1, 0, 0, 0), UnixTicks(1262304000));
    EXPECT_EQ(CalendarTicks(2038, 1, 19, 3, 14, 7), UnixTicks(0x7fffffff));
    EXPECT_EQ(CalendarTicks(1969, 12, 31, 0, 0, 0), UnixTicks(-86400));
}

TEST(SafeEntryName, KeepsNamesInsideTheBaseFolderAndSaysWhyNot)
{
    CString base = "C:\\Kavri\\";
    const EntryNameFault safe = ENTRY_NAME_SAFE, outside = ENTRY_NAME_OUTSIDE, invalid = ENTRY_NAME_INVALID;
    struct Case { CString name; EntryNameFault fault; } cases[] = {
        { "PlugLix/Neu/Neu.lix", safe }, { "PlugLix\\Neu\\", safe }, { "a//b", safe },
        { ".hidden/file", safe }, { "CONFIG/COM10", safe }, { "nullish.txt", safe },
        { "", invalid }, { "..", outside }, { "../x", outside }, { "a/../x", outside },
        { "a\\..\\..\\x", outside }, { "a/..", outside }, { "/x", outside }, { "\\x", outside },
        { "C:x", outside }, { "c:\\x", outside }, { "x.txt:stream", invalid }, { "CON", invalid }, { "con.txt", invalid },
        { "a/NUL", invalid }, { "aux .txt", invalid }, { "COM1", invalid }, { "lpt9.log", invalid },
        { "COM0", invalid }, { "lpt0.txt", invalid }, { "COM\xB9", invalid }, { "sub/lpt\xB2.log", invalid },
        { "Com\xB3", invalid }, { "COM\xB4", safe }, { "COMA", safe },
        { "x.", invalid }, { "x /y", invalid }, { "./x", invalid }, { "x./../y", invalid },
        // no Windows name holds a control character (a line end among them) or one of < > " | ? *
        { "x||0|0\r\nPhase=checking", invalid }, { "a\nb", invalid }, { "a/\tb", invalid }, { "a\x1F", invalid },
        { "a|b", invalid }, { "a?", invalid }, { "a*.txt", invalid }, { "a<b", invalid }, { "a>b", invalid },
        { "\"a\"", invalid },
        { "caf\xE9 #1 (a+b)=[c];d,e'f~", safe },
        { CString('a', MAX_PATH - 1 - base.GetLength()), safe },
        { CString('a', MAX_PATH - base.GetLength()), ENTRY_NAME_TOO_LONG },
        { "../" + CString('a', MAX_PATH), outside },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fault, CheckEntryName(base, c.name)) << c.name;
        EXPECT_EQ(c.fault == safe, IsSafeEntryName(base, c.name)) << c.name;
    }
}
