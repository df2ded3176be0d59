// What a start does with a pack installation that a kill cut short, from the states a kill can
// leave: each is laid out by hand (the journal, the staged, kept and moved files), as a killed
// installation leaves them at that instant, and the recovery must end with the whole pack or
// none of it, nothing left under Temp, and the journal gone. What it did must be on the disk as
// it ends, for a start killed before its box to leave it to the next.
#include <gtest/gtest.h>
#include "PackJournal.h"
#include "PackRecovery.h"
#include "PackReports.h"
#include "TestPaths.h"

#include <functional>
#include <set>
#include <string>

namespace {

typedef std::set<std::string> Tree;

const char* const kStaging = "Temp\\kvp1A.tmp";
// The write time the pack gives its files, which extraction sets on the staged ones.
const ULONGLONG kPackTime = 132000000000000000ULL;
const char* const kWidgetFile = "Lix\\20260101000000.Good";

// A pack of three files and a folder: a.txt and c.txt replace the application's own, sub\b.txt
// is new and so is its folder.
PackPlan ThreeFilePlan(PackPhase phase)
{
    PackPlan plan;
    plan.phase = phase;
    plan.pack = "three.lixpack";
    plan.staging = kStaging;
    plan.madeFolders = { "sub" };
    plan.moves = {
        { "Temp\\kvp1A.tmp\\0\\0", "a.txt", "Temp\\kvp1A.tmp\\0\\0.old", 5, kPackTime, TRUE },
        { "", "sub", "", 0, 0 },
        { "Temp\\kvp1A.tmp\\0\\2", "sub\\b.txt", "Temp\\kvp1A.tmp\\0\\2.old", 5, kPackTime },
        { "Temp\\kvp1A.tmp\\0\\3", "c.txt", "Temp\\kvp1A.tmp\\0\\3.old", 5, kPackTime, TRUE },
    };
    return plan;
}

const Tree kOldTree = { "Temp", "a.txt", "c.txt" };
const Tree kNewTree = { "Temp", "a.txt", "c.txt", "sub", "sub\\b.txt" };

} // namespace

class RecoverPack : public testing::Test
{
protected:
    void SetUp() override
    {
        m_app = TestPaths::MakeTempFolder("recovery");
        Write("a.txt", "old a");
        Write("c.txt", "old c");
        CreateDirectoryA(App("Temp"), nullptr);
    }
    void TearDown() override { TestPaths::RemoveTree(m_app); }

    CString App(const char* relative) const { return m_app + "\\" + relative; }
    void Write(const char* relative, const char* text)
    {
        ASSERT_TRUE(TestPaths::WriteFileBytes(App(relative), text, static_cast<int>(strlen(text))));
    }
    CString Read(const char* relative) const { return TestPaths::ReadFileBytes(App(relative)); }
    void Move(const char* from, const char* to) { ASSERT_TRUE(MoveFileA(App(from), App(to))) << from; }
    // Every entry of the plan extracted into the staging folder, with the pack's write time.
    void Stage()
    {
        for (const char* folder : { kStaging, "Temp\\kvp1A.tmp\\0" }) CreateDirectoryA(App(folder), nullptr);
        const FILETIME time = { static_cast<DWORD>(kPackTime), static_cast<DWORD>(kPackTime >> 32) };
        for (const char* file : { "0", "2", "3" }) {
            const CString staged = CString("Temp\\kvp1A.tmp\\0\\") + file;
            const CString text = CString("new ") + "a bc"[atoi(file)];
            Write(staged, text);
            HANDLE handle = CreateFileA(App(staged), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_TRUE(SetFileTime(handle, nullptr, nullptr, &time));
            CloseHandle(handle);
        }
    }
    // The plan's first moves made: a's file kept aside and replaced, the folder made, b moved.
    void MoveAAndB()
    {
        Move("a.txt", "Temp\\kvp1A.tmp\\0\\0.old");
        Move("Temp\\kvp1A.tmp\\0\\0", "a.txt");
        CreateDirectoryA(App("sub"), nullptr);
        Move("Temp\\kvp1A.tmp\\0\\2", "sub\\b.txt");
    }
    void Journal(const PackPlan& plan) { ASSERT_TRUE(CPackJournal(m_app).Write(plan)); }
    // As an earlier version wrote it: without the last field of each move.
    void EarlierVersionJournal(const PackPlan& plan)
    {
        Journal(plan);
        CString text = Read(CPackJournal::kFileName);
        text = text.Left(text.Find("End="));
        for (const char* flag : { "|0\r\n", "|1\r\n" }) ASSERT_GT(text.Replace(flag, "\r\n"), 0);
        JournalText(text + "End=" + CCheckedTextFile::Checksum(text) + "\r\n");
    }
    // A start, and the process's end right after it: what the start did is on the disk for the
    // next start to tell. Then it is told, as the box answered does.
    PackRecovery Recover()
    {
        const PackRecovery recovery = RecoverPackInstallation(m_app);
        std::vector<PackRecovery> expected;
        if (recovery.result != PackRecovery::kNothing) expected.push_back(recovery);
        ExpectRecorded(expected);
        EXPECT_EQ(!expected.empty(), recovery.recorded != FALSE);
        EXPECT_TRUE(CPackReports(m_app).Keep({}));
        return recovery;
    }
    void ExpectRecorded(const std::vector<PackRecovery>& expected) const
    {
        const std::vector<PackRecovery> recorded = CPackReports(m_app).Read();
        ASSERT_EQ(expected.size(), recorded.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(expected[i].result, recorded[i].result);
            EXPECT_STREQ(expected[i].pack, recorded[i].pack);
            EXPECT_STREQ(expected[i].journal, recorded[i].journal);
            EXPECT_STREQ(expected[i].setAside, recorded[i].setAside);
            EXPECT_EQ(expected[i].missing, recorded[i].missing);
        }
    }
    // A start after a kill in that phase, every file staged, once `lay` has changed them.
    PackRecovery RecoverFromStaged(PackPhase phase, const std::function<void()>& lay)
    {
        TearDown();
        SetUp();
        Stage();
        Journal(ThreeFilePlan(phase));
        lay();
        return Recover();
    }
    void JournalText(const char* text) { Write(CPackJournal::kFileName, text); }

    void ExpectOld() const
    {
        EXPECT_EQ(kOldTree, TestPaths::TreeNames(m_app));
        EXPECT_STREQ("old a", Read("a.txt"));
        EXPECT_STREQ("old c", Read("c.txt"));
    }
    void ExpectNew() const
    {
        EXPECT_EQ(kNewTree, TestPaths::TreeNames(m_app));
        EXPECT_STREQ("new a", Read("a.txt"));
        EXPECT_STREQ("new b", Read("sub\\b.txt"));
        EXPECT_STREQ("new c", Read("c.txt"));
    }

    CString m_app;
};

// Each state a kill leaves, from the journal's first write to the end of the staging's removal.
TEST_F(RecoverPack, FinishesFromTheCommitOnAndUndoesBeforeIt)
{
    struct Case
    {
        const char* when;
        std::function<void()> lay;
        PackRecovery::Result result;
    } cases[] = {
        { "checking", [this] { Journal(ThreeFilePlan(PACK_CHECKING)); }, PackRecovery::kRolledBack },
        { "staging, its name reserved", [this] {
              PackPlan plan = ThreeFilePlan(PACK_STAGING);
              plan.moves.clear();
              plan.madeFolders.clear();
              Journal(plan);
              Write(kStaging, "");
          }, PackRecovery::kRolledBack },
        { "staging, half extracted", [this] {
              PackPlan plan = ThreeFilePlan(PACK_STAGING);
              plan.moves.clear();
              plan.madeFolders.clear();
              Journal(plan);
              Stage();
          }, PackRecovery::kRolledBack },
        { "committed, nothing moved", [this] {
              Stage();
              Journal(ThreeFilePlan(PACK_MOVING));
          }, PackRecovery::kFinished },
        { "moving: a moved, the folder made, c kept aside and not replaced", [this] {
              Stage();
              Journal(ThreeFilePlan(PACK_MOVING));
              MoveAAndB();
              Move("c.txt", "Temp\\kvp1A.tmp\\0\\3.old");
          }, PackRecovery::kFinished },
        { "moved, the staging half removed", [this] {
              Stage();
              Journal(ThreeFilePlan(PACK_MOVING));
              CreateDirectoryA(App("sub"), nullptr);
              Move("Temp\\kvp1A.tmp\\0\\0", "a.txt.new");
              MoveFileExA(App("a.txt.new"), App("a.txt"), MOVEFILE_REPLACE_EXISTING);
              Move("Temp\\kvp1A.tmp\\0\\2", "sub\\b.txt");
              Move("Temp\\kvp1A.tmp\\0\\3", "c.txt.new");
              MoveFileExA(App("c.txt.new"), App("c.txt"), MOVEFILE_REPLACE_EXISTING);
          }, PackRecovery::kFinished },
        { "rolling back: c undone, a not yet", [this] {
              Stage();
              Journal(ThreeFilePlan(PACK_ROLLING_BACK));
              MoveAAndB();
          }, PackRecovery::kRolledBack },
        { "rolling back: a's new file back in the staging, its old one still kept", [this] {
              Stage();
              Journal(ThreeFilePlan(PACK_ROLLING_BACK));
              Move("a.txt", "Temp\\kvp1A.tmp\\0\\0.old");
          }, PackRecovery::kRolledBack },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        TearDown();
        SetUp();
        c.lay();
        const PackRecovery recovery = Recover();
        EXPECT_EQ(c.result, recovery.result);
        EXPECT_STREQ("three.lixpack", recovery.pack);
        if (c.result == PackRecovery::kFinished) ExpectNew();
        else ExpectOld();
        // Once is enough: the next start finds nothing to do.
        EXPECT_EQ(PackRecovery::kNothing, Recover().result);
    }
}

// A move that fails while a start finishes the installation (a file another program holds): the
// whole pack is undone instead.
TEST_F(RecoverPack, AFinishThatFailsIsUndoneWhole)
{
    Stage();
    Journal(ThreeFilePlan(PACK_MOVING));
    HANDLE taken = CreateFileA(App("c.txt"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, taken);
    const PackRecovery recovery = Recover();
    CloseHandle(taken);
    EXPECT_EQ(PackRecovery::kRolledBack, recovery.result);
    ExpectOld();
}

// An undo that cannot put a file back keeps the journal, which says it is an undo now, and the
// staging with the kept files: the next start takes it up, and what it did takes the place of
// the report of the start before, which a kill kept from being told.
TEST_F(RecoverPack, AnUndoThatFailsIsTakenUpAtTheNextStart)
{
    Stage();
    Journal(ThreeFilePlan(PACK_ROLLING_BACK));
    Move("a.txt", "Temp\\kvp1A.tmp\\0\\0.old");
    Move("Temp\\kvp1A.tmp\\0\\0", "a.txt");
    HANDLE taken = CreateFileA(App("a.txt"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, taken);
    const PackRecovery recovery = RecoverPackInstallation(m_app);
    CloseHandle(taken);
    EXPECT_EQ(PackRecovery::kUnresolved, recovery.result);
    EXPECT_STREQ(App(CPackJournal::kFileName), recovery.journal);
    EXPECT_STREQ("old a", Read("Temp\\kvp1A.tmp\\0\\0.old"));
    ExpectRecorded({ recovery });

    EXPECT_EQ(PackRecovery::kRolledBack, Recover().result);
    ExpectOld();
}

// A journal changed or cut after the installation wrote it, or naming files outside its own
// staging, could name any file of the user's (a widget's file): it is set aside as it is, once,
// and nothing is moved or removed, its staging kept with the files the pack may have replaced
// until the user deletes the journal set aside.
TEST_F(RecoverPack, AJournalNotAsWrittenIsSetAsideAndNothingMoved)
{
    auto edited = [this](const char* from, const char* to) {
        Journal(ThreeFilePlan(PACK_ROLLING_BACK));
        CString text = Read(CPackJournal::kFileName);
        ASSERT_GT(text.Replace(from, to), 0);
        JournalText(text);
    };
    // Lines added at its end that its checksum then vouches for, as a name holding line ends
    // once made them.
    auto added = [this](const char* lines) {
        Journal(ThreeFilePlan(PACK_ROLLING_BACK));
        CString text = Read(CPackJournal::kFileName);
        text = text.Left(text.Find("End=")) + lines;
        JournalText(text + "End=" + CCheckedTextFile::Checksum(text) + "\r\n");
    };
    auto written = [this](std::function<void(PackPlan&)> change) {
        PackPlan plan = ThreeFilePlan(PACK_ROLLING_BACK);
        change(plan);
        Journal(plan);
    };
    const struct
    {
        const char* what;
        std::function<void()> lay;
    } cases[] = {
        { "cut before its end", [this] { JournalText("Kavri pack journal 2\r\nPhase=moving\r\nPack=cut.lixpack\r\n"); } },
        { "a target changed by hand", [&] { edited("|c.txt|", "|Lix\\20260101000000.Good|"); } },
        { "its checksum changed by hand", [&] { edited("End=", "End=0"); } },
        { "a kept file outside its staging", [&] { written([](PackPlan& plan) { plan.moves[3].kept = kWidgetFile; }); } },
        { "a staged file outside its staging", [&] { written([](PackPlan& plan) { plan.moves[0].staged = "Temp\\kvp2B.tmp\\0"; }); } },
        { "a staging that is not one", [&] { written([](PackPlan& plan) { plan.staging = "Lix"; }); } },
        { "a staging inside a staging folder", [&] { written([](PackPlan& plan) { plan.staging = "Temp\\kvp1A.tmp\\0"; }); } },
        { "a second phase", [&] { added("Phase=checking\r\n"); } },
        { "a second staging", [&] { added("Staging=Temp\\kvp2B.tmp\r\n"); } },
        { "a move's last field neither 0 nor 1", [&] { added("Move=|sub2||0|0|2\r\n"); } },
        { "a path out of the application folder", [&] { written([](PackPlan& plan) { plan.moves[0].target = "..\\outside.txt"; }); } },
        { "empty", [this] { JournalText(""); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        CreateDirectoryA(App("Lix"), nullptr);
        Write(kWidgetFile, "widget");
        Stage();
        Move("c.txt", "Temp\\kvp1A.tmp\\0\\3.old");
        c.lay();
        const CString journal = Read(CPackJournal::kFileName);
        Tree expected = TestPaths::TreeNames(m_app);
        expected.erase(CPackJournal::kFileName);
        expected.insert("KavriPack.Journal.Damaged");

        const PackRecovery recovery = Recover();
        EXPECT_EQ(PackRecovery::kSetAside, recovery.result);
        EXPECT_STREQ(App("KavriPack.Journal.Damaged"), recovery.setAside);
        EXPECT_EQ(expected, TestPaths::TreeNames(m_app));
        EXPECT_STREQ(journal, Read("KavriPack.Journal.Damaged"));
        EXPECT_STREQ("widget", Read(kWidgetFile));
        // Told once; the staging stays while the journal set aside does.
        EXPECT_EQ(PackRecovery::kNothing, Recover().result);
        EXPECT_EQ(expected, TestPaths::TreeNames(m_app));
        ASSERT_TRUE(DeleteFileA(App("KavriPack.Journal.Damaged")));
        EXPECT_EQ(PackRecovery::kNothing, Recover().result);
        EXPECT_EQ((Tree{ "Lix", kWidgetFile, "Temp", "a.txt" }), TestPaths::TreeNames(m_app));
    }
}

// Files the installation had staged that are gone when a start finishes it (the staging removed
// meanwhile): the rest is installed, each one missing is named, and a target emptied for one of
// them gets its former file back.
TEST_F(RecoverPack, AFinishThatCannotFindItsFilesNamesThem)
{
    const struct
    {
        const char* what;
        std::function<void()> lay;
        std::vector<CString> missing;
        Tree tree;
        const char* c;
    } cases[] = {
        { "the staging removed once a was moved", [this] {
              Move("a.txt", "Temp\\kvp1A.tmp\\0\\0.old");
              Move("Temp\\kvp1A.tmp\\0\\0", "a.txt");
              TestPaths::RemoveTree(App(kStaging));
          }, { "sub\\b.txt", "c.txt" }, { "Temp", "a.txt", "c.txt", "sub" }, "old c" },
        { "c's staged file removed once c was kept aside", [this] {
              MoveAAndB();
              Move("c.txt", "Temp\\kvp1A.tmp\\0\\3.old");
              ASSERT_TRUE(DeleteFileA(App("Temp\\kvp1A.tmp\\0\\3")));
          }, { "c.txt" }, kNewTree, "old c" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PackRecovery recovery = RecoverFromStaged(PACK_MOVING, c.lay);
        EXPECT_EQ(PackRecovery::kIncomplete, recovery.result);
        EXPECT_STREQ("three.lixpack", recovery.pack);
        EXPECT_EQ(c.missing, recovery.missing);
        EXPECT_EQ(c.tree, TestPaths::TreeNames(m_app));
        EXPECT_STREQ("new a", Read("a.txt"));
        EXPECT_STREQ(c.c, Read("c.txt"));
        EXPECT_EQ(PackRecovery::kNothing, Recover().result);
    }
}

// An undo left for a start whose staged files were then removed: a target goes back to the staging
// only when it holds its staged file. Any other file there stays, and is named with the pack's
// files that cannot go back once their staging folder is gone; the journal is set aside with what
// the staging still keeps, and the next start has nothing to do.
TEST_F(RecoverPack, AnUndoWhoseStagedFilesAreGoneLeavesAndNamesWhatItCannotUndo)
{
    const struct
    {
        const char* what;
        std::function<void()> lay;
        PackRecovery::Result result;
        std::vector<CString> left;
        Tree tree;
        std::vector<std::pair<const char*, const char*>> files;
    } cases[] = {
        { "the files still staged removed, their folders left", [this] {
              MoveAAndB();
              ASSERT_TRUE(DeleteFileA(App("Temp\\kvp1A.tmp\\0\\3")));
          }, PackRecovery::kNotUndone, { "c.txt" },
          { "KavriPack.Journal.Damaged", "Temp", "Temp\\kvp1A.tmp", "Temp\\kvp1A.tmp\\0", "Temp\\kvp1A.tmp\\0\\0",
            "Temp\\kvp1A.tmp\\0\\2", "a.txt", "c.txt" },
          { { "a.txt", "old a" }, { "c.txt", "old c" } } },
        { "the staging folder removed", [this] {
              MoveAAndB();
              TestPaths::RemoveTree(App(kStaging));
          }, PackRecovery::kNotUndone, { "a.txt", "sub\\b.txt", "c.txt" },
          { "KavriPack.Journal.Damaged", "Temp", "a.txt", "c.txt", "sub", "sub\\b.txt" },
          { { "a.txt", "new a" }, { "sub\\b.txt", "new b" }, { "c.txt", "old c" } } },
        { "a's kept file removed", [this] {
              MoveAAndB();
              ASSERT_TRUE(DeleteFileA(App("Temp\\kvp1A.tmp\\0\\0.old")));
          }, PackRecovery::kNotUndone, { "a.txt" },
          { "KavriPack.Journal.Damaged", "Temp", "Temp\\kvp1A.tmp", "Temp\\kvp1A.tmp\\0", "Temp\\kvp1A.tmp\\0\\2",
            "Temp\\kvp1A.tmp\\0\\3", "a.txt", "c.txt" },
          { { "a.txt", "new a" }, { "c.txt", "old c" } } },
        { "a kept aside, then its kept file removed", [this] {
              Move("a.txt", "Temp\\kvp1A.tmp\\0\\0.old");
              ASSERT_TRUE(DeleteFileA(App("Temp\\kvp1A.tmp\\0\\0.old")));
          }, PackRecovery::kNotUndone, { "a.txt" },
          { "KavriPack.Journal.Damaged", "Temp", "Temp\\kvp1A.tmp", "Temp\\kvp1A.tmp\\0", "Temp\\kvp1A.tmp\\0\\0",
            "Temp\\kvp1A.tmp\\0\\2", "Temp\\kvp1A.tmp\\0\\3", "c.txt" },
          { { "c.txt", "old c" } } },
        { "c kept aside, then its staged file removed", [this] {
              Move("c.txt", "Temp\\kvp1A.tmp\\0\\3.old");
              ASSERT_TRUE(DeleteFileA(App("Temp\\kvp1A.tmp\\0\\3")));
          }, PackRecovery::kRolledBack, {}, kOldTree, { { "a.txt", "old a" }, { "c.txt", "old c" } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PackRecovery recovery = RecoverFromStaged(PACK_ROLLING_BACK, c.lay);
        EXPECT_EQ(c.result, recovery.result);
        EXPECT_EQ(c.left, recovery.missing);
        EXPECT_EQ(c.tree, TestPaths::TreeNames(m_app));
        for (const auto& file : c.files) EXPECT_STREQ(file.second, Read(file.first)) << file.first;
        EXPECT_EQ(PackRecovery::kNothing, Recover().result);
        EXPECT_EQ(c.tree, TestPaths::TreeNames(m_app));
    }
}

// A field holding a line end or the separator of a move's fields would read back as lines or
// fields the installation never wrote: such a plan is not written, and the journal before it
// stands.
TEST_F(RecoverPack, AFieldThatWouldBreakItsLinesIsNotWritten)
{
    const struct
    {
        const char* what;
        std::function<void(PackPlan&)> change;
    } cases[] = {
        { "a pack's name", [](PackPlan& plan) { plan.pack = "z.lixpack\r\nPhase=checking"; } },
        { "a folder entry's target", [](PackPlan& plan) { plan.moves[1].target = "x||0|0\r\nPhase=checking\r\nPack=z"; } },
        { "a target with a bar", [](PackPlan& plan) { plan.moves[2].target = "sub\\b|c.txt"; } },
        { "a made folder", [](PackPlan& plan) { plan.madeFolders[0] = "sub\nMade=Lix"; } },
        { "a staging", [](PackPlan& plan) { plan.staging += "\t"; } },
    };
    const CPackJournal journal(m_app);
    Journal(ThreeFilePlan(PACK_STAGING));
    const CString before = Read(CPackJournal::kFileName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PackPlan plan = ThreeFilePlan(PACK_MOVING);
        c.change(plan);
        EXPECT_FALSE(journal.Write(plan));
        EXPECT_STREQ(before, Read(CPackJournal::kFileName));
        EXPECT_EQ((Tree{ "KavriPack.Journal", "Temp", "a.txt", "c.txt" }), TestPaths::TreeNames(m_app));
    }
}

// Without a journal: the staging of an installation of an earlier version, and a write of the
// journal that a kill cut, are removed without a word.
TEST_F(RecoverPack, WithoutAJournalLeftoversGoSilently)
{
    Stage();
    Write("Temp\\kvp2B.tmp", "");
    Write("Temp\\Widget.Tmp", "an instance file's staging: not the pack's");
    Write("KavriPack.Journal.New", "Kavri pack journal 1\r\nPhase=mov");
    const PackRecovery recovery = Recover();
    EXPECT_EQ(PackRecovery::kNothing, recovery.result);
    EXPECT_EQ((Tree{ "Temp", "Temp\\Widget.Tmp", "a.txt", "c.txt" }), TestPaths::TreeNames(m_app));
}

// The journal is written whole and read back as written.
TEST_F(RecoverPack, TheJournalReadsBackWhatWasWritten)
{
    const PackPlan written = ThreeFilePlan(PACK_MOVING);
    Journal(written);
    EXPECT_EQ(Tree({ "KavriPack.Journal", "Temp", "a.txt", "c.txt" }), TestPaths::TreeNames(m_app));
    PackPlan read;
    ASSERT_TRUE(CPackJournal(m_app).Read(read));
    EXPECT_EQ(written.phase, read.phase);
    EXPECT_STREQ(written.pack, read.pack);
    EXPECT_STREQ(written.staging, read.staging);
    EXPECT_EQ(written.madeFolders, read.madeFolders);
    ASSERT_EQ(written.moves.size(), read.moves.size());
    for (size_t i = 0; i < written.moves.size(); ++i) {
        EXPECT_STREQ(written.moves[i].staged, read.moves[i].staged);
        EXPECT_STREQ(written.moves[i].target, read.moves[i].target);
        EXPECT_STREQ(written.moves[i].kept, read.moves[i].kept);
        EXPECT_EQ(written.moves[i].size, read.moves[i].size);
        EXPECT_EQ(written.moves[i].written, read.moves[i].written);
        EXPECT_EQ(written.moves[i].replaces, read.moves[i].replaces);
    }
}

// A journal that an earlier version wrote, without the field that tells whether a target held a
// file, reads as before: every target taken as new.
TEST_F(RecoverPack, AJournalOfTheEarlierVersionReadsAsBefore)
{
    EarlierVersionJournal(ThreeFilePlan(PACK_MOVING));
    PackPlan read;
    ASSERT_TRUE(CPackJournal(m_app).Read(read));
    ASSERT_EQ(4u, read.moves.size());
    EXPECT_STREQ("c.txt", read.moves[3].target);
    EXPECT_EQ(kPackTime, read.moves[3].written);
    for (const PackMove& move : read.moves) EXPECT_FALSE(move.replaces) << move.target;
}

// What starts did stays on the disk until it is told, each start's report after the earlier ones.
// A start killed once it had recorded its report and before its journal went leaves that journal
// to the next start, which acts on it again: its report takes the place of the first, and the user
// is told once. A record not as written (cut, changed) holds nothing to tell.
TEST_F(RecoverPack, WhatAStartDidIsKeptUntilToldAndOnceForEachJournal)
{
    PackPlan first = ThreeFilePlan(PACK_CHECKING), second = first;
    second.pack = "second pack.lixpack";
    Journal(first);
    const CString journalCopy = m_app + ".journal";
    ASSERT_TRUE(CopyFileA(App(CPackJournal::kFileName), journalCopy, FALSE));
    const PackRecovery firstStart = RecoverPackInstallation(m_app);
    ASSERT_EQ(PackRecovery::kRolledBack, firstStart.result);
    ExpectRecorded({ firstStart });

    // Killed before its journal went: the copy keeps the journal's size and write time.
    ASSERT_TRUE(CopyFileA(journalCopy, App(CPackJournal::kFileName), FALSE));
    DeleteFileA(journalCopy);
    EXPECT_EQ(PackRecovery::kRolledBack, RecoverPackInstallation(m_app).result);
    ExpectRecorded({ firstStart });

    Journal(second);
    const PackRecovery secondStart = RecoverPackInstallation(m_app);
    ExpectRecorded({ firstStart, secondStart });
    EXPECT_STREQ("second pack.lixpack", CPackReports(m_app).Read().back().pack);
    EXPECT_EQ((Tree{ "KavriPack.Journal.Report", "Temp", "a.txt", "c.txt" }), TestPaths::TreeNames(m_app));

    CString lines = Read("KavriPack.Journal.Report");
    lines = lines.Left(lines.Find("End="));
    const CString unknown = lines + "Result=told\r\n";
    for (const CString& damaged : { lines, unknown + "End=" + CCheckedTextFile::Checksum(unknown) + "\r\n" }) {
        Write("KavriPack.Journal.Report", damaged);
        EXPECT_TRUE(CPackReports(m_app).Read().empty()) << static_cast<const char*>(damaged);
    }
}

// A journal set aside takes a name that nothing holds: never one set aside before, whose staging
// it maps, nor a folder, which would keep it where it is, redone and refused at every start, with
// every pack refused after it. The next start has nothing to do, and the staging stays while any
// journal set aside does.
TEST_F(RecoverPack, ASetAsideTakesAFreeNameAndNoStartRepeatsIt)
{
    const CString cut = "Kavri pack journal 2\r\nPhase=moving\r\nPack=cut.lixpack\r\n";
    const struct
    {
        const char* what;
        std::vector<const char*> files, folders;  // at the names of journals set aside
        PackRecovery::Result result;
        const char* setAside;
    } cases[] = {
        { "nothing there, a journal cut", {}, {}, PackRecovery::kSetAside, "KavriPack.Journal.Damaged" },
        { "one set aside before", { "KavriPack.Journal.Damaged" }, {}, PackRecovery::kSetAside, "KavriPack.Journal.Damaged.2" },
        { "a folder", {}, { "KavriPack.Journal.Damaged" }, PackRecovery::kSetAside, "KavriPack.Journal.Damaged.2" },
        { "a folder, an undo whose staged file is gone", {}, { "KavriPack.Journal.Damaged" }, PackRecovery::kNotUndone,
          "KavriPack.Journal.Damaged.2" },
        { "two set aside and a folder between", { "KavriPack.Journal.Damaged", "KavriPack.Journal.Damaged.3" },
          { "KavriPack.Journal.Damaged.2" }, PackRecovery::kSetAside, "KavriPack.Journal.Damaged.4" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Stage();
        for (const char* file : c.files) Write(file, file);
        for (const char* folder : c.folders) ASSERT_TRUE(CreateDirectoryA(App(folder), nullptr));
        if (c.result == PackRecovery::kNotUndone) {
            Journal(ThreeFilePlan(PACK_ROLLING_BACK));
            Move("c.txt", "Temp\\kvp1A.tmp\\0\\3.old");
            Move("Temp\\kvp1A.tmp\\0\\3", "c.txt");
            ASSERT_TRUE(DeleteFileA(App("Temp\\kvp1A.tmp\\0\\3.old")));
        } else {
            JournalText(cut);
        }
        const CString journal = Read(CPackJournal::kFileName);

        const PackRecovery recovery = Recover();
        EXPECT_EQ(c.result, recovery.result);
        EXPECT_STREQ(App(c.setAside), recovery.setAside);
        EXPECT_STREQ(journal, Read(c.setAside));
        for (const char* file : c.files) EXPECT_STREQ(file, Read(file));
        for (const char* folder : c.folders) EXPECT_EQ(FILE_ATTRIBUTE_DIRECTORY, GetFileAttributesA(App(folder)) & FILE_ATTRIBUTE_DIRECTORY);
        const Tree after = TestPaths::TreeNames(m_app);
        EXPECT_EQ(0u, after.count(CPackJournal::kFileName));
        EXPECT_EQ(1u, after.count(kStaging));

        EXPECT_EQ(PackRecovery::kNothing, Recover().result);
        EXPECT_EQ(after, TestPaths::TreeNames(m_app));
        for (const char* file : c.files) ASSERT_TRUE(DeleteFileA(App(file)));
        EXPECT_EQ(PackRecovery::kNothing, Recover().result);
        EXPECT_EQ(1u, TestPaths::TreeNames(m_app).count(kStaging)) << "the last journal set aside is left";
        ASSERT_TRUE(DeleteFileA(App(c.setAside)));
        EXPECT_EQ(PackRecovery::kNothing, Recover().result);
        EXPECT_EQ(0u, TestPaths::TreeNames(m_app).count(kStaging)) << "a folder is no journal set aside";
    }
}

// An undo from a journal that an earlier version wrote, which does not tell whether a target held
// a file, takes a target back only when it holds its staged file, its size and write time: a file
// of the same size that the pack never reached stays, and is named.
TEST_F(RecoverPack, AnUndoFromAnEarlierVersionsJournalLeavesWhatThePackNeverReached)
{
    Stage();
    EarlierVersionJournal(ThreeFilePlan(PACK_ROLLING_BACK));
    MoveAAndB();
    ASSERT_TRUE(DeleteFileA(App("Temp\\kvp1A.tmp\\0\\3")));
    ASSERT_EQ(strlen("new c"), strlen("old c"));

    const PackRecovery recovery = Recover();
    EXPECT_EQ(PackRecovery::kNotUndone, recovery.result);
    EXPECT_EQ(std::vector<CString>{ "c.txt" }, recovery.missing);
    EXPECT_STREQ("old a", Read("a.txt"));
    EXPECT_STREQ("old c", Read("c.txt"));
    EXPECT_EQ(0u, TestPaths::TreeNames(m_app).count("sub"));
}
