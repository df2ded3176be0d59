#include <gtest/gtest.h>
#include "FileRecord.h"
#include "FilePath.h"
#include "TestPaths.h"

#include <string.h>

namespace {

CFileRecord MakeRecord(const char* name, DWORD attributes, DWORD sizeHigh = 0, DWORD sizeLow = 0)
{
    WIN32_FIND_DATAA data = {};
    lstrcpynA(data.cFileName, name, MAX_PATH);
    data.dwFileAttributes = attributes;
    data.nFileSizeHigh = sizeHigh;
    data.nFileSizeLow = sizeLow;
    return CFileRecord(data, "C:\\folder");
}

} // namespace

TEST(FilePath, JoinAndFolderOf)
{
    EXPECT_STREQ("C:\\a\\b", JoinPath("C:\\a", "b"));
    EXPECT_STREQ("C:\\a\\b", JoinPath("C:\\a\\", "b"));
    EXPECT_STREQ("b", JoinPath("", "b"));
    EXPECT_STREQ("C:\\a", GetFolderOf("C:\\a\\b.txt"));
    EXPECT_STREQ("", GetFolderOf("b.txt"));
}

TEST(FilePath, MakePathCreatesEveryMissingLevel)
{
    CString root = TestPaths::MakeTempFolder("makepath");
    MakePath(root + "\\one\\two\\three\\");
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(root + "\\one\\two\\three"));
    MakePath(root + "\\one\\two");  // existing folders are no failure
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(root + "\\one\\two"));
    TestPaths::RemoveTree(root);
}

TEST(FileRecord, DefaultAndFromPath)
{
    CFileRecord empty;
    EXPECT_STREQ("default.txt", empty.GetPath());
    EXPECT_STREQ("", empty.GetFileName());
    EXPECT_EQ(0u, empty.GetAttributes());

    CString root = TestPaths::MakeTempFolder("record");
    CreateDirectoryA(root + "\\b", nullptr);
    TestPaths::WriteFileBytes(root + "\\b\\five.txt", "12345", 5);

    CFileRecord folder(root + "\\b\\");
    EXPECT_STREQ("b", folder.GetFileName());
    EXPECT_STREQ(root, folder.GetPath());
    EXPECT_TRUE(folder.IsDirectory());

    CFileRecord file(root + "\\b\\five.txt");
    EXPECT_EQ(0, file.GetFullPath().CompareNoCase(root + "\\b\\five.txt"));
    EXPECT_TRUE(file.IsPlainFile());

    CFileRecord missing(root + "\\nothing.txt");
    EXPECT_STREQ("", missing.GetPath());
    EXPECT_STREQ("", missing.GetFileName());
    EXPECT_FALSE(file.CreateFromPath(root + "\\nothing.txt"));
    EXPECT_STREQ("five.txt", file.GetFileName());  // a failed lookup changes nothing
    TestPaths::RemoveTree(root);
}

TEST(FileRecord, SizeInBytesOrKilobytes)
{
    struct Case { DWORD high, low, expected; BOOL kilobytes; };
    const Case cases[] = {
        { 0, 5, 5, FALSE },
        { 0, 1023, 1023, FALSE },
        { 0, 1024, 1, TRUE },
        { 0, 2048, 2, TRUE },
        { 1, 0, 4194304, TRUE },
        { 1, 2047, 4194305, TRUE },
    };
    for (const Case& c : cases) {
        BOOL kilobytes = !c.kilobytes;
        EXPECT_EQ(c.expected, MakeRecord("f", 0, c.high, c.low).GetSizeKB(kilobytes)) << c.low;
        EXPECT_EQ(c.kilobytes, kilobytes) << c.low;
    }
}

TEST(FileRecord, EntryClasses)
{
    struct Case { const char* name; DWORD attributes; BOOL temporary, plain; };
    const Case cases[] = {
        { "x.txt", FILE_ATTRIBUTE_ARCHIVE, FALSE, TRUE },
        { "~y.doc", 0, TRUE, FALSE },
        { "z.BAK", 0, TRUE, FALSE },
        { "report.tmp.txt", 0, TRUE, FALSE },
        { "a~b.txt", 0, FALSE, TRUE },
        { "t.txt", FILE_ATTRIBUTE_TEMPORARY, TRUE, FALSE },
        { "h.txt", FILE_ATTRIBUTE_HIDDEN, FALSE, FALSE },
        { "s.txt", FILE_ATTRIBUTE_SYSTEM, FALSE, FALSE },
        { "sub", FILE_ATTRIBUTE_DIRECTORY, FALSE, FALSE },
        { ".", FILE_ATTRIBUTE_DIRECTORY, FALSE, FALSE },
        // An unknown attribute word sets none of the attribute classes.
        { "u.txt", INVALID_FILE_ATTRIBUTES, FALSE, TRUE },
    };
    for (const Case& c : cases) {
        CFileRecord record = MakeRecord(c.name, c.attributes);
        EXPECT_EQ(c.temporary, record.IsTemporary()) << c.name;
        EXPECT_EQ(c.plain, record.IsPlainFile()) << c.name;
    }
    EXPECT_TRUE(MakeRecord(".", 0).IsDot());
    EXPECT_TRUE(MakeRecord("..", 0).IsDotDot());
    EXPECT_FALSE(MakeRecord("...", 0).IsDotOrDotDot());
}

TEST(FileRecord, SameFileComparesPathSizeTimeAndAttributes)
{
    CFileRecord base = MakeRecord("Name.txt", FILE_ATTRIBUTE_ARCHIVE, 0, 10);
    CFileRecord otherCase = MakeRecord("NAME.TXT", FILE_ATTRIBUTE_ARCHIVE, 0, 10);
    EXPECT_TRUE(base.IsSameFile(otherCase));

    CFileRecord bigger = MakeRecord("Name.txt", FILE_ATTRIBUTE_ARCHIVE, 0, 11);
    CFileRecord readOnly = MakeRecord("Name.txt", FILE_ATTRIBUTE_READONLY, 0, 10);
    CFileRecord elsewhere(base);
    elsewhere.SetPath("C:\\other");
    CFileRecord later(base);
    WIN32_FIND_DATAA data;
    later.GetFindData(data);
    data.ftLastWriteTime.dwLowDateTime = 1;
    later.SetFindData(data);
    for (const CFileRecord* other : { &bigger, &readOnly, &elsewhere, &later })
        EXPECT_TRUE(base.IsDifferentFile(*other)) << other->GetFullPath();

    CFileRecord assigned;
    assigned = base;
    EXPECT_TRUE(assigned.IsSameFile(base));
    assigned.ClearFindData();
    EXPECT_STREQ("", assigned.GetFileName());
}
