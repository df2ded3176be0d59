// The host program itself, started under Wine on a test application folder with stub lix
// libraries. Another process's boxes cannot be answered through the framework's hook: the
// tests find the box window and press its button, and judge the host by what it leaves behind.
#include <winsock2.h>
#include <gtest/gtest.h>
#include "HostTestFolder.h"
#include "HostWindows.h"
#include "LixMessages.h"
#include "PackJournal.h"
#include "Resource.h"
#include "ShowRecorder.h"
#include "StartupShortcut.h"
#include "StubWindow.h"
#include "TestPacks.h"
#include "TestPaths.h"
#include "TopDownDib.h"
#include "WindowPicture.h"
#include "ZipArchive.h"

#include <objbase.h>
#include <psapi.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <shlobj.h>
#include <string>
#include <vector>

namespace {

const char* const kTemplateCaption = " Kavri - Control Panel";

const bool com_ready = SUCCEEDED(CoInitialize(nullptr));

bool WaitUntil(const std::function<bool()>& done, DWORD timeout = 20000)
{
    DWORD end = GetTickCount() + timeout;
    while (!done()) {
        if (static_cast<int>(end - GetTickCount()) <= 0) return false;
        Sleep(20);
    }
    return true;
}

// A dialog of the process by its caption, or its control panel.
HWND FindWindowOf(DWORD process, const char* caption = nullptr)
{
    return HostWindows::FindDialog(process, [caption](HWND dialog) {
        char text[64] = "";
        GetWindowTextA(dialog, text, sizeof(text));
        return caption ? lstrcmpA(text, caption) == 0 : HostWindows::IsControlPanel(dialog);
    });
}

// The widgets of the host, those shown or all (a restored widget shows in steps).
int CountWidgets(DWORD process, bool shownOnly = true)
{
    return HostWindows::CountDialogs(process, [shownOnly](HWND dialog) {
        return (!shownOnly || IsWindowVisible(dialog)) && HostWindows::IsWidget(dialog);
    });
}

// The instance files of a library under <App>\Lix\.
int CountInstanceFiles(const CString& app, const char* libraryName)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(app + "\\Lix\\*." + libraryName, &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do ++count;
    while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}

bool MutexExists()
{
    HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, "KAVRI");
    if (mutex == nullptr) return false;
    CloseHandle(mutex);
    return true;
}

CString ShortcutTarget(const CString& linkFile)
{
    IShellLinkA* link = nullptr;
    IPersistFile* file = nullptr;
    char target[MAX_PATH] = "";
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)))) {
        WCHAR wide[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, linkFile, -1, wide, MAX_PATH);
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
            SUCCEEDED(file->Load(wide, STGM_READ)))
            link->GetPath(target, MAX_PATH, nullptr, 0);
        if (file) file->Release();
        link->Release();
    }
    return target;
}

void SendKeys(const WORD* sequence, int count, DWORD flags)
{
    INPUT keys[3] = {};
    for (int i = 0; i < count; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = sequence[i];
        keys[i].ki.dwFlags = flags;
    }
    SendInput(count, keys, sizeof(INPUT));
}

bool KeyHeld(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

// Typed as a user would: the system turns the keys into the host's hot key message. Wine takes
// the keyboard's state from the X server again whenever one of its windows gains the focus or the
// pointer, and the X server never saw these keys: Ctrl and Alt released that way before P is down
// make no hot key. Answers whether the hot key was certainly made: both still held once P is down.
bool PressHotKey()
{
    const WORD down[] = { VK_CONTROL, VK_MENU, 'P' };
    const WORD up[] = { 'P', VK_MENU, VK_CONTROL };
    SendKeys(down, 3, 0);
    bool made = KeyHeld(VK_CONTROL) && KeyHeld(VK_MENU);
    if (!made) std::printf("hot key: Ctrl or Alt no longer held once P was down\n");
    SendKeys(up, 3, KEYEVENTF_KEYUP);
    return made;
}

// Pressed until the panel shows as wanted. A press not known to have made the hot key may still
// have made it: it is pressed again only once the panel has had all the time to answer it.
bool HotKeyShows(HWND panel, bool visible)
{
    auto shown = [&] { return (IsWindowVisible(panel) != FALSE) == visible; };
    for (int press = 0; press < 5; ++press) {
        if (PressHotKey()) return WaitUntil(shown);
        if (WaitUntil(shown)) return true;
    }
    return false;
}

class Host
{
public:
    // The program as the application folder holds it.
    explicit Host(const CString& app, const char* program = "Kavri.exe")
    {
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        CString command = "\"" + app + "\\" + program + "\"";
        m_started = CreateProcessA(nullptr, command.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, app, &startup,
                                   &m_process);
    }
    ~Host()
    {
        if (!m_started) return;
        if (Running()) TerminateProcess(m_process.hProcess, 1);  // a failed test leaves no host behind
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    bool Running() const { return m_started && WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT; }
    bool Ended(DWORD timeout = 10000) const
    {
        return m_started && WaitForSingleObject(m_process.hProcess, timeout) == WAIT_OBJECT_0;
    }
    DWORD ExitCode() const
    {
        DWORD code = 0;
        GetExitCodeProcess(m_process.hProcess, &code);
        return code;
    }
    DWORD Id() const { return m_process.dwProcessId; }
    // What the system counts of the host's memory: the working set and the private bytes.
    PROCESS_MEMORY_COUNTERS Memory() const
    {
        PROCESS_MEMORY_COUNTERS counters = {};
        counters.cb = sizeof(counters);
        GetProcessMemoryInfo(m_process.hProcess, &counters, sizeof(counters));
        return counters;
    }
    int Widgets() const { return CountWidgets(Id()); }
    HWND Panel() const { return FindWindowOf(Id()); }
    // The panel once it runs its modal loop and has had its first paint, or null.
    HWND StartedPanel() const
    {
        HWND panel = nullptr;
        char title[64] = "";
        auto initialised = [&] {
            panel = Panel();
            return panel != nullptr && GetWindowTextA(panel, title, sizeof(title)) > 0 &&
                   lstrcmpA(title, kTemplateCaption) != 0;
        };
        if (!WaitUntil(initialised)) return nullptr;
        DWORD_PTR answer;
        SendMessageTimeoutA(panel, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &answer);  // the modal loop runs
        RedrawWindow(panel, nullptr, nullptr, RDW_UPDATENOW);                 // its first paint is over
        return panel;
    }
    void Command(UINT id) const { PostMessageA(Panel(), WM_COMMAND, id, 0); }
    // Ended at once, as a crash or the task manager ends it.
    bool Kill() const { return TerminateProcess(m_process.hProcess, 9) && Ended(); }

private:
    BOOL m_started = FALSE;
    PROCESS_INFORMATION m_process = {};
};

} // namespace

class KavriHost : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(com_ready);
        ASSERT_FALSE(MutexExists()) << "another host runs";
        app = HostTestFolder::Make("kavri", "[Kavri]\r\nLanguage=1\r\n[Good]\r\nActive=1\r\n");
        HostTestFolder::AddLibrary(app, "Good", "StubGood");
        HostTestFolder::SaveInstance(app, "20260101000000", "Good");
        CopyFileA(TestPaths::FromUnixPath(KAVRI_EXE_UNIX), app + "\\Kavri.exe", FALSE);
    }
    void TearDown() override { TestPaths::RemoveTree(app); }

    // What the stub library did, as it logs it under the application folder. Read with every
    // sharing allowed, so that the host's next entry is never refused while the test reads.
    std::string Log() const
    {
        HANDLE file = CreateFileA(app + "\\Good.log", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return std::string();
        std::string text(GetFileSize(file, nullptr), '\0');
        DWORD read = 0;
        ReadFile(file, &text[0], static_cast<DWORD>(text.size()), &read, nullptr);
        CloseHandle(file);
        return text.substr(0, read);
    }
    // The host restores its lixes from its message queue once its modal loop runs.
    bool LogBecomes(const std::string& expected) const
    {
        return WaitUntil([&] { return Log() == expected; }, 10000);
    }

    CString app;
};

TEST_F(KavriHost, StartsHiddenRestoresItsLixesAndExitsCleanly)
{
    Host host(app);
    HWND panel = host.StartedPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(LogBecomes("create 20260101000000;")) << Log();
    EXPECT_FALSE(IsWindowVisible(panel));  // hidden at its first paint, before the restore
    EXPECT_TRUE(MutexExists());
    char title[128] = "";
    GetWindowTextA(panel, title, sizeof(title));
    EXPECT_STREQ(" Kavri 1.1.b - Panneau de contrôle", title);

    // Ctrl+Alt+P toggles the panel.
    EXPECT_TRUE(HotKeyShows(panel, true));
    EXPECT_TRUE(HotKeyShows(panel, false));

    host.Command(ID_NEW_LIX_FIRST);
    EXPECT_TRUE(WaitUntil([&] { return Log().find("create 00000000000001;") != std::string::npos; }));

    host.Command(ID_EXIT);
    ASSERT_TRUE(host.Ended());
    EXPECT_EQ(0u, host.ExitCode());
    EXPECT_EQ("create 20260101000000;create 00000000000001;save 20260101000000;save 00000000000001;"
              "destroy 20260101000000;destroy 00000000000001;", Log());
    EXPECT_FALSE(MutexExists());

    // Started again, it restores the lix from its instance file.
    DeleteFileA(app + "\\Good.log");
    Host again(app);
    ASSERT_NE(nullptr, again.StartedPanel());
    EXPECT_TRUE(LogBecomes("create 20260101000000;")) << Log();
    again.Command(ID_EXIT);
    EXPECT_TRUE(again.Ended());
}

TEST_F(KavriHost, ASecondHostEndsAtOnceAndLeavesTheFirstUntouched)
{
    Host first(app);
    HWND panel = first.StartedPanel();
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(LogBecomes("create 20260101000000;")) << Log();

    // Told in the user's language (French here), though the control panel never came up.
    Host second(app);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindWindowOf(second.Id(), "Erreur")) != nullptr; }));
    char text[64] = "";
    GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
    EXPECT_STREQ("Kavri est d\xE9j\xE0 lanc\xE9", text);
    EXPECT_EQ(nullptr, second.Panel());
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(second.Ended());

    EXPECT_TRUE(first.Running());
    EXPECT_EQ(panel, first.Panel());
    EXPECT_TRUE(MutexExists());
    EXPECT_EQ("create 20260101000000;", Log());  // the second host loaded no library
    first.Command(ID_EXIT);
    EXPECT_TRUE(first.Ended());
}

TEST_F(KavriHost, StartWithWindowsCreatesAndRemovesTheShortcut)
{
    char startup[MAX_PATH] = "";
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, startup, CSIDL_COMMON_STARTUP, TRUE));  // Wine may lack it
    CString link = StartupShortcut::Path();
    DeleteFileA(link);

    Host host(app);
    ASSERT_NE(nullptr, host.StartedPanel());
    host.Command(ID_LOAD_AT_STARTUP);
    // The shell writes the shortcut in place: it is there before it is whole.
    ASSERT_TRUE(WaitUntil([&] { return ShortcutTarget(link).CompareNoCase(app + "\\Kavri.exe") == 0; }))
        << static_cast<const char*>(ShortcutTarget(link));
    host.Command(ID_LOAD_AT_STARTUP);
    EXPECT_TRUE(WaitUntil([&] { return !HostTestFolder::Exists(link); }));
    host.Command(ID_EXIT);
    EXPECT_TRUE(host.Ended());
}

// With a real widget kind: the clock of the shipped application folder.
TEST_F(KavriHost, ANewLixWritesItsInstanceFileAndComesBackAtTheNextStart)
{
    HostTestFolder::AddShippedLibrary(app, "Pellarn", TestPaths::FromUnixPath(KAVRI_PELLARN_UNIX));
    HostTestFolder::WriteText(app + "\\Kavri.ini", "[Pellarn]\r\nActive=1\r\n");
    DeleteFileA(app + "\\Lix\\20260101000000.Good");

    {
        Host host(app);
        ASSERT_NE(nullptr, host.StartedPanel());
        EXPECT_EQ(0, host.Widgets());
        host.Command(ID_NEW_LIX_FIRST);
        EXPECT_TRUE(WaitUntil([&] { return CountInstanceFiles(app, "Pellarn") == 1; }, 10000));
        EXPECT_TRUE(WaitUntil([&] { return host.Widgets() == 1; }, 10000));
        host.Command(ID_EXIT);
        ASSERT_TRUE(host.Ended());
    }
    Host again(app);
    ASSERT_NE(nullptr, again.StartedPanel());
    EXPECT_TRUE(WaitUntil([&] { return again.Widgets() == 1; }, 10000));
    EXPECT_EQ(1, CountInstanceFiles(app, "Pellarn"));
    again.Command(ID_EXIT);
    EXPECT_TRUE(again.Ended());
}

namespace {

// A message box of the process whose text begins so.
HWND FindBox(DWORD process, const char* textStart, CString* text)
{
    HWND box = HostWindows::FindDialog(process, [&](HWND dialog) {
        return HostWindows::BoxText(dialog).compare(0, strlen(textStart), textStart) == 0;
    });
    *text = box ? HostWindows::BoxText(box).c_str() : "";
    return box;
}

// The pack file dialog opened from the tray menu, the pack typed in: the question it brings, which
// begins with the word given in the host's language (the tests' French by default) and the pack's name.
HWND AskToInstall(const Host& host, const CString& pack, const char* install = "Installer ")
{
    host.Command(ID_LOAD_PACK);
    HWND dialog = nullptr;
    if (!WaitUntil([&] { return (dialog = FindWindowOf(host.Id(), "Open")) != nullptr; })) return dialog;
    // The dialog is found by its caption as soon as it exists, before it has put its own
    // "*.lixpack" in the name field: the pack is typed in again until the question comes.
    const int kFileNameCombo = 0x47C;
    const CString question = install + pack.Mid(pack.ReverseFind('\\') + 1);
    HWND box = nullptr;
    CString text;
    DWORD typedAt = 0;
    WaitUntil([&] {
        if ((box = FindBox(host.Id(), question, &text)) != nullptr) return true;
        if (IsWindow(dialog) && IsWindowVisible(dialog) && GetTickCount() - typedAt >= 1000) {
            SetDlgItemTextA(dialog, kFileNameCombo, pack);
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            typedAt = GetTickCount();
        }
        return false;
    });
    return box;
}

// The dialogs of the process shown.
std::vector<HWND> DialogsOf(DWORD process)
{
    std::vector<HWND> shown;
    HostWindows::CountDialogs(process, [&shown](HWND dialog) {
        if (IsWindowVisible(dialog)) shown.push_back(dialog);
        return true;
    });
    return shown;
}

bool IsBox(HWND dialog) { return GetDlgItem(dialog, 0xFFFF) != nullptr; }  // a box's text is its static 0xFFFF

// The message boxes of the process shown.
int CountBoxes(DWORD process)
{
    return HostWindows::CountDialogs(process, [](HWND dialog) { return IsWindowVisible(dialog) && IsBox(dialog); });
}

// The boxes the host has made, shown yet or not, by the time its control panel answers a message
// sent to it: a box that the handler running then shows is made before the box's own loop can
// answer, so none of the work that was under way is left to show one.
int BoxesMadeOnceAnswered(const Host& host)
{
    DWORD_PTR answer;
    SendMessageTimeoutA(host.Panel(), WM_NULL, 0, 0, SMTO_BLOCK, 20000, &answer);
    return HostWindows::CountDialogs(host.Id(), IsBox);
}

} // namespace

// --- A pack installation that the host's end cuts short --------------------------------------------

// The host with the seam that holds its pack installation at a step (tests/Host/HeldHostSeam.cpp),
// over the stub library Good's own skin and texts, which the pack upgrade.lixskinpack replaces
// (and adds a folder of two hundred files to).
class KavriHostPack : public KavriHost
{
protected:
    void SetUp() override
    {
        KavriHost::SetUp();
        ASSERT_TRUE(CopyFileA(TestPaths::FromUnixPath(KAVRI_HELD_EXE_UNIX), app + "\\KavriHeld.exe", FALSE));
        CreateFolderPath(app + "\\", "PlugLix\\Good\\Skin\\Default");
        CreateFolderPath(app + "\\", "PlugLix\\Good\\Trad");
        HostTestFolder::WriteText(Good("Skin\\Default\\Good.Skin"), "old skin");
        HostTestFolder::WriteText(Good("Trad\\Good.Trad"), "old texts");
        m_oldTree = TestPaths::TreeNames(app + "\\PlugLix\\Good");
    }
    void TearDown() override
    {
        if (m_held) CloseHandle(m_held);
        m_held = nullptr;
        KavriHost::TearDown();
    }

    CString Good(const char* relative) const { return app + "\\PlugLix\\Good\\" + relative; }
    CString Pack() const { return TestPaths::FromUnixPath(KAVRI_TEST_PACKS_UNIX) + "\\upgrade.lixskinpack"; }

    // The held host, the pack confirmed; TRUE once its installation holds at that step.
    bool HoldInstallAt(std::unique_ptr<Host>& host, const char* step)
    {
        m_held = CreateEventA(nullptr, TRUE, FALSE, "KavriPackHeld");
        SetEnvironmentVariableA("KAVRI_HOLD_PACK", step);
        host.reset(new Host(app, "KavriHeld.exe"));
        SetEnvironmentVariableA("KAVRI_HOLD_PACK", nullptr);
        if (host->StartedPanel() == nullptr || !LogBecomes("create 20260101000000;")) return false;
        HWND question = AskToInstall(*host, Pack());
        if (question == nullptr) return false;
        PostMessageA(question, WM_COMMAND, IDYES, 0);
        return WaitForSingleObject(m_held, 60000) == WAIT_OBJECT_0;
    }

    // The whole pack, or none of it; nothing staged, no journal.
    void ExpectPack(bool installed) const
    {
        EXPECT_STREQ(installed ? "new skin" : "old skin", TestPaths::ReadFileBytes(Good("Skin\\Default\\Good.Skin")));
        EXPECT_STREQ(installed ? "new texts" : "old texts", TestPaths::ReadFileBytes(Good("Trad\\Good.Trad")));
        const Names blue = TestPaths::TreeNames(Good("Skin\\Blue"));
        EXPECT_EQ(installed ? 200u : 0u, blue.size());
        if (!installed) {
            EXPECT_EQ(m_oldTree, TestPaths::TreeNames(app + "\\PlugLix\\Good"));
        }
        EXPECT_EQ(Names(), TestPaths::TreeNames(app + "\\Temp"));
        EXPECT_FALSE(HostTestFolder::Exists(app + "\\KavriPack.Journal"));
    }

    typedef std::set<std::string> Names;
    Names m_oldTree;
    HANDLE m_held = nullptr;
};

// Killed at each phase: the next start installs the whole pack (from the commit on, once every
// file is staged) or none of it, leaves nothing under Temp, and says which in one box.
TEST_F(KavriHostPack, AKillDuringAnInstallIsSetRightAtTheNextStart)
{
    struct Case
    {
        const char* hold;
        bool installed;
        const char* told;
    } cases[] = {
        { "checking 0", false, "Kavri a été arrêté pendant l'installation du pack upgrade.lixskinpack. Rien de ce pack" },
        { "staging 100", false, "Kavri a été arrêté pendant l'installation du pack upgrade.lixskinpack. Rien de ce pack" },
        { "moving 100", true, "Kavri a été arrêté pendant l'installation du pack upgrade.lixskinpack, alors que tous" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        {
            std::unique_ptr<Host> held;
            ASSERT_TRUE(HoldInstallAt(held, c.hold)) << Log();
            ASSERT_TRUE(held->Kill());
        }
        DeleteFileA(app + "\\Good.log");
        Host again(app);
        HWND box = nullptr;
        CString text;
        ASSERT_TRUE(WaitUntil([&] { return (box = FindBox(again.Id(), "Kavri a été arrêté", &text)) != nullptr; }));
        EXPECT_EQ(0, text.Find(c.told)) << static_cast<const char*>(text);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(box); }));  // found as soon as it is made
        EXPECT_EQ(1, CountBoxes(again.Id()));
        EXPECT_EQ("create 20260101000000;", Log()) << "the widget comes back first";
        ExpectPack(c.installed);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
        EXPECT_EQ(0, BoxesMadeOnceAnswered(again)) << "a second box";
        again.Command(ID_EXIT);
        ASSERT_TRUE(again.Ended());
        // Set right once: the start after has nothing to say once its widget is back.
        DeleteFileA(app + "\\Good.log");
        Host third(app);
        ASSERT_NE(nullptr, third.StartedPanel());
        ASSERT_TRUE(LogBecomes("create 20260101000000;")) << Log();
        EXPECT_EQ(0, BoxesMadeOnceAnswered(third));
        third.Command(ID_EXIT);
        ASSERT_TRUE(third.Ended());
        ExpectPack(c.installed);
        TearDown();
        SetUp();
    }
}

// An exit at any phase of an installation ends the host within a few seconds and shows no box:
// every file is put back, the widget that the installation closed comes back and is saved, and
// the next start has nothing to tell.
TEST_F(KavriHostPack, AnExitDuringAnInstallUndoesItAndSavesTheWidget)
{
    const std::string id = "20260101000000";
    for (const char* hold : { "checking 0", "staging 100", "moving 100" }) {
        SCOPED_TRACE(hold);
        std::unique_ptr<Host> held;
        ASSERT_TRUE(HoldInstallAt(held, hold)) << Log();
        if (strcmp(hold, "moving 100") == 0) {
            EXPECT_STREQ("new skin", TestPaths::ReadFileBytes(Good("Skin\\Default\\Good.Skin"))) << "moved before the hold";
        }

        const DWORD start = GetTickCount();
        held->Command(ID_EXIT);
        ASSERT_TRUE(held->Ended(60000)) << "the host still runs";
        const DWORD took = GetTickCount() - start;
        EXPECT_LT(took, 30000u) << "the exit waited for the installation past its limit";
        EXPECT_EQ(0u, held->ExitCode());
        ExpectPack(false);
        EXPECT_EQ("create " + id + ";save " + id + ";destroy " + id + ";create " + id + ";save " + id + ";destroy " + id + ";",
                  Log()) << "closed for the installation, back, then saved at the exit";

        DeleteFileA(app + "\\Good.log");
        Host again(app);
        ASSERT_NE(nullptr, again.StartedPanel());
        ASSERT_TRUE(LogBecomes("create " + id + ";")) << Log();
        EXPECT_EQ(0, BoxesMadeOnceAnswered(again)) << "the next start has something to tell";
        again.Command(ID_EXIT);
        EXPECT_TRUE(again.Ended());
        TearDown();
        SetUp();
    }
}

// What a start could not set right is told once, in a box that says what to do: a journal
// changed after it was written, set aside untouched; files the installation had staged that were
// gone, named (the first ten, and how many more); an undo that such files kept from going whole,
// what it left as it was named, its journal set aside. A start ended before its box is answered,
// killed or by an exit that closes the box, leaves it to the next start, which tells it.
TEST_F(KavriHost, APackJournalSetAsideOrFilesMissingAreToldOnce)
{
    const CString journal = app + "\\KavriPack.Journal";
    PackPlan missing;
    missing.phase = PACK_MOVING;
    missing.pack = "gone.lixskinpack";
    missing.staging = "Temp\\kvp1A.tmp";
    for (int i = 0; i < 12; ++i) {
        CString staged, target;
        staged.Format("Temp\\kvp1A.tmp\\0\\%d", i);
        target.Format("PlugLix\\Good\\Skin\\Gone\\Part%02d.txt", i);
        missing.moves.push_back({ staged, target, staged + ".old", 4, 0 });
    }
    const struct
    {
        const char* what;
        std::function<void()> lay;
        const char* begins;
        std::vector<std::string> told;
        bool killedFirst;  // the first start killed at its box, else ended by an exit
    } cases[] = {
        { "a journal cut", [&] { HostTestFolder::WriteText(journal, "Kavri pack journal 2\r\nPhase=moving\r\n"); }, "Le journal",
          { "Le journal d'une installation de pack, " + std::string(journal) + ", a été modifié",
            "conservé sous le nom " + std::string(journal) + ".Damaged, avec les fichiers",
            "Supprimez " + std::string(journal) + ".Damaged lorsque vous n'avez plus besoin de ces fichiers : Kavri les retirera" },
          true },
        { "its files gone", [&] { ASSERT_TRUE(CPackJournal(app).Write(missing)); }, "Kavri a été arrêté",
          { "installation du pack gone.lixskinpack, et des fichiers qu'il avait préparés ont été supprimés",
            "Manquent :\nPlugLix\\Good\\Skin\\Gone\\Part00.txt\n", "\nPlugLix\\Good\\Skin\\Gone\\Part09.txt\n... et 2 autres" },
          false },
        { "an undo whose files are gone", [&] {
              PackPlan undo = missing;
              undo.phase = PACK_ROLLING_BACK;
              ASSERT_TRUE(CreateFolderPath(app + "\\", "PlugLix\\Good\\Skin\\Gone"));
              HostTestFolder::WriteText(app + "\\PlugLix\\Good\\Skin\\Gone\\Part03.txt", "the user's");
              ASSERT_TRUE(CPackJournal(app).Write(undo));
          }, "Kavri a été arrêté",
          { "il n'a pas pu annuler toute l'installation. Il a laissé ces fichiers tels quels, peut-être tels que le pack les a faits :"
            "\nPlugLix\\Good\\Skin\\Gone\\Part03.txt\n\nKavri a conservé le journal de cette installation sous le nom "
              + std::string(journal) + ".Damaged, avec les fichiers préparés dans " + std::string(app) + "\\Temp\\." },
          true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.lay();
        {
            Host first(app);
            ASSERT_TRUE(WaitUntil([&] {
                CString text;
                HWND box = FindBox(first.Id(), c.begins, &text);
                return box != nullptr && IsWindowVisible(box);
            }));
            if (c.killedFirst) {
                ASSERT_TRUE(first.Kill());
            } else {
                first.Command(ID_EXIT);
                ASSERT_TRUE(first.Ended());
            }
        }
        Host host(app);
        HWND box = nullptr;
        CString text;
        ASSERT_TRUE(WaitUntil([&] { return (box = FindBox(host.Id(), c.begins, &text)) != nullptr && IsWindowVisible(box); }));
        for (const std::string& part : c.told) EXPECT_NE(-1, text.Find(part.c_str())) << part << "\n" << static_cast<const char*>(text);
        EXPECT_EQ(-1, text.Find("Part10.txt"));
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
        host.Command(ID_EXIT);
        ASSERT_TRUE(host.Ended());
        Host again(app);
        ASSERT_NE(nullptr, again.StartedPanel());
        EXPECT_EQ(0, BoxesMadeOnceAnswered(again)) << "told again";
        again.Command(ID_EXIT);
        ASSERT_TRUE(again.Ended());
        EXPECT_FALSE(HostTestFolder::Exists(journal));
        EXPECT_FALSE(HostTestFolder::Exists(journal + ".Report")) << "kept once told";
        DeleteFileA(journal + ".Damaged");
    }
}

// The tray mirror imports its hook library, which the application folder keeps beside Kavri.exe.
TEST_F(KavriHost, WithoutItsHookLibraryTheTrayMirrorIsReportedAndTheHostGoesOn)
{
    HostTestFolder::AddShippedLibrary(app, "Pellarn", TestPaths::FromUnixPath(KAVRI_PELLARN_UNIX));
    HostTestFolder::AddShippedLibrary(app, "Halvet", TestPaths::FromUnixPath(KAVRI_HALVET_UNIX));
    HostTestFolder::WriteText(app + "\\Kavri.ini", "[Kavri]\r\nLanguage=0\r\n[Pellarn]\r\nActive=1\r\n[Halvet]\r\nActive=1\r\n");
    DeleteFileA(app + "\\Lix\\20260101000000.Good");
    HostTestFolder::SaveInstance(app, "20260101000001", "Pellarn");
    HostTestFolder::SaveInstance(app, "20260101000002", "Halvet");
    ASSERT_FALSE(HostTestFolder::Exists(app + "\\Rusteng.dll"));

    {
        Host host(app);
        HWND box = nullptr;
        CString text;
        ASSERT_TRUE(WaitUntil([&] { return (box = FindBox(host.Id(), "Unable to load", &text)) != nullptr; }));
        EXPECT_STREQ("Unable to load the library " + HostTestFolder::LibraryPath(app, "Halvet"), text);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_NE(nullptr, host.StartedPanel());
        EXPECT_TRUE(WaitUntil([&] { return host.Widgets() == 1; }, 10000)) << "the clock is not restored";
        EXPECT_TRUE(host.Running());
        host.Command(ID_EXIT);
        ASSERT_TRUE(host.Ended());
        EXPECT_EQ(0u, host.ExitCode());
    }
    EXPECT_TRUE(HostTestFolder::Exists(app + "\\Lix\\20260101000002.Halvet")) << "the tray mirror's file was lost";

    // With the library in its place, the tray mirror comes back beside the clock.
    ASSERT_TRUE(CopyFileA(TestPaths::FromUnixPath(KAVRI_RUSTENG_UNIX), app + "\\Rusteng.dll", FALSE));
    Host again(app);
    ASSERT_NE(nullptr, again.StartedPanel());
    EXPECT_TRUE(WaitUntil([&] { return again.Widgets() == 2; }, 10000));
    CString text;
    EXPECT_EQ(nullptr, FindBox(again.Id(), "Unable to load", &text)) << text;
    again.Command(ID_EXIT);
    EXPECT_TRUE(again.Ended());
}

namespace {

std::string FileBytes(const CString& path)
{
    CString bytes = TestPaths::ReadFileBytes(path);
    return std::string(static_cast<const char*>(bytes), bytes.GetLength());
}

// The text as UTF-16 with its byte-order mark, as a text editor saves "Unicode".
std::string Utf16WithMark(const char* text)
{
    std::wstring wide(lstrlenA(text), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, lstrlenA(text), &wide[0], static_cast<int>(wide.size()));
    return std::string("\xFF\xFE", 2) + std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
}

} // namespace

// The settings file as the user left it: whatever the system's reader can use stays byte for
// byte, and the kind switched off in it stays off. What the reader cannot use is kept aside under
// a name of its own, never over an earlier copy, and a new file makes every kind active.
TEST_F(KavriHost, ASettingsFileTheSystemReadsIsKeptAndADamagedOneIsKeptAside)
{
    HostTestFolder::AddLibrary(app, "Inactive", "StubInactive");
    HostTestFolder::SaveInstance(app, "20260101000003", "Inactive");
    const CString ini = app + "\\Kavri.ini";
    const char* switchedOff = "[Kavri]\r\nLanguage=0\r\n[Good]\r\nActive=1\r\n[Inactive]\r\nActive=0\r\n";
    const std::string noFinalLineEnd(switchedOff, strlen(switchedOff) - 2);
    // Written for a start with no log of either kind yet.
    auto writeSettings = [&](const std::string& bytes) {
        DeleteFileA(app + "\\Good.log");
        DeleteFileA(app + "\\Inactive.log");
        TestPaths::WriteFileBytes(ini, bytes.data(), static_cast<int>(bytes.size()));
    };
    const struct
    {
        const char* name;
        std::string bytes;
    } kept[] = {
        { "no line end after the last line", noFinalLineEnd },
        { "UTF-16 with its byte-order mark", Utf16WithMark(switchedOff) },
    };
    for (const auto& c : kept) {
        SCOPED_TRACE(c.name);
        writeSettings(c.bytes);
        Host host(app);
        ASSERT_NE(nullptr, host.StartedPanel());
        ASSERT_TRUE(LogBecomes("create 20260101000000;")) << Log();
        host.Command(ID_EXIT);
        ASSERT_TRUE(host.Ended());
        EXPECT_EQ("create 20260101000000;save 20260101000000;destroy 20260101000000;", Log());
        EXPECT_FALSE(HostTestFolder::Exists(app + "\\Inactive.log")) << "the kind switched off was loaded";
        EXPECT_TRUE(c.bytes == FileBytes(ini)) << "the settings file was changed";
        EXPECT_FALSE(HostTestFolder::Exists(ini + ".broken"));
    }

    // One after the other: each repair keeps its copy beside the earlier ones.
    const struct
    {
        const char* name;
        std::string bytes;
        const char* keptAs;
    } damaged[] = {
        { "empty", std::string(), ".broken" },
        { "zero-filled", std::string(64, '\0'), ".broken-2" },
        { "no section of a kind", "[Kavri]\r\nLanguage=0\r\n", ".broken-3" },
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        writeSettings(c.bytes);
        Host host(app);
        HWND box = nullptr;
        CString text;
        ASSERT_TRUE(WaitUntil([&] { return (box = FindBox(host.Id(), "The settings file", &text)) != nullptr; }));
        EXPECT_NE(-1, text.Find(ini + " could not be read")) << text;
        EXPECT_NE(-1, text.Find("Kavri kept it as " + ini + c.keptAs + ",")) << text;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_NE(nullptr, host.StartedPanel());
        EXPECT_TRUE(WaitUntil([&] {
            return Log() == "create 20260101000000;" && HostTestFolder::Exists(app + "\\Inactive.log");
        })) << "every kind comes back";
        host.Command(ID_EXIT);
        ASSERT_TRUE(host.Ended());
        EXPECT_TRUE(HostTestFolder::Exists(ini + c.keptAs) && c.bytes == FileBytes(ini + c.keptAs))
            << "the damaged file was not kept as it was";
        EXPECT_EQ(1u, GetPrivateProfileIntA("Inactive", "Active", 0, ini));
    }
    EXPECT_TRUE(HostTestFolder::Exists(ini + ".broken") && FileBytes(ini + ".broken").empty()) << "a copy was replaced";
    EXPECT_EQ(std::string(64, '\0'), FileBytes(ini + ".broken-2")) << "a copy was replaced";
}

// Under Wine the media player remote never gets its player and says so in a box. The box waits
// until the start-up has restored every other widget, stands in front of them, owned by its
// widget, and the exit closes it with the widget and ends the host.
TEST_F(KavriHost, AWidgetsErrorBoxHoldsUpNeitherTheRestoreNorTheExit)
{
    HostTestFolder::AddShippedLibrary(app, "Pellarn", TestPaths::FromUnixPath(KAVRI_PELLARN_UNIX));
    HostTestFolder::AddShippedLibrary(app, "Brisel", TestPaths::FromUnixPath(KAVRI_BRISEL_UNIX));
    HostTestFolder::WriteText(app + "\\Kavri.ini", "[Kavri]\r\nLanguage=0\r\n[Pellarn]\r\nActive=1\r\n[Brisel]\r\nActive=1\r\n");
    DeleteFileA(app + "\\Lix\\20260101000000.Good");
    HostTestFolder::SaveInstance(app, "00000000000002", "Brisel");  // restored first, as its id begins with 0000
    HostTestFolder::SaveInstance(app, "20260101000001", "Pellarn");
    HostTestFolder::SaveInstance(app, "20260101000002", "Pellarn");

    Host host(app);
    HWND box = nullptr;
    CString text;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindBox(host.Id(), "Error", &text)) != nullptr; }));
    EXPECT_STREQ("Error : Can't Loading WMP", text);
    char caption[64] = "";
    GetWindowTextA(box, caption, sizeof(caption));
    EXPECT_STREQ("Windows Media Player Remote", caption) << "the remote's label, not the system's word for an error";
    EXPECT_EQ(3, CountWidgets(host.Id(), false)) << "the clocks come before the box";
    HWND owner = GetWindow(box, GW_OWNER);
    EXPECT_NE(nullptr, owner);
    EXPECT_NE(host.Panel(), owner) << "owned by the remote";
    EXPECT_TRUE(GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST);

    host.Command(ID_EXIT);
    ASSERT_TRUE(host.Ended()) << "the box held the exit";
    EXPECT_EQ(0u, host.ExitCode());
    EXPECT_TRUE(HostTestFolder::Exists(app + "\\Lix\\00000000000002.Brisel"));
}

// A box of 10,000 objects says at its start that it shows the first 1,000, and the exit comes
// while it says so: the widget is saved and destroyed under its open box, the host ends cleanly
// and the box's file keeps every object.
TEST_F(KavriHost, AnExitWhileABoxTellsOfItsObjectsLeftEndsCleanlyAndKeepsItsFile)
{
    HostTestFolder::AddShippedLibrary(app, "Cantrel", TestPaths::FromUnixPath(KAVRI_CANTREL_UNIX));
    HostTestFolder::WriteText(app + "\\Kavri.ini", "[Kavri]\r\nLanguage=0\r\n[Cantrel]\r\nActive=1\r\n");
    DeleteFileA(app + "\\Lix\\20260101000000.Good");
    CString objects = "NOLIXORLIMB\n";
    for (int n = 0; n < 10000; ++n) {
        CString record;
        record.Format("\nObject %d\n\nC:\\Object %d\n", n, n);
        objects += record;
    }
    HostTestFolder::SaveInstance(app, "20260101000003", "Cantrel", objects);

    Host host(app);
    HWND box = nullptr;
    CString text;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindBox(host.Id(), "This box holds", &text)) != nullptr; }, 60000));
    EXPECT_STREQ("This box holds 10000 objects: it shows the first 1000. The others stay in its file as they are.", text);
    host.Command(ID_EXIT);
    ASSERT_TRUE(host.Ended(30000)) << "the host did not end";
    EXPECT_EQ(0u, host.ExitCode());
    EXPECT_EQ(objects, HostTestFolder::AllOwnLines(app, "20260101000003", "Cantrel"));
}

namespace {

// The tray mirror's relay: a message-only window of the hook library in the host's process.
HWND RelayOf(DWORD process)
{
    for (HWND relay = nullptr; (relay = FindWindowExA(HWND_MESSAGE, relay, "RustengRelay", nullptr)) != nullptr;) {
        DWORD owner = 0;
        GetWindowThreadProcessId(relay, &owner);
        if (owner == process) return relay;
    }
    return nullptr;
}

} // namespace

// Any program may send any window a WM_COPYDATA of any size: the host's windows (the control
// panel, a widget, the tray mirror and its relay) take it, use what they can and go on.
TEST_F(KavriHost, LargeCopiedDataToAnyWindowLeavesTheHostRunning)
{
    HostTestFolder::AddShippedLibrary(app, "Pellarn", TestPaths::FromUnixPath(KAVRI_PELLARN_UNIX));
    HostTestFolder::AddShippedLibrary(app, "Halvet", TestPaths::FromUnixPath(KAVRI_HALVET_UNIX));
    ASSERT_TRUE(CopyFileA(TestPaths::FromUnixPath(KAVRI_RUSTENG_UNIX), app + "\\Rusteng.dll", FALSE));
    HostTestFolder::WriteText(app + "\\Kavri.ini", "[Pellarn]\r\nActive=1\r\n[Halvet]\r\nActive=1\r\n");
    DeleteFileA(app + "\\Lix\\20260101000000.Good");
    HostTestFolder::SaveInstance(app, "20260101000001", "Pellarn");
    HostTestFolder::SaveInstance(app, "20260101000002", "Halvet");

    Host host(app);
    HWND panel = host.StartedPanel();
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(WaitUntil([&] { return host.Widgets() == 2; }, 10000));
    HWND relay = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (relay = RelayOf(host.Id())) != nullptr; }, 10000)) << "no tray relay";
    std::vector<HWND> targets = DialogsOf(host.Id());  // the two widgets
    targets.push_back(panel);
    targets.push_back(relay);

    for (size_t megabytes : { 2, 8, 64 }) {
        std::vector<BYTE> payload(megabytes << 20, 0x41);
        for (HWND target : targets) {
            SCOPED_TRACE(testing::Message() << megabytes << " MB to " << target);
            COPYDATASTRUCT data = { 1, static_cast<DWORD>(payload.size()), payload.data() };
            DWORD_PTR answer = 0;
            SendMessageTimeoutA(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 20000, &answer);
            ASSERT_FALSE(host.Ended(200)) << "the host ended with code " << host.ExitCode();
            ASSERT_TRUE(SendMessageTimeoutA(panel, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer)) << "the host stopped answering";
        }
    }
    EXPECT_EQ(2, host.Widgets());
    host.Command(ID_EXIT);
    ASSERT_TRUE(host.Ended());
    EXPECT_EQ(0u, host.ExitCode());
}

namespace {

const SIZE_T kMegabyte = 1 << 20;

// Within a few megabytes of the memory before, in the working set and in the private bytes.
bool MemoryBackTo(const PROCESS_MEMORY_COUNTERS& before, const PROCESS_MEMORY_COUNTERS& now)
{
    const SIZE_T slack = 8 * kMegabyte;
    return now.WorkingSetSize <= before.WorkingSetSize + slack && now.PagefileUsage <= before.PagefileUsage + slack;
}

void PrintMemory(const char* when, const PROCESS_MEMORY_COUNTERS& memory)
{
    std::printf("host memory %s: working set %u MB, private %u MB\n", when,
                static_cast<unsigned>(memory.WorkingSetSize / kMegabyte), static_cast<unsigned>(memory.PagefileUsage / kMegabyte));
}

} // namespace

// Another program's WM_COPYDATA of 300 MB to the tray mirror and to the control panel: each is
// answered, the host goes on answering, and its memory comes back to what it was before.
TEST_F(KavriHost, AHugeCopiedDataLeavesTheHostsMemoryAsItWas)
{
    HostTestFolder::AddShippedLibrary(app, "Halvet", TestPaths::FromUnixPath(KAVRI_HALVET_UNIX));
    ASSERT_TRUE(CopyFileA(TestPaths::FromUnixPath(KAVRI_RUSTENG_UNIX), app + "\\Rusteng.dll", FALSE));
    HostTestFolder::WriteText(app + "\\Kavri.ini", "[Halvet]\r\nActive=1\r\n");
    DeleteFileA(app + "\\Lix\\20260101000000.Good");
    HostTestFolder::SaveInstance(app, "20260101000002", "Halvet");

    Host host(app);
    HWND panel = host.StartedPanel();
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(WaitUntil([&] { return host.Widgets() == 1; }, 10000));
    std::vector<HWND> targets = DialogsOf(host.Id());  // the tray mirror
    ASSERT_EQ(1u, targets.size());
    targets.push_back(panel);

    auto send = [&](std::vector<BYTE>& payload, HWND target) {
        COPYDATASTRUCT data = { 1, static_cast<DWORD>(payload.size()), payload.data() };
        DWORD_PTR answer = 0;
        return SendMessageTimeoutA(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 120000, &answer) != 0;
    };
    // A report's size first, so that what any message costs once is spent before the count.
    std::vector<BYTE> report(288, 0);
    for (HWND target : targets) ASSERT_TRUE(send(report, target));
    const PROCESS_MEMORY_COUNTERS before = host.Memory();
    PrintMemory("before", before);

    std::vector<BYTE> payload(300 * kMegabyte, 0x41);
    for (HWND target : targets) {
        SCOPED_TRACE(target == panel ? "to the control panel" : "to the tray mirror");
        EXPECT_TRUE(send(payload, target)) << "not answered";
        ASSERT_TRUE(host.Running()) << "the host ended with code " << host.ExitCode();
        DWORD_PTR answer;
        ASSERT_TRUE(SendMessageTimeoutA(panel, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer)) << "the host stopped answering";
        PROCESS_MEMORY_COUNTERS after = {};
        EXPECT_TRUE(WaitUntil([&] { return MemoryBackTo(before, after = host.Memory()); }, 20000));
        PrintMemory("after", after);
    }
    EXPECT_EQ(1, host.Widgets());
    host.Command(ID_EXIT);
    ASSERT_TRUE(host.Ended());
    EXPECT_EQ(0u, host.ExitCode());
}

// The tray menu's Exit while the host's own dialog or box is open: that window closes, the work
// waiting on it ends, and the host saves its lixes and ends normally.
TEST_F(KavriHost, ExitClosesTheHostsOwnOpenDialog)
{
    const CString pack = app + "\\Widgets.lixpack";
    HostTestFolder::WriteText(pack, "never installed");
    struct Case
    {
        const char* name;
        std::function<HWND(const Host&)> open;
    } cases[] = {
        { "about box", [](const Host& host) {
              host.Command(ID_ABOUT);
              HWND about = nullptr;
              WaitUntil([&] {
                  for (HWND window : DialogsOf(host.Id()))
                      if (window != host.Panel() && GetWindow(window, GW_OWNER) == host.Panel()) about = window;
                  return about != nullptr;
              });
              return about;
          } },
        { "pack file dialog", [](const Host& host) {
              host.Command(ID_LOAD_PACK);
              HWND dialog = nullptr;
              WaitUntil([&] { return (dialog = FindWindowOf(host.Id(), "Open")) != nullptr; });
              return dialog;
          } },
        { "install question", [&pack](const Host& host) { return AskToInstall(host, pack); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileA(app + "\\Good.log");
        Host host(app);
        ASSERT_NE(nullptr, host.StartedPanel());
        ASSERT_TRUE(LogBecomes("create 20260101000000;")) << Log();
        HWND open = c.open(host);
        ASSERT_NE(nullptr, open);
        host.Command(ID_EXIT);
        ASSERT_TRUE(host.Ended()) << "the host still runs";
        EXPECT_EQ(0u, host.ExitCode());
        EXPECT_EQ("create 20260101000000;save 20260101000000;destroy 20260101000000;", Log());
        EXPECT_TRUE(HostTestFolder::Exists(pack));
    }
}

// Installed through the host's file dialog: the outcome box lists every entry skipped or
// refused, one a line, each with its reason in the host's language.
TEST_F(KavriHost, APacksSkippedAndRefusedEntriesAreListedWithTheirReasons)
{
    struct Reason
    {
        std::vector<const char*> entries;
        const char* said;
    };
    const char* outside = ": skipped, its name leads outside the application folder.";
    const char* invalid = ": skipped, Windows cannot give a file this name (a device name, a line end or another control character, one of the characters : < > \" | ? *, or a part ending with a dot or a space).";
    const struct
    {
        const char* pack;
        int language;
        const char* notInstalled;
        std::vector<Reason> reasons;
    } cases[] = {
        { "hostile.lixpack", 0, " The pack could not be installed completely.",
          { { { "../escape-up.txt", "..\\escape-back.txt", "ok/../../escape-mid.txt", "/escape-root.txt",
                "\\escape-root-back.txt", "C:escape-drive.txt" }, outside },
            { { "stream.txt:hidden", "CON", "sub/NUL.txt", "COM1.log", "trailing-dot.", "tab\there.txt",
                "x||0|0\r\nPhase=checking\r\nPack=z/" }, invalid },
            { { "yyyy.txt" }, ": skipped, its path in the application folder would be too long." } } },
        { "liar.lixskinpack", 1, " Rien du pack n'a été installé.",
          { { { "PlugLix/Pellarn/Skin/Liar/Back.png" },
              " : refusée, ses données ne correspondent pas au répertoire de l'archive (plus longues qu'il ne le dit, ou autre somme de contrôle)." } } },
        // every entry skipped: nothing installed
        { "skipped.lixpack", 0, " Nothing of the pack was installed.", { { { "CON", "sub/x?.txt" }, invalid } } },
        { "folderfile.lixpack", 0, " Nothing of the pack was installed.",
          { { { "qc/a.txt", "QC/" }, ": a file and a folder would have the same name." } } },
        { "twice.lixtradpack", 1, " Le pack n'a pas pu être installé entièrement.",
          { { { "TEXTS/PELLARN.TRAD", "a//b.txt" },
              " : ignorée, une entrée précédente du pack nomme le même fichier (à la casse près)." } } },
        { "names.lixpack", 0, " The pack could not be installed completely.",
          { { { "??.txt", "?.txt" },
              ": skipped, its name has characters (shown as ?) that Windows cannot write in file names with the "
              "language set for non-Unicode programs." } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        CString settings;
        settings.Format("[Kavri]\r\nLanguage=%d\r\n[Good]\r\nActive=1\r\n", c.language);
        HostTestFolder::WriteText(app + "\\Kavri.ini", settings);
        Host host(app);
        ASSERT_NE(nullptr, host.StartedPanel());
        HWND question = AskToInstall(host, TestPack(c.pack), c.language == 1 ? "Installer " : "Install ");
        ASSERT_NE(nullptr, question);
        PostMessageA(question, WM_COMMAND, IDYES, 0);
        HWND box = nullptr;
        CString text;
        ASSERT_TRUE(WaitUntil([&] { return (box = FindBox(host.Id(), CString(c.pack) + c.notInstalled, &text)) != nullptr; }));
        const std::string lines = std::string(static_cast<const char*>(text)) + "\n";
        for (const Reason& reason : c.reasons)
            for (const char* entry : reason.entries)
                EXPECT_NE(std::string::npos, lines.find(std::string(entry) + reason.said + "\n")) << entry << "\n" << lines;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        host.Command(ID_EXIT);
        ASSERT_TRUE(host.Ended());
        EXPECT_EQ(0u, host.ExitCode());
    }
}

namespace {

// A web server on loopback that takes connections and never answers, as a provider that hangs.
class SilentServer
{
public:
    SilentServer()
    {
        WSADATA data;
        m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
        m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof(address);
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && listen(m_listener, 8) == 0 &&
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~SilentServer()
    {
        if (m_connection != INVALID_SOCKET) closesocket(m_connection);
        if (m_listener != INVALID_SOCKET) closesocket(m_listener);
        if (m_started) WSACleanup();
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    bool Listening() const { return m_port != 0; }
    CString Url(const char* path) const
    {
        CString url;
        url.Format("http://127.0.0.1:%d%s", m_port, path);
        return url;
    }
    // Waits for a connection whose request names the path, and keeps it open, unanswered.
    bool HoldsRequestFor(const char* path, DWORD timeout)
    {
        const DWORD start = GetTickCount();
        std::string request;
        while (GetTickCount() - start < timeout) {
            SOCKET waited = m_connection != INVALID_SOCKET ? m_connection : m_listener;
            fd_set ready;
            FD_ZERO(&ready);
            FD_SET(waited, &ready);
            timeval step = { 0, 100000 };
            if (select(0, &ready, nullptr, nullptr, &step) != 1) continue;
            if (m_connection == INVALID_SOCKET) {
                m_connection = accept(m_listener, nullptr, nullptr);
                continue;
            }
            char bytes[512];
            const int got = recv(m_connection, bytes, sizeof(bytes), 0);
            if (got <= 0) return false;
            request.append(bytes, got);
            if (request.find(std::string("GET ") + path) != std::string::npos) return true;
        }
        return false;
    }

private:
    bool m_started = false;
    SOCKET m_listener = INVALID_SOCKET;
    SOCKET m_connection = INVALID_SOCKET;
    int m_port = 0;
};

FILETIME LastWrite(const CString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path, GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

void SetLastWrite(const CString& path, const FILETIME& time)
{
    HANDLE file = CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
}

} // namespace

// The exit while a weather widget's download waits for a server that never answers: the host
// waits for its work a few seconds at most, and every widget is saved first.
TEST_F(KavriHost, AnExitDuringADownloadThatNeverEndsSavesEveryWidget)
{
    SilentServer server;
    ASSERT_TRUE(server.Listening());
    HostTestFolder::AddShippedLibrary(app, "Pellarn", TestPaths::FromUnixPath(KAVRI_PELLARN_UNIX));
    HostTestFolder::AddShippedLibrary(app, "Sarvod", TestPaths::FromUnixPath(KAVRI_SARVOD_UNIX));
    HostTestFolder::WriteText(app + "\\Kavri.ini", "[Kavri]\r\nLanguage=0\r\n[Good]\r\nActive=1\r\n[Pellarn]\r\nActive=1\r\n"
                                                "[Sarvod]\r\nActive=1\r\n");
    const CString feed = server.Url("/silent/FRXX0076.xml");
    HostTestFolder::SaveInstance(app, "20260101000001", "Pellarn");
    HostTestFolder::SaveInstance(app, "20260101000002", "Sarvod", feed + "\n0\nFRXX0076\nCONVERTF_TO_C\n");
    const CString files[] = { app + "\\Lix\\20260101000001.Pellarn", app + "\\Lix\\20260101000002.Sarvod" };

    Host host(app);
    ASSERT_NE(nullptr, host.StartedPanel());
    ASSERT_TRUE(LogBecomes("create 20260101000000;")) << Log();
    ASSERT_TRUE(WaitUntil([&] { return host.Widgets() == 2; }, 10000));
    ASSERT_TRUE(server.HoldsRequestFor("/silent/FRXX0076.xml", 20000)) << "the weather widget asked nothing";
    // Made old: the exit writes them again.
    const FILETIME longAgo = { 0x12345678, 0x01000000 };
    for (const CString& file : files) SetLastWrite(file, longAgo);

    const DWORD start = GetTickCount();
    host.Command(ID_EXIT);
    ASSERT_TRUE(host.Ended(60000)) << "the host still runs";
    EXPECT_LT(GetTickCount() - start, 15000u) << "the host waited for the download";
    EXPECT_EQ(0u, host.ExitCode());
    EXPECT_EQ("create 20260101000000;save 20260101000000;destroy 20260101000000;", Log());
    for (const CString& file : files) {
        const FILETIME written = LastWrite(file);
        EXPECT_GT(CompareFileTime(&written, &longAgo), 0) << static_cast<const char*>(file) << " was not saved";
    }
    EXPECT_STREQ(feed, HostTestFolder::FirstOwnLine(app, "20260101000002", "Sarvod"));
}

namespace {

const char* const kShippedKinds[] = { "Pellarn", "Ostavo", "Posquin", "Sarvod", "Dunavi", "Brisel", "Grevanti",
                                      "Cantrel", "Fenwa", "Lumbrek", "Jorvel", "Kestrune", "Halvet" };
const int kBriselLibraryId = 114;
const int kJorvelLibraryId = 111;

CString BuiltLibrary(const char* kind)
{
    return TestPaths::FromUnixPath(KAVRI_BUILD_UNIX) + "\\" + kind + "\\" + kind + ".lix";
}

// The application folder as it ships: its settings, every kind and the widgets of its desktop.
void LayShippedDesktop(const CString& app)
{
    DeleteFileA(app + "\\Lix\\20260101000000.Good");
    TestPaths::CopyTree(TestPaths::FromUnixPath(KAVRI_APP_UNIX), app);
    for (const char* kind : kShippedKinds) CopyFileA(BuiltLibrary(kind), HostTestFolder::LibraryPath(app, kind), FALSE);
    CopyFileA(TestPaths::FromUnixPath(KAVRI_RUSTENG_UNIX), app + "\\Rusteng.dll", FALSE);
}

// The instance files of the shipped kinds under <App>\\Lix\\.
int WidgetFiles(const CString& app)
{
    int files = 0;
    for (const char* kind : kShippedKinds) files += CountInstanceFiles(app, kind);
    return files;
}

// The shown widgets of the host, top first.
std::vector<HWND> ShownWidgets(DWORD process)
{
    std::vector<HWND> widgets;
    for (HWND window : DialogsOf(process))
        if (GetDlgItem(window, IDC_LIBRARY_LIST) == nullptr && GetDlgItem(window, 0xFFFF) == nullptr &&
            GetWindow(window, GW_OWNER) == FindWindowOf(process))
            widgets.push_back(window);
    return widgets;
}

// A shown dialog window of the host that is neither its panel nor the widget, or null.
HWND OtherDialog(DWORD process, HWND widget)
{
    for (HWND window : DialogsOf(process))
        if (window != widget && GetDlgItem(window, IDC_LIBRARY_LIST) == nullptr) return window;
    return nullptr;
}

RECT WorkArea()
{
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

RECT RectOf(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

// Beside the widget: touching one of its sides, with the gap between them at most a few pixels.
bool Beside(const RECT& dialog, const RECT& widget)
{
    auto gap = [](LONG a, LONG b) { return a - b >= 0 && a - b <= 8; };
    bool overlapsAcross = dialog.left < widget.right && widget.left < dialog.right;
    bool overlapsAlong = dialog.top < widget.bottom && widget.top < dialog.bottom;
    return (overlapsAcross && (gap(dialog.top, widget.bottom) || gap(widget.top, dialog.bottom))) ||
           (overlapsAlong && (gap(dialog.left, widget.right) || gap(widget.left, dialog.right)));
}

// What the screen shows over an area, 0x00RRGGBB, top row first.
std::vector<DWORD> ScreenPixels(const RECT& area)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    DWORD* bits = nullptr;
    HBITMAP picture = CreateTopDownDib(width, height, &bits);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, picture);
    BitBlt(dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    std::vector<DWORD> pixels(bits, bits + width * height);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    DeleteObject(picture);
    return pixels;
}

RECT ClientArea(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

// Whether the screen shows a dialog whole, as it draws itself: a ring just inside its client area
// wholly in the face colour of dialogs, and so at least half of its OK button if it has one (a
// box). A window over any part of it shows its own picture there.
bool ShownWhole(HWND box)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const DWORD rgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    auto isFace = [rgb](DWORD pixel) { return (pixel & 0xFFFFFF) == rgb; };
    const RECT client = ClientArea(box);
    const int width = client.right - client.left, height = client.bottom - client.top, inset = 2;
    if (width <= 2 * inset || height <= 2 * inset) return false;
    const std::vector<DWORD> pixels = ScreenPixels(client);
    for (int x = inset; x < width - inset; ++x)
        if (!isFace(pixels[inset * width + x]) || !isFace(pixels[(height - 1 - inset) * width + x])) return false;
    for (int y = inset; y < height - inset; ++y)
        if (!isFace(pixels[y * width + inset]) || !isFace(pixels[y * width + width - 1 - inset])) return false;
    HWND ok = GetDlgItem(box, IDOK);
    if (ok == nullptr) return true;
    const std::vector<DWORD> button = ScreenPixels(ClientArea(ok));
    return !button.empty() && 2 * std::count_if(button.begin(), button.end(), isFace) >= std::ptrdiff_t(button.size());
}

// Whether the screen shows every widget of the host where it lies away from a window: a widget
// puts up its first picture a while after it shows, in steps. The middle of a widget's top or
// bottom edge shows its frame, never the desktop's colour (the bottom left corner of the screen).
bool WidgetsPictured(DWORD process, HWND window)
{
    const RECT away = RectOf(window);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const DWORD desktop = ScreenPixels(RECT{ 0, screenHeight - 1, 1, screenHeight })[0];
    for (HWND widget : ShownWidgets(process)) {
        const RECT place = RectOf(widget);
        const LONG middle = (place.left + place.right) / 2;
        for (LONG y : { place.top + 6, place.bottom - 7 }) {
            if (PtInRect(&away, POINT{ middle, y })) continue;
            if (ScreenPixels(RECT{ middle, y, middle + 1, y + 1 })[0] == desktop) return false;
            break;
        }
    }
    return true;
}

// What is wrong with a box at a given moment, or "": owned by its widget or window, top-most, the
// foreground window, wholly in the work area, and shown whole on the screen. The screen is what
// tells: Wine maps a layered window above what lies there with its first picture, whatever the
// z-order says.
// inFront: the box must have the foreground too, which it takes back from its own program only.
std::string BoxFaults(HWND box, HWND owner, bool inFront = true)
{
    std::string faults;
    if (GetWindow(box, GW_OWNER) != owner) faults += "not owned by its widget; ";
    if (!(GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST)) faults += "not top-most; ";
    if (inFront && GetForegroundWindow() != box) faults += "not in the foreground; ";
    if (!Inside(RectOf(box), WorkArea())) faults += "not within the work area; ";
    if (!ShownWhole(box)) faults += "covered on the screen; ";
    return faults;
}

// The box is as it should be, and so again once the host has answered what was waiting then (a
// window that shows meanwhile may come over it for a moment).
bool BoxSettles(const Host& host, HWND box, HWND owner, std::string* faults)
{
    auto right = [&] { return (*faults = BoxFaults(box, owner)).empty(); };
    if (!WaitUntil(right)) return false;
    DWORD_PTR answer;
    SendMessageTimeoutA(host.Panel(), WM_NULL, 0, 0, SMTO_BLOCK, 10000, &answer);
    return WaitUntil(right);
}

// A note added from the tray menu: the widget shown once the host shows `widgetsAfter`, or null.
HWND AddNote(const Host& host, int widgetsAfter)
{
    const std::vector<HWND> before = ShownWidgets(host.Id());
    PostMessageA(host.Panel(), WMU_LIX_CREATE, kJorvelLibraryId, 0);
    if (!WaitUntil([&] { return host.Widgets() == widgetsAfter; })) return nullptr;
    for (HWND widget : ShownWidgets(host.Id()))
        if (std::find(before.begin(), before.end(), widget) == before.end()) return widget;
    return nullptr;
}

} // namespace

// The media player remote's box (Wine has no player for it) on the shipped desktop, at a start
// and when a remote is added from the tray menu: above every widget that overlaps it, on top of
// the widgets restored or shown after it.
TEST_F(KavriHost, TheRemotesBoxIsAboveEveryWidgetOfTheShippedDesktop)
{
    LayShippedDesktop(app);
    struct Case
    {
        const char* name;
        bool saved;  // a remote saved on the desktop, or one added once the desktop is up
    } cases[] = { { "saved remote, at a start", true }, { "remote added from the menu", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.saved) HostTestFolder::SaveInstance(app, "00000000000002", "Brisel", "\n");
        else DeleteFileA(app + "\\Lix\\00000000000002.Brisel");
        const int others = WidgetFiles(app) - (c.saved ? 1 : 0);  // the note added by a case before stays
        Host host(app);
        ASSERT_NE(nullptr, host.StartedPanel());
        if (!c.saved) {
            ASSERT_TRUE(WaitUntil([&] { return host.Widgets() == others; }));
            PostMessageA(host.Panel(), WMU_LIX_CREATE, kBriselLibraryId, 0);
        }
        HWND box = nullptr;
        CString text;
        ASSERT_TRUE(WaitUntil([&] { return (box = FindBox(host.Id(), "Error", &text)) != nullptr; }));
        EXPECT_STREQ("Error : Can't Loading WMP", text);
        ASSERT_TRUE(WaitUntil([&] { return host.Widgets() == others + 1; })) << host.Widgets();
        HWND remote = GetWindow(box, GW_OWNER);
        std::vector<HWND> widgets = ShownWidgets(host.Id());
        EXPECT_NE(widgets.end(), std::find(widgets.begin(), widgets.end(), remote)) << "not owned by a widget";
        std::string faults;
        EXPECT_TRUE(BoxSettles(host, box, remote, &faults)) << faults;
        // A note added from the menu while the box is open, and put over it.
        HWND note = AddNote(host, others + 2);
        ASSERT_NE(nullptr, note) << host.Widgets();
        const RECT boxPlace = RectOf(box);
        SetWindowPos(note, nullptr, boxPlace.left + 20, boxPlace.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_TRUE(BoxSettles(host, box, remote, &faults)) << "under a note added later: " << faults;
        SaveScreenPicture(box, c.saved ? "RemotesBoxAtAStart.png" : "RemotesBoxWhenAdded.png");

        host.Command(ID_EXIT);
        ASSERT_TRUE(host.Ended()) << "the box held the exit";
        EXPECT_EQ(0u, host.ExitCode());
        EXPECT_EQ(others + 2, WidgetFiles(app));
    }
}

// The host's box about its settings file, told once the shipped desktop is back: above every
// widget, in front, owned by the control panel.
TEST_F(KavriHost, TheHostsBoxAboutItsSettingsIsAboveEveryWidget)
{
    LayShippedDesktop(app);
    const int shippedWidgets = WidgetFiles(app);
    DeleteFileA(app + "\\Kavri.ini");
    Host host(app);
    ASSERT_NE(nullptr, host.StartedPanel());
    HWND box = nullptr;
    CString text;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindBox(host.Id(), "The settings file", &text)) != nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return host.Widgets() == shippedWidgets; })) << host.Widgets();
    std::string faults;
    EXPECT_TRUE(BoxSettles(host, box, host.Panel(), &faults)) << faults;
    SaveScreenPicture(box, "HostsSettingsBox.png");
    host.Command(ID_EXIT);
    ASSERT_TRUE(host.Ended()) << "the box held the exit";
    EXPECT_EQ(0u, host.ExitCode());
}

namespace {

// The steps the recorder saw so far.
std::vector<RecordedShow> RecordedShows()
{
    std::vector<RecordedShow> steps;
    for (int i = 0; i < RecordedShowCount(); ++i) steps.push_back(RecordedShowAt(i));
    return steps;
}

int CountSteps(const std::vector<RecordedShow>& steps, HWND window, ShowStep step)
{
    return static_cast<int>(std::count_if(steps.begin(), steps.end(), [&](const RecordedShow& s) {
        return s.window == window && s.step == step;
    }));
}

// Where in the record a window last took that step; -1 when it never did.
int LastStep(const std::vector<RecordedShow>& steps, HWND window, ShowStep step)
{
    for (int i = static_cast<int>(steps.size()) - 1; i >= 0; --i)
        if (steps[i].window == window && steps[i].step == step) return i;
    return -1;
}

// Of those windows, the one shown first the latest: the one the host made last.
HWND LastShown(const std::vector<RecordedShow>& steps, const std::vector<HWND>& windows)
{
    std::set<HWND> seen;
    HWND last = nullptr;
    for (const RecordedShow& s : steps)
        if (s.step == ShowStep::Shown && std::find(windows.begin(), windows.end(), s.window) != windows.end() &&
            seen.insert(s.window).second)
            last = s.window;
    return last;
}

// The record as text, for a failure's message: each step with its window's class and caption.
std::string StepsText(const std::vector<RecordedShow>& steps)
{
    static const char* const kStepNames[] = { "shown", "hidden", "raised", "pictured" };
    std::string text;
    for (size_t i = 0; i < steps.size(); ++i) {
        char name[32] = "", caption[32] = "";
        GetClassNameA(steps[i].window, name, sizeof(name));
        GetWindowTextA(steps[i].window, caption, sizeof(caption));
        text += std::to_string(i) + " " + name + " '" + caption + "' " + kStepNames[static_cast<UINT>(steps[i].step)] + "; ";
    }
    return text;
}

// The window is in the foreground and its thread's keyboard focus lies on it or inside it.
bool HasKeyboardFocus(HWND window)
{
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof(thread);
    return GetForegroundWindow() == window && GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) &&
           thread.hwndFocus != nullptr && (thread.hwndFocus == window || IsChild(window, thread.hwndFocus));
}

} // namespace

// The control panel shown over the shipped desktop, whose widgets overlap it, while a pack is
// installed from the tray menu: shown whole on the screen before, and again once the widgets the
// installation closed are back and have put up their pictures, having risen above them once at
// most, after the last of them, with the focus back on it so that Ctrl+Alt+P is heard. A note
// made as the widgets come back (New lix, asked as a widget's menu asks it) comes up after the
// panel's last show, over it on the screen, and keeps the focus.
TEST_F(KavriHost, TheControlPanelIsAboveTheWidgetsAPackInstallRestores)
{
    LayShippedDesktop(app);
    const struct
    {
        const char* name;
        bool noteMade;
    } cases[] = { { "nothing made meanwhile", false }, { "a note made as the widgets come back", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int widgetsBefore = WidgetFiles(app);  // the note of a case before stays
        Host host(app);
        HWND panel = host.StartedPanel();
        ASSERT_NE(nullptr, panel);
        auto restored = [&](int widgets) { return host.Widgets() == widgets && WidgetsPictured(host.Id(), panel); };
        ASSERT_TRUE(WaitUntil([&] { return restored(widgetsBefore); })) << host.Widgets();
        host.Command(ID_CONTROL_PANEL);
        auto settled = [&] {
            if (!WaitUntil([&] { return ShownWhole(panel); })) return false;
            DWORD_PTR answer;
            SendMessageTimeoutA(panel, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &answer);
            return WaitUntil([&] { return ShownWhole(panel); });
        };
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(panel); }));
        EXPECT_TRUE(settled()) << "covered before the installation";
        if (!c.noteMade) SaveScreenPicture(panel, "ControlPanelBeforeAPack.png");

        HWND question = AskToInstall(host, TestPack("upgrade.lixskinpack"), "Install ");
        ASSERT_NE(nullptr, question);
        ASSERT_TRUE(StartRecordingShows(host.Id()));
        PostMessageA(question, WM_COMMAND, IDYES, 0);
        HWND box = nullptr;
        CString text;
        ASSERT_TRUE(WaitUntil([&] { return (box = FindBox(host.Id(), "upgrade.lixskinpack The pack was installed", &text)) != nullptr; }));
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        if (c.noteMade) PostMessageA(panel, WMU_LIX_CREATE, kJorvelLibraryId, 0);
        const int widgetsAfter = widgetsBefore + (c.noteMade ? 1 : 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box) && restored(widgetsAfter); })) << host.Widgets();
        if (!c.noteMade) {
            EXPECT_TRUE(settled()) << "covered by the widgets restored";
            SaveScreenPicture(panel, "ControlPanelAfterAPack.png");
        }
        const std::vector<HWND> widgets = ShownWidgets(host.Id());
        HWND note = c.noteMade ? LastShown(RecordedShows(), widgets) : nullptr;
        if (c.noteMade) {
            ASSERT_NE(nullptr, note);
        }
        HWND focus = c.noteMade ? note : panel;
        EXPECT_TRUE(WaitUntil([&] { return HasKeyboardFocus(focus); })) << "the focus is elsewhere";
        DWORD_PTR answer;
        SendMessageTimeoutA(panel, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &answer);

        const std::vector<RecordedShow> steps = RecordedShows();
        const int panelShown = LastStep(steps, panel, ShowStep::Shown);
        EXPECT_GE(1, CountSteps(steps, panel, ShowStep::Hidden)) << "the panel flickered";
        for (HWND widget : widgets) {
            const int pictured = LastStep(steps, widget, ShowStep::FirstPicture);
            EXPECT_NE(-1, pictured) << "a widget put up no first picture";
            if (widget == note) {
                EXPECT_LT(panelShown, pictured) << "the note came under the panel";
            } else if (panelShown != -1) {
                EXPECT_LT(pictured, panelShown) << "a widget came up after the panel rose";
            }
        }
        EXPECT_TRUE(HasKeyboardFocus(focus));
        StopRecordingShows();
        if (!c.noteMade) {
            EXPECT_TRUE(HotKeyShows(panel, false)) << "Ctrl+Alt+P unheard";
        }
        host.Command(ID_EXIT);
        ASSERT_TRUE(host.Ended());
        EXPECT_EQ(0u, host.ExitCode());
    }
}

namespace {

// The host's popup menu shown, or null.
HWND ShownMenuOf(DWORD process)
{
    struct Search
    {
        DWORD process;
        HWND menu;
    } search = { process, nullptr };
    EnumWindows([](HWND window, LPARAM parameter) -> BOOL {
        auto* search = reinterpret_cast<Search*>(parameter);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        char name[16] = "";
        GetClassNameA(window, name, sizeof(name));
        if (owner != search->process || lstrcmpA(name, "#32768") != 0 || !IsWindowVisible(window)) return TRUE;
        search->menu = window;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.menu;
}

// The host reads what the display server said so far, once the server has taken in what every
// program asked of it (a read of the screen waits for its answer). A busy host reads the display
// only when its queue runs dry: under load it may learn long after that the focus went to a box it
// showed, and that news ends a menu open by then. The stub in the host reads it when asked.
void LetTheHostCatchUpWithTheDisplay(HWND stub)
{
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(stub, kStubReadDisplayMessage, 0, 0, SMTO_NORMAL, 20000, &answer);
    HDC screen = GetDC(nullptr);
    GetPixel(screen, 0, 0);
    ReleaseDC(nullptr, screen);
    SendMessageTimeoutA(stub, kStubReadDisplayMessage, 0, 0, SMTO_NORMAL, 20000, &answer);
}

// The tray menu, opened as a right click on the icon opens it, once the host has caught up with the
// display (through one of the stub's windows); null when it did not stay open.
HWND OpenTrayMenu(const Host& host, HWND panel, HWND stub)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        LetTheHostCatchUpWithTheDisplay(stub);
        PostMessageA(panel, RegisterWindowMessageA("WMU_NOTIFY_TASKBAR_ICON"), 0, WM_RBUTTONDOWN);
        HWND menu = nullptr;
        if (!WaitUntil([&] { return (menu = ShownMenuOf(host.Id())) != nullptr; })) continue;
        LetTheHostCatchUpWithTheDisplay(stub);
        if (IsWindowVisible(menu)) return menu;
    }
    return nullptr;
}

// The shown windows of the windowed stub library's lixes.
std::vector<HWND> StubWindows(DWORD process)
{
    std::vector<HWND> stubs;
    for (HWND widget : ShownWidgets(process)) {
        char caption[16] = "";
        GetWindowTextA(widget, caption, sizeof(caption));
        if (lstrcmpA(caption, kStubWindowCaption) == 0) stubs.push_back(widget);
    }
    return stubs;
}

// Where in the record the last of those windows put up its first picture; -1 until all of them have.
int LastFirstPicture(const std::vector<RecordedShow>& steps, const std::vector<HWND>& windows)
{
    int last = -1;
    for (HWND window : windows) {
        const int pictured = LastStep(steps, window, ShowStep::FirstPicture);
        if (pictured == -1) return -1;
        last = std::max(last, pictured);
    }
    return last;
}

} // namespace

// Widgets brought back by an installation that put up their first pictures one after the other, a
// while apart (the windowed stub library, its pictures called for by the test once a menu or box is
// open): the control panel, shown, rises once, after the last of them, with the focus. A tray menu
// opened before their pictures rises again above each of them and stays open; with the panel hidden
// it rises all the same, and the panel stays hidden. The media player remote's box, shown as the
// widgets come back, stays above them and in front while the panel's rise comes due. The panel
// rises only once the menu is closed or the box answered.
TEST_F(KavriHost, WhatTheUserHasOpenStaysAboveTheWidgetsAnInstallBringsBack)
{
    const int kStubs = 3;
    HostTestFolder::AddLibrary(app, "Shown", "StubShown");
    HostTestFolder::AddShippedLibrary(app, "Brisel", BuiltLibrary("Brisel"));
    HostTestFolder::WriteText(app + "\\Kavri.ini",
                              "[Kavri]\r\nLanguage=0\r\n[Good]\r\nActive=1\r\n[Shown]\r\nActive=1\r\n[Brisel]\r\nActive=1\r\n");
    for (const char* id : { "20260101000001", "20260101000002", "20260101000003" }) HostTestFolder::SaveInstance(app, id, "Shown");
    enum class Open { Nothing, TrayMenu, RemotesBox };
    const struct
    {
        const char* name;
        bool panelShown;
        Open open;
    } cases[] = { { "panel shown, nothing open", true, Open::Nothing },
                  { "panel shown, tray menu open", true, Open::TrayMenu },
                  { "panel hidden, tray menu open", false, Open::TrayMenu },
                  { "panel shown, the remote's box open", true, Open::RemotesBox } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.open == Open::RemotesBox) HostTestFolder::SaveInstance(app, "00000000000002", "Brisel", "\n");
        const int widgets = kStubs + (c.open == Open::RemotesBox ? 1 : 0);
        Host host(app);
        HWND panel = host.StartedPanel();
        ASSERT_NE(nullptr, panel);
        HWND remoteBox = nullptr;
        CString text;
        auto remoteBoxShown = [&] { return (remoteBox = FindBox(host.Id(), "Error", &text)) != nullptr; };
        if (c.open == Open::RemotesBox) {
            ASSERT_TRUE(WaitUntil(remoteBoxShown)) << "no box at the start";
            PostMessageA(remoteBox, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(WaitUntil([&] { return !IsWindow(remoteBox); }));
        }
        ASSERT_TRUE(WaitUntil([&] { return host.Widgets() == widgets; })) << host.Widgets();
        if (c.panelShown) {
            host.Command(ID_CONTROL_PANEL);
            ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(panel) != FALSE; }));
        }
        HWND question = AskToInstall(host, TestPack("upgrade.lixskinpack"), "Install ");
        ASSERT_NE(nullptr, question);
        ASSERT_TRUE(StartRecordingShows(host.Id()));
        PostMessageA(question, WM_COMMAND, IDYES, 0);
        HWND box = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (box = FindBox(host.Id(), "upgrade.lixskinpack The pack was installed", &text)) != nullptr; }));
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box) && host.Widgets() == widgets; })) << host.Widgets();
        const std::vector<HWND> stubs = StubWindows(host.Id());
        ASSERT_EQ(size_t(kStubs), stubs.size());
        HWND menu = nullptr;
        if (c.open == Open::TrayMenu) {
            menu = OpenTrayMenu(host, panel, stubs.front());
            ASSERT_NE(nullptr, menu) << "the tray menu did not stay open";
        }
        if (c.open == Open::RemotesBox) {
            ASSERT_TRUE(WaitUntil(remoteBoxShown)) << "no box as the widgets came back";
        }
        PostMessageA(stubs.front(), kStubPictureMessage, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return LastFirstPicture(RecordedShows(), stubs) != -1; }));

        // What is open rises again above the last of them; the panel's rise, due meanwhile, waits.
        HWND open = c.open == Open::TrayMenu ? menu : remoteBox;
        if (open != nullptr) {
            EXPECT_TRUE(WaitUntil([&] {
                const std::vector<RecordedShow> steps = RecordedShows();
                return LastStep(steps, open, ShowStep::Raised) > LastFirstPicture(steps, stubs);
            })) << "left under a widget: " << StepsText(RecordedShows());
            EXPECT_TRUE(IsWindowVisible(open)) << "closed";
            EXPECT_EQ(-1, LastStep(RecordedShows(), panel, ShowStep::Shown)) << "the panel rose over it";
        }
        if (c.open == Open::RemotesBox) {
            std::string faults;
            EXPECT_TRUE(BoxSettles(host, remoteBox, GetWindow(remoteBox, GW_OWNER), &faults)) << faults;
            PostMessageA(remoteBox, WM_COMMAND, IDOK, 0);
        } else if (menu != nullptr) {
            PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        }
        ASSERT_TRUE(WaitUntil([&] { return open == nullptr || !IsWindowVisible(open); }));

        if (c.panelShown) {
            EXPECT_TRUE(WaitUntil([&] {
                const std::vector<RecordedShow> steps = RecordedShows();
                const int panelShown = LastStep(steps, panel, ShowStep::Shown);
                return panelShown > LastFirstPicture(steps, stubs) && panelShown > LastStep(steps, open, ShowStep::Hidden);
            })) << "the panel did not rise, or rose before the last widget's picture or over what was open";
            EXPECT_TRUE(WaitUntil([&] { return HasKeyboardFocus(panel); })) << "the focus is elsewhere";
            EXPECT_EQ(1, CountSteps(RecordedShows(), panel, ShowStep::Hidden)) << "the panel flickered";
            StopRecordingShows();
            EXPECT_TRUE(HotKeyShows(panel, false)) << "Ctrl+Alt+P unheard";
        } else {
            DWORD_PTR answer;
            SendMessageTimeoutA(panel, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &answer);
            EXPECT_FALSE(IsWindowVisible(panel));
            StopRecordingShows();
        }
        host.Command(ID_EXIT);
        ASSERT_TRUE(host.Ended());
        EXPECT_EQ(0u, host.ExitCode());
    }
}

// The box of a second host, started over the first's shipped desktop: above its widgets and in
// front, and still above once the first has shown a note meanwhile, where the box lies (a new
// note opens in the middle of the screen, as the box does). The focus the note takes is left to it.
TEST_F(KavriHost, ASecondHostsBoxIsAboveTheFirstHostsWidgets)
{
    LayShippedDesktop(app);
    const int shippedWidgets = WidgetFiles(app);
    Host first(app);
    ASSERT_NE(nullptr, first.StartedPanel());
    ASSERT_TRUE(WaitUntil([&] { return first.Widgets() == shippedWidgets; })) << first.Widgets();
    Host second(app);
    HWND box = nullptr;
    CString text;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindBox(second.Id(), "Kavri", &text)) != nullptr; }));
    std::string faults;
    EXPECT_TRUE(WaitUntil([&] { return (faults = BoxFaults(box, nullptr)).empty(); })) << faults;

    HWND note = AddNote(first, shippedWidgets + 1);
    ASSERT_NE(nullptr, note) << first.Widgets();
    const RECT notePlace = RectOf(note), boxPlace = RectOf(box);
    RECT overlap;
    ASSERT_TRUE(IntersectRect(&overlap, &notePlace, &boxPlace)) << "the note lies away from the box";
    EXPECT_TRUE(WaitUntil([&] { return (faults = BoxFaults(box, nullptr, false)).empty(); })) << "under a note: " << faults;
    SaveScreenPicture(box, "SecondHostsBox.png");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(second.Ended());
    first.Command(ID_EXIT);
    ASSERT_TRUE(first.Ended());
}

namespace {

// How a widget's dialog is opened and where it opens.
enum class Placement { Beside, Centred, OnTheMonitor };

struct WidgetDialogCase
{
    const char* name;
    const char* kind;
    std::vector<std::pair<UINT, WPARAM>> open;  // the messages posted to the widget that open it
    Placement placement;
};

} // namespace

// Exit from the tray menu with any dialog or box of a widget open: it closes as its Cancel would,
// every widget is saved, and the host ends within a few seconds. Each dialog opened beside its
// widget, or where its kind places it, wholly on the widget's monitor.
TEST_F(KavriHost, ExitClosesAnyDialogOfAWidgetAsItsCancelWould)
{
    const UINT command = WM_COMMAND;
    const DWORD kAskAgain = 3000;
    const WidgetDialogCase cases[] = {
        { "mail setup", "Posquin", { { command, 6007 } }, Placement::Beside },
        { "weather settings", "Sarvod", { { command, 6007 } }, Placement::Beside },
        { "slide show's folder choice", "Lumbrek", { { command, 6001 } }, Placement::OnTheMonitor },
        { "start menu's popup", "Ostavo", { { WMU_BOX_OBJECT_FIRST, 0 } }, Placement::OnTheMonitor },
        { "box's rename", "Cantrel", { { WMU_BOX_OBJECT_FIRST + 2, 0 }, { command, 6002 } }, Placement::Beside },
        { "calendar's alarm", "Kestrune", { { command, 5002 } }, Placement::Beside },
        { "meter's title", "Dunavi", { { command, 5007 } }, Placement::Beside },
        { "note's about box", "Jorvel", { { command, 5004 } }, Placement::Centred },
        { "clock's delete question", "Pellarn", { { command, 5003 } }, Placement::OnTheMonitor },
    };
    const CString shipped = TestPaths::FromUnixPath(KAVRI_APP_UNIX);
    for (const WidgetDialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestPaths::RemoveTree(app + "\\Lix");
        CreateDirectoryA(app + "\\Lix", nullptr);
        HostTestFolder::AddShippedLibrary(app, c.kind, BuiltLibrary(c.kind));
        TestPaths::CopyTree(shipped + "\\Orlimb", app + "\\Orlimb");  // the shell browser's look
        HostTestFolder::WriteText(app + "\\Kavri.ini", CString("[Kavri]\r\nLanguage=0\r\n[") + c.kind + "]\r\nActive=1\r\n");
        // The shipped widget of the kind, where the shipped desktop has it.
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(shipped + "\\Lix\\*." + c.kind, &found);
        ASSERT_NE(INVALID_HANDLE_VALUE, search);
        FindClose(search);
        const CString file = app + "\\Lix\\" + found.cFileName;
        ASSERT_TRUE(CopyFileA(shipped + "\\Lix\\" + found.cFileName, file, FALSE));

        Host host(app);
        ASSERT_NE(nullptr, host.StartedPanel());
        ASSERT_TRUE(WaitUntil([&] { return host.Widgets() == 1; }));
        HWND widget = ShownWidgets(host.Id()).front();
        // Asked again while nothing has opened: a box fills its objects in steps after it shows.
        HWND dialog = nullptr;
        DWORD askedAt = GetTickCount() - kAskAgain;
        const bool opened = WaitUntil([&] {
            if ((dialog = OtherDialog(host.Id(), widget)) != nullptr) return true;
            if (IsWindowEnabled(widget) && GetTickCount() - askedAt >= kAskAgain) {
                for (const auto& message : c.open) PostMessageA(widget, message.first, message.second, 0);
                askedAt = GetTickCount();
            }
            return false;
        });
        if (!opened) {
            ADD_FAILURE() << "no dialog opened";
            continue;
        }
        EXPECT_EQ(widget, GetWindow(dialog, GW_OWNER));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowEnabled(widget); }));

        const RECT place = RectOf(dialog), work = WorkArea();
        EXPECT_TRUE(Inside(place, work)) << place.left << "," << place.top << " " << place.right << "," << place.bottom;
        if (c.placement == Placement::Beside) {
            EXPECT_TRUE(Beside(place, RectOf(widget)));
        }
        if (c.placement == Placement::Centred) {
            EXPECT_NEAR((work.left + work.right) / 2, (place.left + place.right) / 2, 1);
            EXPECT_NEAR((work.top + work.bottom) / 2, (place.top + place.bottom) / 2, 1);
        }

        const FILETIME longAgo = { 0x12345678, 0x01000000 };
        SetLastWrite(file, longAgo);  // the exit writes it again
        const DWORD start = GetTickCount();
        host.Command(ID_EXIT);
        if (!host.Ended(30000)) {
            ADD_FAILURE() << "the host still runs";
            continue;
        }
        EXPECT_LT(GetTickCount() - start, 8000u) << "the host waited for its dialog";
        EXPECT_EQ(0u, host.ExitCode());
        const FILETIME written = LastWrite(file);
        EXPECT_GT(CompareFileTime(&written, &longAgo), 0) << "the widget was not saved";
    }
}
