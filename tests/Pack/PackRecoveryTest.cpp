// What a start does with a pack installation that a kill cut short, from the states a kill can
// leave: each is laid out by hand (the journal, the staged, kept and moved files), as a killed
// installation leaves them at that instant, and the recovery must end with the whole pack or
// none of it, nothing left under Temp, and the journal gone.
#include <gtest/gtest.h>
#include "PackJournal.h"
#include "PackRecovery.h"
#include "TestPaths.h"

#include <functional>
#include <set>
#include <string>

namespace {

typedef std::set<std::string> Tree;

const char* const kStaging = "Temp\\kvp1A.tmp";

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
        { "Temp\\kvp1A.tmp\\0\\0", "a.txt", "Temp\\kvp1A.tmp\\0\\0.old" },
        { "", "sub", "" },
        { "Temp\\kvp1A.tmp\\0\\2", "sub\\b.txt", "Temp\\kvp1A.tmp\\0\\2.old" },
        { "Temp\\kvp1A.tmp\\0\\3", "c.txt", "Temp\\kvp1A.tmp\\0\\3.old" },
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
    // Every entry of the plan extracted into the staging folder.
    void Stage()
    {
        for (const char* folder : { kStaging, "Temp\\kvp1A.tmp\\0" }) CreateDirectoryA(App(folder), nullptr);
        Write("Temp\\kvp1A.tmp\\0\\0", "new a");
        Write("Temp\\kvp1A.tmp\\0\\2", "new b");
        Write("Temp\\kvp1A.tmp\\0\\3", "new c");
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
        const PackRecovery recovery = RecoverPackInstallation(m_app);
        EXPECT_EQ(c.result, recovery.result);
        EXPECT_STREQ("three.lixpack", recovery.pack);
        if (c.result == PackRecovery::kFinished) ExpectNew();
        else ExpectOld();
        // Once is enough: the next start finds nothing to do.
        EXPECT_EQ(PackRecovery::kNothing, RecoverPackInstallation(m_app).result);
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
    const PackRecovery recovery = RecoverPackInstallation(m_app);
    CloseHandle(taken);
    EXPECT_EQ(PackRecovery::kRolledBack, recovery.result);
    ExpectOld();
}

// An undo that cannot put a file back keeps the journal, which says it is an undo now, and the
// staging with the kept files: the next start takes it up.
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

    EXPECT_EQ(PackRecovery::kRolledBack, RecoverPackInstallation(m_app).result);
    ExpectOld();
}

// A journal that cannot be trusted is left with the staging, which may hold the files the pack
// replaced; nothing is moved.
TEST_F(RecoverPack, AJournalThatCannotBeReadChangesNothing)
{
    const char* const journals[] = {
        "Kavri pack journal 1\r\nPhase=moving\r\nPack=cut.lixpack\r\nStaging=Temp\\kvp1A.tmp\r\n",  // cut before its end
        "Kavri pack journal 1\r\nPhase=moving\r\nStaging=Temp\\kvp1A.tmp\r\n"
        "Move=Temp\\kvp1A.tmp\\0\\0|..\\outside.txt|Temp\\kvp1A.tmp\\0\\0.old\r\nEnd\r\n",
        "Kavri pack journal 1\r\nPhase=moving\r\nStaging=Temp\\kvp1A.tmp\r\nMove=a.txt|c.txt|Temp\\kvp1A.tmp\\0\\0.old\r\nEnd\r\n",
        "Kavri pack journal 1\r\nPhase=later\r\nEnd\r\n",
        "",
    };
    for (const char* journal : journals) {
        SCOPED_TRACE(journal);
        TearDown();
        SetUp();
        Stage();
        JournalText(journal);
        const Tree before = TestPaths::TreeNames(m_app);
        EXPECT_EQ(PackRecovery::kUnresolved, RecoverPackInstallation(m_app).result);
        EXPECT_EQ(before, TestPaths::TreeNames(m_app));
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
    const PackRecovery recovery = RecoverPackInstallation(m_app);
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
    }
}
