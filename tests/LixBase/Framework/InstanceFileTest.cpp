#include <gtest/gtest.h>
#include "Base64.h"
#include "CStdioFile.h"
#include "LixInstanceFile.h"
#include "TestPaths.h"
#include "WholeText.h"

namespace {

// A widget kind with one line of its own and two installed skins.
class OneLineKind : public CLixInstanceLines
{
public:
    CString ownLine = "own line";
    CString readBack;
    bool failingWrite = false;  // a write of its own lines fails, as on a full disk
    bool everySkinExists = false;

    void WriteOwnLines(CStdioFile* file) override
    {
        file->WriteString(ownLine + "\n");
        if (failingWrite) {
            // The system refuses a write whose bytes it cannot read; the kind never looks.
            void* unreadable = VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS);
            file->CFile::Write(unreadable, 64);
            VirtualFree(unreadable, 0, MEM_RELEASE);
        }
    }
    void ReadOwnLines(CStdioFile* file) override { file->ReadString(readBack); }
    BOOL SkinExists(const CString& skin) override { return everySkinExists || skin == "Default" || skin == "Night"; }
};

BOOL FailingMove(const char*, const char*) { return FALSE; }

} // namespace

class InstanceFile : public testing::Test
{
protected:
    void SetUp() override { app = TestPaths::MakeTempFolder("app"); }
    void TearDown() override
    {
        CLixInstanceFile::SetReplaceFile(nullptr);
        TestPaths::RemoveTree(app);
    }

    // Writes an instance file from plain lines (CR LF ends each).
    void WritePlain(const CLixInstanceFile& file, const CString& text)
    {
        CreateDirectoryA(app + "\\Lix", nullptr);
        CString encoded = Base64Encode(static_cast<const char*>(text), text.GetLength());
        TestPaths::WriteFileBytes(file.InstancePath(), static_cast<const char*>(encoded), encoded.GetLength());
    }

    CString Header(const char* flags, int lines = 10)
    {
        const CString all[] = { "a", "20260101120000", "pellarn", flags, "Night", "10", "20", "150", "172", "Kitchen" };
        CString text;
        for (int i = 0; i < lines; ++i) text += all[i] + "\r\n";
        return text;
    }

    CString app;
    OneLineKind kind;
};

TEST_F(InstanceFile, SaveAndLoadRoundTrip)
{
    CLixInstanceFile file(app, "20260101120000", "Pellarn");
    LixInstanceState saved;
    saved.topMost = FALSE;
    saved.locked = TRUE;
    saved.alarmOn = TRUE;
    saved.tabMode = TRUE;
    saved.alarmTime = "20261212083000";
    saved.skin = "Night";
    saved.x = -30;
    saved.y = 40;
    saved.width = 150;
    saved.height = 172;
    saved.title = "Kitchen clock";
    ASSERT_TRUE(file.Save(saved, kind));

    CString stored = TestPaths::ReadFileBytes(file.InstancePath());
    EXPECT_EQ(-1, stored.FindOneOf("\r\n"));  // one continuous base64 line
    EXPECT_EQ(-1, stored.Find("Kitchen"));

    LixInstanceState loaded;
    ASSERT_EQ(CLixInstanceFile::kLoaded, file.Load(loaded, kind, FALSE));
    EXPECT_FALSE(loaded.topMost);
    EXPECT_TRUE(loaded.locked);
    EXPECT_FALSE(loaded.hidden);
    EXPECT_TRUE(loaded.alarmOn);
    EXPECT_TRUE(loaded.tabMode);
    EXPECT_STREQ("20261212083000", loaded.alarmTime);
    EXPECT_STREQ("Night", loaded.skin);
    EXPECT_EQ(-30, loaded.x);
    EXPECT_EQ(172, loaded.height);
    EXPECT_STREQ("Kitchen clock", loaded.title);
    EXPECT_STREQ("own line", kind.readBack);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(file.StagingPath()));  // nothing left staged
}

// A NUL in the title, held in memory or read from a file written elsewhere, cuts the title there
// and nothing else: the kind's lines after it come back, and a save then a load give back the
// same file.
TEST_F(InstanceFile, ANulInTheTitleCutsOnlyTheTitle)
{
    CLixInstanceFile file(app, "20260101120000", "Pellarn");
    LixInstanceState saved;
    saved.title = CString("Kitchen\0clock", 13);
    kind.ownLine = CString("own\0line", 8);
    ASSERT_TRUE(file.Save(saved, kind));
    LixInstanceState loaded;
    ASSERT_EQ(CLixInstanceFile::kLoaded, file.Load(loaded, kind, FALSE));
    EXPECT_EQ("Kitchen", WholeText(loaded.title));
    EXPECT_EQ("own", WholeText(kind.readBack));

    WritePlain(file, Header("NLNNN00000000000000", 9) + CString("Kit\0chen\r\n", 10) + "own line\r\n");
    ASSERT_EQ(CLixInstanceFile::kLoaded, file.Load(loaded, kind, FALSE));
    EXPECT_EQ("Kit", WholeText(loaded.title));
    EXPECT_EQ(150, loaded.width);
    EXPECT_STREQ("own line", kind.readBack);
    kind.ownLine = kind.readBack;
    ASSERT_TRUE(file.Save(loaded, kind));
    const CString savedBytes = TestPaths::ReadFileBytes(file.InstancePath());
    LixInstanceState again;
    ASSERT_EQ(CLixInstanceFile::kLoaded, file.Load(again, kind, FALSE));
    EXPECT_EQ("Kit", WholeText(again.title));
    EXPECT_TRUE(again.locked);
    EXPECT_STREQ("own line", kind.readBack);
    ASSERT_TRUE(file.Save(again, kind));
    EXPECT_STREQ(savedBytes, TestPaths::ReadFileBytes(file.InstancePath()));
}

// A start reads the header, then the whole file: the file is decoded once. Shown by changing the
// file on disk between the two reads: the second still sees what the first decoded.
TEST_F(InstanceFile, HeaderReadKeepsItsDecodedCopyForTheWholeRead)
{
    CLixInstanceFile file(app, "20260101120000", "Pellarn");
    WritePlain(file, Header("NNNNN00000000000000") + "first\r\n");
    LixInstanceState s;
    BOOL kept = FALSE;
    ASSERT_EQ(CLixInstanceFile::kLoaded, file.Load(s, kind, TRUE, &kept));
    EXPECT_TRUE(kept);
    EXPECT_STREQ("", kind.readBack);
    WritePlain(file, Header("NNNNN00000000000000") + "second\r\n");
    ASSERT_EQ(CLixInstanceFile::kLoaded, file.Load(s, kind, FALSE, &kept));
    EXPECT_STREQ("first", kind.readBack);
    EXPECT_FALSE(kept);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(file.StagingPath()));

    // A copy gone meanwhile (a save reuses the staging name): the file itself is read again.
    ASSERT_EQ(CLixInstanceFile::kLoaded, file.Load(s, kind, TRUE, &kept));
    DeleteFileA(file.StagingPath());
    ASSERT_EQ(CLixInstanceFile::kLoaded, file.Load(s, kind, FALSE, &kept));
    EXPECT_STREQ("second", kind.readBack);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(file.StagingPath()));

    // A header read that fails keeps nothing.
    WritePlain(file, Header("NNNNN00000000000000", 9));
    EXPECT_EQ(CLixInstanceFile::kInvalid, file.Load(s, kind, TRUE, &kept));
    EXPECT_FALSE(kept);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(file.StagingPath()));
}

TEST_F(InstanceFile, FlagLineRules)
{
    struct Case { const char* flags; BOOL topMost, locked, hidden, alarmOn, tabMode; const char* alarm; } cases[] = {
        { "NLHATe20261212083000", TRUE, FALSE, FALSE, FALSE, FALSE, "00000000000000" },  // 20 long: ignored
        { "NLHAT20261212083000", FALSE, TRUE, TRUE, TRUE, TRUE, "20261212083000" },
        { "tlhat20261212083000", TRUE, FALSE, FALSE, FALSE, FALSE, "20261212083000" },  // lower case: unchanged
        { "NLHA2026121208300", TRUE, FALSE, FALSE, FALSE, FALSE, "00000000000000" },    // 18 long
        // An alarm time that is no date and time of day is no alarm.
        { "TNNAN2026ab12083000", TRUE, FALSE, FALSE, FALSE, FALSE, "00000000000000" },
        { "TNNAN20261312083000", TRUE, FALSE, FALSE, FALSE, FALSE, "00000000000000" },
        { "TNNAN20260230083000", TRUE, FALSE, FALSE, FALSE, FALSE, "00000000000000" },
        { "TNNAN20261212250000", TRUE, FALSE, FALSE, FALSE, FALSE, "00000000000000" },
        { "TNNAN 2026121208300", TRUE, FALSE, FALSE, FALSE, FALSE, "00000000000000" },
    };
    CLixInstanceFile file(app, "20260101120000", "Pellarn");
    for (const auto& c : cases) {
        WritePlain(file, Header(c.flags));
        LixInstanceState s;
        ASSERT_EQ(CLixInstanceFile::kLoaded, file.Load(s, kind, TRUE)) << c.flags;
        EXPECT_EQ(c.topMost, s.topMost) << c.flags;
        EXPECT_EQ(c.locked, s.locked) << c.flags;
        EXPECT_EQ(c.hidden, s.hidden) << c.flags;
        EXPECT_EQ(c.alarmOn, s.alarmOn) << c.flags;
        EXPECT_EQ(c.tabMode, s.tabMode) << c.flags;
        EXPECT_STREQ(c.alarm, s.alarmTime) << c.flags;
        EXPECT_STREQ("Night", s.skin);
    }
}

TEST_F(InstanceFile, ShortOrMismatchingFilesAreInvalid)
{
    CLixInstanceFile file(app, "20260101120000", "Pellarn");
    LixInstanceState s;
    EXPECT_EQ(CLixInstanceFile::kInvalid, file.Load(s, kind, TRUE));  // missing
    WritePlain(file, Header("NNNNN00000000000000", 9));
    EXPECT_EQ(CLixInstanceFile::kInvalid, file.Load(s, kind, TRUE));
    EXPECT_EQ(150, s.width);  // values read before the failure stay
    WritePlain(file, Header("NNNNN00000000000000").Mid(3) + "x");
    EXPECT_EQ(CLixInstanceFile::kInvalid, file.Load(s, kind, TRUE));

    WritePlain(file, Header("NNNNN00000000000000"));
    HANDLE held = CreateFileA(file.InstancePath(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_EQ(CLixInstanceFile::kInvalid, file.Load(s, kind, TRUE));  // unreadable
    CloseHandle(held);
}

// The move over the old file fails, or a write of the widget kind's own lines does (which the
// kind never checks): either way the previous file stays as it was.
TEST_F(InstanceFile, FailedSaveKeepsThePreviousFile)
{
    for (bool failingWrite : { false, true }) {
        SCOPED_TRACE(failingWrite ? "failing write" : "failing move");
        CLixInstanceFile file(app, "20260101120000", "Pellarn");
        LixInstanceState first;
        first.title = "first";
        kind.failingWrite = false;
        CLixInstanceFile::SetReplaceFile(nullptr);
        ASSERT_TRUE(file.Save(first, kind));
        CString before = TestPaths::ReadFileBytes(file.InstancePath());

        kind.failingWrite = failingWrite;
        if (!failingWrite) CLixInstanceFile::SetReplaceFile(FailingMove);
        LixInstanceState second;
        second.title = "second";
        EXPECT_FALSE(file.Save(second, kind));
        EXPECT_STREQ(before, TestPaths::ReadFileBytes(file.InstancePath()));
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(file.StagingPath()));
    }
}

// A skin name is a folder of the library's skins: one that is empty or leads out of there is
// ignored even when such a path exists, and the widget keeps its skin.
TEST_F(InstanceFile, SkinNamesThatAreNoPlainFolderAreIgnored)
{
    kind.everySkinExists = true;
    CLixInstanceFile file(app, "20260101120000", "Pellarn");
    for (const char* skin : { "", "..", ".", "..\\..\\Lix", "\\Windows", "C:\\Skins\\Night", "Night\\..\\..", "a/b" }) {
        CString text = Header("NNNNN00000000000000");
        text.Replace("Night", skin);
        WritePlain(file, text);
        LixInstanceState s;
        ASSERT_EQ(CLixInstanceFile::kLoaded, file.Load(s, kind, TRUE)) << skin;
        EXPECT_STREQ("Default", s.skin) << skin;
    }
}

TEST_F(InstanceFile, UnusableTemporaryFolderIsNotTheFilesFault)
{
    CLixInstanceFile file(app, "20260101120000", "Pellarn");
    WritePlain(file, Header("NNNNN00000000000000"));
    TestPaths::WriteFileBytes(app + "\\Temp", "not a folder", 12);
    LixInstanceState s;
    EXPECT_EQ(CLixInstanceFile::kStagingFailed, file.Load(s, kind, TRUE));
    EXPECT_EQ(CLixInstanceFile::kStagingFailed, file.Validate());
    EXPECT_TRUE(file.Exists());  // left untouched, not trashed
}

TEST_F(InstanceFile, HostCheckTrashesBadFilesAndKeepsGoodOnes)
{
    CLixInstanceFile file(app, "20260101120000", "Pellarn");
    WritePlain(file, Header("NNNNN00000000000000"));
    EXPECT_EQ(CLixInstanceFile::kLoaded, file.Validate());
    EXPECT_TRUE(file.Exists());

    struct Case { CString text; } bad[] = {
        { Header("NNNNN0000000000000") },           // 18 characters
        { Header("NNNNN000000000000000") },         // 20 characters
        { Header("NNNNN00000000000000", 9) },       // nine lines
    };
    for (const auto& c : bad) {
        WritePlain(file, c.text);
        EXPECT_EQ(CLixInstanceFile::kInvalid, file.Validate());
        EXPECT_FALSE(file.Exists());
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(file.TrashPath()));  // moved, never deleted
    }
}

TEST(InstanceIds, CounterAndTimeForms)
{
    EXPECT_STREQ("00000000000002", CLixInstanceFile::CounterId(2));
    SYSTEMTIME t = {};
    t.wYear = 2026;
    t.wMonth = 1;
    t.wDay = 2;
    t.wHour = 3;
    t.wMinute = 4;
    t.wSecond = 5;
    EXPECT_STREQ("20260102030405", CLixInstanceFile::TimeStamp(t));
}
