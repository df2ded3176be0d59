#include <gtest/gtest.h>
#include "AnswerWatch.h"
#include "MessagePump.h"
#include "PackInstaller.h"
#include "PackJournal.h"
#include "TestPacks.h"
#include "WorkLeftBehind.h"
#include "WorkLedger.h"

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Records what the installer asks of the host and answers its boxes from a script. Its window
// hands the worker's reports to the installer, as the control panel does.
class RecordingHost : public IPackHost
{
public:
    std::vector<std::string> calls;
    std::deque<int> answers;             // the next box answers; then IDYES or IDOK
    std::vector<CString> loadedLibraries;
    std::vector<std::string> progress;   // the texts shown while a pack installs
    std::vector<std::string> titledBoxes;  // each box told, with the progress shown under it
    CPackInstaller* installer = nullptr;

    RecordingHost()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = WindowProc;
        windowClass.lpszClassName = "PackTestHost";
        RegisterClassA(&windowClass);
        m_window = CreateWindowExA(0, "PackTestHost", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                   nullptr, nullptr);
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~RecordingHost() override { DestroyWindow(m_window); }

    CString GetText(const char* key) override
    {
        static const char* const texts[][2] = {
            { "MsgBadFileName", "is not a pack" },
            { "MsgPackLoadedOK", "installed" },
            { "MsgPackLoadedKO", "installed in part" },
            { "MsgPackNotInstalled", "NOT installed" },
            { "MsgUnloadLixBeforeInstall", "Unload $LIX first" },
            { "MsgPackTooManyEntries", "More than $MAX entries" },
            { "MsgPackTooLarge", "More than $MAX MB" },
            { "MsgPackProgress", "Installing $PACK: $PERCENT %" },
            { "MsgPackNameOutside", "$ENTRY: outside" },
            { "MsgPackNameInvalid", "$ENTRY: invalid name" },
            { "MsgPackNameTooLong", "$ENTRY: too long" },
            { "MsgPackNameReserved", "$ENTRY: reserved" },
            { "MsgPackNameCodePage", "$ENTRY: not in the code page" },
            { "MsgPackNameTwice", "$ENTRY: named twice" },
            { "MsgPackFolderClash", "$ENTRY: a file and a folder" },
            { "MsgPackJournalLeft", "An earlier installation is to be set right" },
            { "MsgPackTargetInUse", "$ENTRY: in use" },
            { "MsgPackLibraryInUse", "$ENTRY: library in use" },
            { "MsgPackDataMismatch", "$ENTRY: not as its directory says" },
            { "MsgPackNotExtracted", "$ENTRY: not extracted" },
            { "MsgPackNotMoved", "$ENTRY: not moved" },
        };
        for (const auto& text : texts)
            if (strcmp(text[0], key) == 0) return text[1];
        return CString();
    }

    int ShowMessageBox(const CString& text, UINT type) override
    {
        calls.push_back(std::string(type == MB_YESNO ? "ask: " : "tell: ") + (const char*)text);
        if (type != MB_YESNO) titledBoxes.push_back("[" + (progress.empty() ? "" : progress.back()) + "] " + (const char*)text);
        if (!answers.empty()) {
            int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return type == MB_YESNO ? IDYES : IDOK;
    }

    std::vector<CString> LoadedLibraryPaths() override { return loadedLibraries; }
    void SaveAndCloseAllLixes() override { calls.push_back("save and close"); }
    void RestoreAfterInstall() override { calls.push_back("restore"); }
    HWND PackWindow() override { return m_window; }
    void ShowProgress(const CString& text) override { progress.push_back((const char*)text); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* host = reinterpret_cast<RecordingHost*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == WMU_PACK_PROGRESS && host && host->installer)
            host->installer->HandleMessage(message, wParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }

    HWND m_window;
};

typedef std::vector<std::string> Calls;
typedef std::set<std::string> Tree;

// What the host sees of an installation that was confirmed: the boxes in between come last.
Calls ConfirmedInstall(const std::string& pack, std::initializer_list<std::string> boxes)
{
    Calls calls = { "ask: Install " + pack, "save and close" };
    for (const std::string& box : boxes) calls.push_back("tell: " + box);
    calls.push_back("restore");
    return calls;
}

// A pack that the archive's directory refuses: told before any lix is closed.
Calls RefusedWithLixesUp(const std::string& pack, std::initializer_list<std::string> boxes)
{
    Calls calls = { "ask: Install " + pack };
    for (const std::string& box : boxes) calls.push_back("tell: " + box);
    return calls;
}

// A file built beside the test program.
CString BesideTest(const char* name)
{
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    CString folder = program;
    return folder.Left(folder.ReverseFind('\\') + 1) + name;
}

ULONGLONG Ticks(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

ULONGLONG WriteTicks(const CString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path, GetFileExInfoStandard, &data);
    return Ticks(data.ftLastWriteTime);
}

} // namespace

// An application folder "app" inside a folder of its own, so that anything written beside it
// shows.
class PackInstall : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = TestPaths::MakeTempFolder("pack");
        m_app = m_root + "\\app";
        CreateDirectoryA(m_app, nullptr);
    }
    void TearDown() override
    {
        m_installer.reset();
        CPackJob::SetStepHook(nullptr);
        CPackJob::SetFileFlush(nullptr);
        SetEvent(m_release);
        CloseHandle(m_held);
        CloseHandle(m_release);
        TestPaths::RemoveTree(m_root);
    }

    // The job waits before its first check, every lix closed, `m_held` set, until the test
    // sets `m_release`.
    void HoldWorker() { HoldAt(PACK_CHECKING, 0); }
    // Likewise before that step of that phase; or, untilCancelled, until the job is cancelled.
    void HoldAt(PackPhase phase, int step, bool untilCancelled = false)
    {
        HANDLE held = m_held, release = m_release;
        m_stepHook = [=](const CPackJob& job, PackPhase at, int done) {
            if (at != phase || done != step) return;
            SetEvent(held);
            if (!untilCancelled) WaitForSingleObject(release, 60000);
            while (untilCancelled && !job.IsCancelled()) Sleep(1);
        };
    }
    // The host's thread answers meanwhile: the lixes are closed from a message.
    void WaitHeld()
    {
        ASSERT_TRUE(PumpUntil([this] { return WaitForSingleObject(m_held, 0) == WAIT_OBJECT_0; }, 20000));
    }

    // Until the installation has ended, its boxes shown and the lixes restored.
    void Install(const char* pack) { InstallPath(TestPack(pack)); }
    void InstallPath(const CString& path)
    {
        StartInstall(path);
        EXPECT_TRUE(PumpUntil([this] { return !m_installer->IsBusy(); }, 60000));
    }
    void StartInstall(const CString& path)
    {
        m_installer.reset(new CPackInstaller(m_host, m_app));
        m_host.installer = m_installer.get();
        CPackJob::SetStepHook(m_stepHook);
        m_installer->Install(path);
    }

    CString App(const char* relative) const { return m_app + "\\" + relative; }
    void Write(const char* relative, const char* text)
    {
        CreateFolderPath(m_app + "\\", CString(relative).Left(CString(relative).ReverseFind('\\')));
        ASSERT_TRUE(TestPaths::WriteFileBytes(App(relative), text, static_cast<int>(strlen(text))));
    }
    CString Read(const char* relative) const { return TestPaths::ReadFileBytes(App(relative)); }
    void ExpectLoadedLibraryRefused(bool lixesClosed) const
    {
        const char* unload = "Unload PlugLix/Pellarn/Pellarn.lix first";
        const char* failed = "loaded.lixpack NOT installed\n\nPlugLix/Pellarn/Pellarn.lix: library in use";
        EXPECT_EQ(lixesClosed ? ConfirmedInstall("loaded.lixpack", { unload, failed })
                              : RefusedWithLixesUp("loaded.lixpack", { unload, failed }),
                  m_host.calls);
    }
    // The stub library Good's own skin and texts, which upgrade.lixskinpack replaces.
    Tree WriteGoodFiles()
    {
        Write("PlugLix\\Good\\Skin\\Default\\Good.Skin", "old skin");
        Write("PlugLix\\Good\\Trad\\Good.Trad", "old texts");
        return AppTree();
    }
    Tree AppTree() const { return TestPaths::TreeNames(m_app); }

    RecordingHost m_host;
    std::unique_ptr<CPackInstaller> m_installer;
    CPackJob::StepHook m_stepHook;
    HANDLE m_held = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE m_release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CString m_root;
    CString m_app;
};

TEST(PackPath, IsASearchForThePackTextsInAnyCase)
{
    struct Case { const char* path; BOOL pack; } cases[] = {
        { "C:\\Downloads\\Neu.lixpack", TRUE }, { "Blue.LixSkinPack", TRUE },
        { "french.LIXTRADPACK", TRUE }, { "Neu.lixpack.zip", TRUE }, { "C:\\x.lixpackage", TRUE },
        { "Neu.lix", FALSE }, { "Neu.zip", FALSE }, { "lixpack", FALSE }, { "", FALSE },
    };
    for (const Case& c : cases) EXPECT_EQ(c.pack, CPackInstaller::IsPackPath(c.path)) << c.path;
}

TEST_F(PackInstall, CreatesNestedFoldersAndReplacesExistingFiles)
{
    Write("Kavri.Trad", "old texts");
    Install("nested.lixpack");

    EXPECT_EQ(ConfirmedInstall("nested.lixpack", { "nested.lixpack installed" }),
              m_host.calls);
    EXPECT_STREQ("new texts", Read("Kavri.Trad"));
    const char* skin = "PlugLix\\Neu\\Skin\\Default\\Neu.Skin";
    EXPECT_STREQ("[NeuSkin]\r\nInitialWidth=150\r\n", Read(skin));
    EXPECT_STREQ("[EN]\r\nLabel=Neu\r\n", Read("PlugLix\\Neu\\Trad\\Neu.Trad"));
    EXPECT_STREQ("MZ new library", Read("PlugLix\\Neu\\Neu.lix"));
    // Exactly these: no temporary file stays behind.
    EXPECT_EQ((Tree{ "Kavri.Trad", "PlugLix", "PlugLix\\Neu", "PlugLix\\Neu\\Neu.lix",
                     "PlugLix\\Neu\\Skin", "PlugLix\\Neu\\Skin\\Default",
                     "PlugLix\\Neu\\Skin\\Default\\Neu.Skin", "PlugLix\\Neu\\Trad",
                     "PlugLix\\Neu\\Trad\\Neu.Trad" }),
              AppTree());

    EXPECT_EQ(Ticks(UnixTimeToFileTime(1262304000)), WriteTicks(App(skin)));
    FILETIME dos = {};
    DosDateTimeToFileTime(((2021 - 1980) << 9) | (6 << 5) | 15, (12 << 11) | (30 << 5) | 22, &dos);
    EXPECT_EQ(Ticks(dos), WriteTicks(App("PlugLix\\Neu\\Trad\\Neu.Trad")));
}

TEST_F(PackInstall, AnsweringNoOrNotAPackChangesNothing)
{
    m_host.answers.push_back(IDNO);
    Install("nested.lixpack");
    EXPECT_EQ((Calls{ "ask: Install nested.lixpack" }), m_host.calls);

    m_host.calls.clear();
    InstallPath(TestPack("nested.zip"));
    EXPECT_EQ((Calls{ "tell: is not a pack" }), m_host.calls);
    EXPECT_TRUE(AppTree().empty());
}

TEST_F(PackInstall, EmptyArchiveSucceeds)
{
    Install("empty.lixpack");
    EXPECT_EQ(ConfirmedInstall("empty.lixpack", { "empty.lixpack installed" }),
              m_host.calls);
    EXPECT_TRUE(AppTree().empty());
}

TEST_F(PackInstall, FileThatIsNotAnArchiveFailsWithTheLixesUp)
{
    Install("notzip.lixpack");
    EXPECT_EQ(RefusedWithLixesUp("notzip.lixpack", { "notzip.lixpack NOT installed" }), m_host.calls);
    EXPECT_TRUE(AppTree().empty());
}

// The pack's skin comes first and could be replaced, but its library is loaded: nothing changes.
// The host's list of its libraries tells it before any lix is closed.
TEST_F(PackInstall, LoadedLibraryStopsTheWholePack)
{
    Write("PlugLix\\Pellarn\\Pellarn.lix", "old library");
    Write("PlugLix\\Pellarn\\Skin\\Default\\Pellarn.Skin", "old skin");
    Tree before = AppTree();
    m_host.loadedLibraries.push_back(App("PlugLix\\PELLARN\\Pellarn.lix"));

    Install("loaded.lixpack");

    ExpectLoadedLibraryRefused(false);
    EXPECT_STREQ("old library", Read("PlugLix\\Pellarn\\Pellarn.lix"));
    EXPECT_STREQ("old skin", Read("PlugLix\\Pellarn\\Skin\\Default\\Pellarn.Skin"));
    EXPECT_EQ(before, AppTree());
}

// Loaded where the host does not see it (another process, say): the file itself refuses.
TEST_F(PackInstall, LibraryInUseElsewhereStopsTheWholePack)
{
    CString library = App("PlugLix\\Pellarn\\Pellarn.lix");
    Write("PlugLix\\Pellarn\\Skin\\Default\\Pellarn.Skin", "old skin");
    ASSERT_TRUE(CopyFileA(BesideTest("PackProbe.dll"), library, FALSE));
    CString libraryBytes = Read("PlugLix\\Pellarn\\Pellarn.lix");
    HMODULE module = LoadLibraryA(library);
    ASSERT_NE(nullptr, module);

    Install("loaded.lixpack");
    FreeLibrary(module);

    ExpectLoadedLibraryRefused(true);
    EXPECT_TRUE(libraryBytes == Read("PlugLix\\Pellarn\\Pellarn.lix"));
    EXPECT_STREQ("old skin", Read("PlugLix\\Pellarn\\Skin\\Default\\Pellarn.Skin"));
}

TEST_F(PackInstall, FileInUseStopsTheWholePack)
{
    Write("Kavri.Trad", "old texts");
    HANDLE held = CreateFileA(App("Kavri.Trad"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    Install("nested.lixpack");
    CloseHandle(held);

    EXPECT_EQ(ConfirmedInstall("nested.lixpack", { "nested.lixpack NOT installed\n\nKavri.Trad: in use" }),
              m_host.calls);
    EXPECT_STREQ("old texts", Read("Kavri.Trad"));
    EXPECT_EQ((Tree{ "Kavri.Trad" }), AppTree());
}

TEST_F(PackInstall, HostileNamesAreRefusedAndTheOthersInstalled)
{
    Install("hostile.lixpack");

    EXPECT_EQ((Tree{ "ok", "ok\\good.txt", "ok\\also.txt" }), AppTree());
    EXPECT_STREQ("good", Read("ok\\good.txt"));
    EXPECT_STREQ("also", Read("ok\\also.txt"));
    const Tree beside = TestPaths::TreeNames(m_root);
    EXPECT_EQ((Tree{ "app", "app\\ok", "app\\ok\\good.txt", "app\\ok\\also.txt" }), beside);
    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    for (CString path : { CString("C:\\escape-root.txt"), CString("C:\\escape-root-back.txt"),
                          CString("C:\\escape-drive.txt"), CString("C:escape-drive.txt"),
                          CString(current) + "\\escape-drive.txt",
                          m_app.Left(3) + "escape-root.txt" })
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path)) << path;

    ASSERT_EQ(4u, m_host.calls.size());
    EXPECT_EQ(0u, m_host.calls[2].find("tell: hostile.lixpack installed in part\n\n"));
    // Each one on a line of its own, with its reason.
    for (const char* refused : { "\n../escape-up.txt: outside\n", "\n..\\escape-back.txt: outside\n",
                                 "\nok/../../escape-mid.txt: outside\n", "\n/escape-root.txt: outside\n",
                                 "\n\\escape-root-back.txt: outside\n", "\nC:escape-drive.txt: outside\n",
                                 "\nstream.txt:hidden: invalid name\n", "\nCON: invalid name\n",
                                 "\nsub/NUL.txt: invalid name\n", "\nCOM1.log: invalid name\n",
                                 "\ntrailing-dot.: invalid name\n", "\ndeep/yyyy", "yyyy.txt: too long\n",
                                 "\nlong/zzzz", "zzzz: too long\n", "\nKavriPack.Journal: reserved\n",
                                 "\nkavripack.journal.new: reserved\n", "\nTemp/KVP1F.tmp/0/3.old: reserved\n",
                                 "\nTemp//kvp1F.tmp/0/2.old: reserved\n", "\nTemp\\/kvp1F.tmp//0/1.old: reserved\n",
                                 "\ntab\there.txt: invalid name\n", "\npipe|and?.txt: invalid name\n",
                                 "\nx||0|0\r\nPhase=checking\r\nPack=z/: invalid name\n" })
        EXPECT_NE(std::string::npos, (m_host.calls[2] + "\n").find(refused)) << refused;
    EXPECT_EQ(std::string::npos, m_host.calls[2].find("good.txt"));
}

// Every entry skipped for its name: nothing was installed, and the box says so.
TEST_F(PackInstall, APackWhoseEveryEntryIsSkippedIsToldNotInstalled)
{
    Install("skipped.lixpack");
    EXPECT_EQ(ConfirmedInstall("skipped.lixpack",
                               { "skipped.lixpack NOT installed\n\nCON: invalid name\nsub/x?.txt: invalid name" }),
              m_host.calls);
    EXPECT_TRUE(AppTree().empty());
}

// Names marked as UTF-8 are installed under their own names in the code page; one that it cannot
// write is skipped with its reason, the others installed.
TEST_F(PackInstall, Utf8NamesAreInstalledUnderTheirOwnNames)
{
    Install("names.lixpack");

    const CString longFolder = "Long\\" + CString('\xE9', 60);
    const CString longName = longFolder + "\\" + CString('\xE9', 70) + ".txt";
    EXPECT_EQ((Tree{ "caf\xE9.txt", "Skin", "Skin\\\xC9t\xE9", "Skin\\\xC9t\xE9\\Back.png", "na\xEFve.txt", "stale.txt",
                     "Long", static_cast<const char*>(longFolder), static_cast<const char*>(longName) }),
              AppTree());
    EXPECT_STREQ("cafe", Read("caf\xE9.txt"));
    EXPECT_STREQ("back", Read("Skin\\\xC9t\xE9\\Back.png"));
    EXPECT_STREQ("long", Read(longName));
    ASSERT_EQ(4u, m_host.calls.size());
    const std::string told = m_host.calls[2];
    EXPECT_EQ(0u, told.find("tell: names.lixpack installed in part\n\n??.txt: not in the code page\n"
                            "?.txt: not in the code page\nbad")) << told;
    EXPECT_EQ(told.size() - strlen(": not in the code page"), told.rfind(": not in the code page")) << told;
}

// A file named like a folder that the pack makes, before or after that folder's files, or a folder
// under a file: the move would set the folder aside, or find no folder to go into. Nothing of the
// pack is installed, and the box names each entry.
TEST_F(PackInstall, AFileAndAFolderOfOneNameStopTheWholePack)
{
    struct Case { const char* pack; const char* fileOnDisk; const char* told; } cases[] = {
        { "filefolder.lixpack", nullptr, "QC: a file and a folder" },
        { "folderfile.lixpack", nullptr, "qc/a.txt: a file and a folder\nQC/: a file and a folder" },
        { "filefolder.lixpack", "QC", "QC/a.txt: a file and a folder\nQC/b.txt: a file and a folder" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        TestPaths::RemoveTree(m_app);
        CreateDirectoryA(m_app, nullptr);
        if (c.fileOnDisk) Write(c.fileOnDisk, "the user's");
        const Tree before = AppTree();
        m_host.calls.clear();
        Install(c.pack);
        EXPECT_EQ(ConfirmedInstall(c.pack, { std::string(c.pack) + " NOT installed\n\n" + c.told }), m_host.calls);
        EXPECT_EQ(before, AppTree());
        if (c.fileOnDisk) {
            EXPECT_STREQ("the user's", Read(c.fileOnDisk));
        }
    }
}

// A folder made where a file goes after the checks: it is not set aside with the staging, and the
// pack is undone.
TEST_F(PackInstall, AFolderMadeWhereAFileGoesStaysAndStopsThePack)
{
    HoldAt(PACK_MOVING, 4);  // Kavri.Trad, the last entry
    StartInstall(TestPack("nested.lixpack"));
    WaitHeld();
    Write("Kavri.Trad\\mine.txt", "the user's");
    SetEvent(m_release);
    EXPECT_TRUE(PumpUntil([this] { return !m_installer->IsBusy(); }, 60000));

    EXPECT_EQ(ConfirmedInstall("nested.lixpack", { "nested.lixpack NOT installed\n\nKavri.Trad: not moved" }), m_host.calls);
    EXPECT_EQ((Tree{ "Kavri.Trad", "Kavri.Trad\\mine.txt" }), AppTree());
    EXPECT_STREQ("the user's", Read("Kavri.Trad\\mine.txt"));
}

// One file named twice, in two letter cases or with a doubled separator: the later entry is
// skipped with its reason, so that no two moves go to one file (the later would keep the
// earlier's file aside as the former one, and a start after a kill find it missing).
TEST_F(PackInstall, AFileNamedTwiceIsInstalledOnceFromItsFirstEntry)
{
    HoldAt(PACK_MOVING, 1);
    StartInstall(TestPack("twice.lixtradpack"));
    WaitHeld();
    PackPlan plan;
    ASSERT_TRUE(CPackJournal(m_app).Read(plan));
    std::vector<CString> targets;
    for (const PackMove& move : plan.moves) targets.push_back(move.target);
    EXPECT_EQ((std::vector<CString>{ "Texts\\Pellarn.Trad", "a\\b.txt" }), targets);
    SetEvent(m_release);
    EXPECT_TRUE(PumpUntil([this] { return !m_installer->IsBusy(); }, 60000));

    EXPECT_EQ(ConfirmedInstall("twice.lixtradpack", { "twice.lixtradpack installed in part\n\n"
                                                      "TEXTS/PELLARN.TRAD: named twice\na//b.txt: named twice" }),
              m_host.calls);
    EXPECT_STREQ("first", Read("Texts\\Pellarn.Trad"));
    EXPECT_STREQ("one", Read("a\\b.txt"));
    EXPECT_EQ((Tree{ "Texts", "Texts\\Pellarn.Trad", "a", "a\\b.txt" }), AppTree());
}

// Extracted whole or not at all: the damaged entry comes first, the good one is not moved either.
TEST_F(PackInstall, EntryFailingMidwayRefusesThePackAndLeavesTheOldFile)
{
    Write("Kavri.ini", "old settings");
    Install("broken.lixpack");

    EXPECT_EQ(ConfirmedInstall("broken.lixpack", { "broken.lixpack NOT installed\n\nKavri.ini: not extracted" }),
              m_host.calls);
    EXPECT_STREQ("old settings", Read("Kavri.ini"));
    EXPECT_EQ((Tree{ "Kavri.ini" }), AppTree());
}

// The directory gives one entry 1000 bytes; its data inflates to 2 MB.
TEST_F(PackInstall, EntryLargerThanTheArchiveSaysRefusesThePack)
{
    Install("liar.lixskinpack");

    EXPECT_EQ(ConfirmedInstall("liar.lixskinpack",
                               { "liar.lixskinpack NOT installed\n\nPlugLix/Pellarn/Skin/Liar/Back.png: not as its directory says" }),
              m_host.calls);
    EXPECT_TRUE(AppTree().empty());  // neither the skin's folder nor anything staged
}

// Refused from the archive's directory, before anything is written or any lix closed.
TEST_F(PackInstall, PacksPastTheLimitsAreRefusedWithTheReason)
{
    struct Case { const char* pack; const char* reason; } cases[] = {
        // two entries of 150 MB: the second one takes the total past 256 MB
        { "toolarge.lixskinpack", "More than 256 MB\nPlugLix/Pellarn/Skin/Huge/Front.png" },
        { "many.lixskinpack", "More than 5000 entries" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        m_host.calls.clear();
        Install(c.pack);
        EXPECT_EQ(RefusedWithLixesUp(c.pack, { std::string(c.pack) + " NOT installed\n\n" + c.reason }),
                  m_host.calls);
        EXPECT_TRUE(AppTree().empty());
    }
}

// The worker is held before it starts; meanwhile this thread, the host's, answers other threads
// within 100 ms and shows where the installation stands.
TEST_F(PackInstall, TheHostAnswersWhileThePackInstalls)
{
    HoldWorker();
    {
        HANDLE release = m_release;
        AnswerWatch probe(m_host.PackWindow(),
                          AnswerWatch::Asking(3).After(m_held).Pause(0).OnDone([release] { SetEvent(release); }));
        StartInstall(TestPack("nested.lixpack"));
        EXPECT_TRUE(PumpUntil([this] { return !m_installer->IsBusy(); }, 60000));
        EXPECT_TRUE(PumpUntil([&probe] { return probe.Done(); }));
        EXPECT_EQ(0, probe.Unanswered());
    }

    ASSERT_LE(2u, m_host.progress.size());
    EXPECT_EQ("Installing nested.lixpack: 0 %", m_host.progress.front());
    EXPECT_EQ("", m_host.progress.back());  // the end
    // The box that tells the end stands under the host's own title, not a percentage.
    EXPECT_EQ(std::vector<std::string>{ "[] nested.lixpack installed" }, m_host.titledBoxes);
    EXPECT_EQ(ConfirmedInstall("nested.lixpack", { "nested.lixpack installed" }), m_host.calls);
}

// What an exit asks for: the job stops, nothing is told, the lixes come back. Held where its
// cancel cannot reach, the job is waited for until the wait's bound, the installation busy and the
// lixes closed meanwhile; once it ends, a later wait finishes the installation.
TEST_F(PackInstall, ACancelledInstallChangesNothingAndTellsNothing)
{
    HoldWorker();
    StartInstall(TestPack("nested.lixpack"));
    WaitHeld();
    m_installer->Cancel();
    EXPECT_FALSE(m_installer->WaitForEnd(200));
    EXPECT_TRUE(m_installer->IsBusy());
    EXPECT_EQ((Calls{ "ask: Install nested.lixpack", "save and close" }), m_host.calls);

    SetEvent(m_release);
    EXPECT_TRUE(m_installer->WaitForEnd(60000));
    EXPECT_FALSE(m_installer->IsBusy());
    EXPECT_EQ((Calls{ "ask: Install nested.lixpack", "save and close", "restore" }), m_host.calls);
    EXPECT_TRUE(AppTree().empty());
    // Its reports were dropped: once its worker has ended and what it posted is taken, nothing
    // more has come.
    WorkLeftBehind left({ WMU_PACK_PROGRESS });
    EXPECT_TRUE(left.AllEnded());
    EXPECT_EQ(3u, m_host.calls.size());
    EXPECT_EQ((std::vector<std::string>{ "Installing nested.lixpack: 0 %", "" }), m_host.progress);
}

// The installer's end does not wait for its job: it stops it, and nothing comes back.
TEST_F(PackInstall, AnInstallerThatGoesStopsItsJob)
{
    HoldWorker();
    StartInstall(TestPack("nested.lixpack"));
    WaitHeld();
    const LONG workers = CWorkLedger::Alive();
    m_host.installer = nullptr;
    m_installer.reset();
    SetEvent(m_release);
    EXPECT_TRUE(PumpUntil([workers] { return CWorkLedger::Alive() < workers; }, 20000));
    EXPECT_EQ((Calls{ "ask: Install nested.lixpack", "save and close" }), m_host.calls);
    EXPECT_TRUE(AppTree().empty());
}

// The journal names every move once every entry is staged; the cancel that comes while the files
// are moved (an exit) puts back every file moved, removes the folder the pack made, and tells
// nothing.
TEST_F(PackInstall, ACancelWhileTheFilesAreMovedPutsEveryFileBack)
{
    const Tree before = WriteGoodFiles();
    HoldAt(PACK_MOVING, 100, true);
    StartInstall(TestPack("upgrade.lixskinpack"));
    WaitHeld();
    PackPlan plan;
    ASSERT_TRUE(CPackJournal(m_app).Read(plan));
    EXPECT_EQ(PACK_MOVING, plan.phase);
    EXPECT_STREQ("upgrade.lixskinpack", plan.pack);
    EXPECT_EQ(203u, plan.moves.size());
    EXPECT_EQ(std::vector<CString>{ "PlugLix\\Good\\Skin\\Blue" }, plan.madeFolders);
    std::vector<CString> replacing;
    for (const PackMove& move : plan.moves)
        if (move.replaces) replacing.push_back(move.target);
    EXPECT_EQ((std::vector<CString>{ "PlugLix\\Good\\Skin\\Default\\Good.Skin", "PlugLix\\Good\\Trad\\Good.Trad" }), replacing);
    EXPECT_STREQ("new skin", Read("PlugLix\\Good\\Skin\\Default\\Good.Skin"));
    EXPECT_STREQ("part 97", Read("PlugLix\\Good\\Skin\\Blue\\Part097.txt"));

    m_installer->Cancel();
    EXPECT_TRUE(m_installer->WaitForEnd(20000));
    EXPECT_EQ((Calls{ "ask: Install upgrade.lixskinpack", "save and close", "restore" }), m_host.calls);
    EXPECT_EQ(before, AppTree());  // no journal, nothing staged or kept aside
    EXPECT_STREQ("old skin", Read("PlugLix\\Good\\Skin\\Default\\Good.Skin"));
    EXPECT_STREQ("old texts", Read("PlugLix\\Good\\Trad\\Good.Trad"));
}

// A target that another program takes after the checks: its move fails, and the files moved
// before it go back.
TEST_F(PackInstall, AMoveThatFailsPutsEveryFileBack)
{
    const Tree before = WriteGoodFiles();
    HoldAt(PACK_MOVING, 100);
    StartInstall(TestPack("upgrade.lixskinpack"));
    WaitHeld();
    HANDLE taken = CreateFileA(App("PlugLix\\Good\\Trad\\Good.Trad"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, taken);
    SetEvent(m_release);
    EXPECT_TRUE(PumpUntil([this] { return !m_installer->IsBusy(); }, 60000));
    CloseHandle(taken);

    EXPECT_EQ(ConfirmedInstall("upgrade.lixskinpack", { "upgrade.lixskinpack NOT installed\n\nPlugLix/Good/Trad/Good.Trad: not moved" }),
              m_host.calls);
    EXPECT_EQ(before, AppTree());
    EXPECT_STREQ("old skin", Read("PlugLix\\Good\\Skin\\Default\\Good.Skin"));
    EXPECT_STREQ("old texts", Read("PlugLix\\Good\\Trad\\Good.Trad"));
}

// An installation cut short that a start could not set right yet (a file in use then) keeps its
// journal and its staging, where the file it replaced waits: another pack is refused while they
// are there, before any lix is closed, and touches neither.
TEST_F(PackInstall, AnInstallationLeftToSetRightIsNeitherOverwrittenNorRemoved)
{
    Write("Temp\\kvp1A.tmp\\0\\0.old", "the former file");
    PackPlan plan;
    plan.phase = PACK_ROLLING_BACK;
    plan.pack = "earlier.lixpack";
    plan.staging = "Temp\\kvp1A.tmp";
    plan.moves = { { "Temp\\kvp1A.tmp\\0\\0", "a.txt", "Temp\\kvp1A.tmp\\0\\0.old", 5, 0 } };
    const CPackJournal journal(m_app);
    ASSERT_TRUE(journal.Write(plan));
    const Tree before = AppTree();
    const CString journalText = Read(CPackJournal::kFileName);

    Install("nested.lixpack");

    const std::string refused = "nested.lixpack NOT installed\n\nAn earlier installation is to be set right\n";
    EXPECT_EQ(RefusedWithLixesUp("nested.lixpack", { refused + static_cast<const char*>(journal.Path()) }), m_host.calls);
    EXPECT_EQ(before, AppTree());
    EXPECT_STREQ(journalText, Read(CPackJournal::kFileName));
    EXPECT_STREQ("the former file", Read("Temp\\kvp1A.tmp\\0\\0.old"));
}

// Another installation's staging that no journal names any more (its journal set aside as
// damaged): a pack installs beside it and removes only its own.
TEST_F(PackInstall, AnInstallationRemovesOnlyItsOwnStaging)
{
    Write("Temp\\kvp2B.tmp\\0\\0.old", "kept by another installation");
    Install("nested.lixpack");
    EXPECT_EQ(ConfirmedInstall("nested.lixpack", { "nested.lixpack installed" }), m_host.calls);
    Tree temp;
    for (const std::string& name : AppTree())
        if (name.compare(0, 4, "Temp") == 0) temp.insert(name);
    EXPECT_EQ((Tree{ "Temp", "Temp\\kvp2B.tmp", "Temp\\kvp2B.tmp\\0", "Temp\\kvp2B.tmp\\0\\0.old" }), temp);
    EXPECT_STREQ("new texts", Read("Kavri.Trad"));
}

// Every staged file is flushed to the disk while the journal still says they are being staged:
// the moves, which a start after a power cut would take as made, begin once all of them are
// there. A flush that fails (a full disk that the writes did not tell) refuses the pack.
TEST_F(PackInstall, EveryStagedFileIsOnTheDiskBeforeTheMovesBegin)
{
    const Tree before = WriteGoodFiles();
    std::vector<PackPhase> journalAtFlush;
    const CString app = m_app;
    size_t failing = 0;  // the flush that fails, counted from 1; none when 0
    CPackJob::SetFileFlush([&journalAtFlush, &failing, app](HANDLE file) {
        PackPlan plan;
        CPackJournal(app).Read(plan);
        journalAtFlush.push_back(plan.phase);
        return journalAtFlush.size() != failing && FlushFileBuffers(file);
    });

    Install("upgrade.lixskinpack");
    EXPECT_EQ(ConfirmedInstall("upgrade.lixskinpack", { "upgrade.lixskinpack installed" }), m_host.calls);
    EXPECT_EQ(std::vector<PackPhase>(202, PACK_STAGING), journalAtFlush);  // every file of it, the folder aside

    WriteGoodFiles();
    TestPaths::RemoveTree(App("PlugLix\\Good\\Skin\\Blue"));
    ASSERT_EQ(before, AppTree());
    journalAtFlush.clear();
    failing = 2;
    m_host.calls.clear();
    Install("upgrade.lixskinpack");
    EXPECT_EQ(ConfirmedInstall("upgrade.lixskinpack",
                               { "upgrade.lixskinpack NOT installed\n\nPlugLix/Good/Skin/Blue/Part000.txt: not extracted" }),
              m_host.calls);
    EXPECT_EQ(before, AppTree());
}
