// The host program itself, started under Wine on a test application folder with stub lix
// libraries. Another process's boxes cannot be answered through the framework's hook: the
// tests find the box window and press its button, and judge the host by what it leaves behind.
#include <winsock2.h>
#include <gtest/gtest.h>
#include "HostTestFolder.h"
#include "Resource.h"
#include "StartupShortcut.h"
#include "TestPaths.h"

#include <objbase.h>
#include <cstdio>
#include <functional>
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

struct WindowQuery
{
    DWORD process;
    const char* caption;  // null: the control panel, known by its library list
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND hWnd, LPARAM parameter)
{
    auto* query = reinterpret_cast<WindowQuery*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(hWnd, &process);
    char name[16] = "", caption[64] = "";
    GetClassNameA(hWnd, name, sizeof(name));
    GetWindowTextA(hWnd, caption, sizeof(caption));
    if (process != query->process || lstrcmpA(name, "#32770") != 0) return TRUE;
    bool match = query->caption ? lstrcmpA(caption, query->caption) == 0 : GetDlgItem(hWnd, IDC_LIBRARY_LIST) != nullptr;
    if (!match) return TRUE;
    query->found = hWnd;
    return FALSE;
}

HWND FindWindowOf(DWORD process, const char* caption = nullptr)
{
    WindowQuery query = { process, caption, nullptr };
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

struct WidgetCount
{
    DWORD process;
    bool shownOnly;
    int count;
};

// A widget is a dialog window of the host that is neither the control panel nor a message box
// (whose text is its static 0xFFFF).
BOOL CALLBACK CountWidget(HWND hWnd, LPARAM parameter)
{
    auto* widgets = reinterpret_cast<WidgetCount*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(hWnd, &process);
    char name[16] = "";
    GetClassNameA(hWnd, name, sizeof(name));
    if (process == widgets->process && lstrcmpA(name, "#32770") == 0 && (!widgets->shownOnly || IsWindowVisible(hWnd)) &&
        GetDlgItem(hWnd, IDC_LIBRARY_LIST) == nullptr && GetDlgItem(hWnd, 0xFFFF) == nullptr)
        ++widgets->count;
    return TRUE;
}

// The widgets of the host, those shown or all (a restored widget shows in steps).
int CountWidgets(DWORD process, bool shownOnly = true)
{
    WidgetCount widgets = { process, shownOnly, 0 };
    EnumWindows(CountWidget, reinterpret_cast<LPARAM>(&widgets));
    return widgets.count;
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
    explicit Host(const CString& app)
    {
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        CString command = "\"" + app + "\\Kavri.exe\"";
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
    EXPECT_TRUE(WaitUntil([&] { return Log().find("create 00000000000001;") != std::string::npos; }, 5000));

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
    ASSERT_TRUE(second.Ended(5000));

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
    ASSERT_TRUE(WaitUntil([&] { return HostTestFolder::Exists(link) != FALSE; }, 5000));
    EXPECT_EQ(0, ShortcutTarget(link).CompareNoCase(app + "\\Kavri.exe"));
    host.Command(ID_LOAD_AT_STARTUP);
    EXPECT_TRUE(WaitUntil([&] { return !HostTestFolder::Exists(link); }, 5000));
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

struct BoxQuery
{
    DWORD process;
    const char* textStart;
    HWND found;
    char text[512];
};

// A message box of the process whose text begins so.
HWND FindBox(DWORD process, const char* textStart, CString* text)
{
    BoxQuery query = { process, textStart, nullptr, "" };
    EnumWindows([](HWND hWnd, LPARAM parameter) -> BOOL {
        auto* q = reinterpret_cast<BoxQuery*>(parameter);
        DWORD owner = 0;
        GetWindowThreadProcessId(hWnd, &owner);
        char name[16] = "";
        GetClassNameA(hWnd, name, sizeof(name));
        if (owner != q->process || lstrcmpA(name, "#32770") != 0) return TRUE;
        GetDlgItemTextA(hWnd, 0xFFFF, q->text, sizeof(q->text));
        if (strncmp(q->text, q->textStart, strlen(q->textStart)) != 0) return TRUE;
        q->found = hWnd;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&query));
    *text = query.text;
    return query.found;
}

} // namespace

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

namespace {

struct ProcessWindows
{
    DWORD process;
    std::vector<HWND> found;
};

// Every dialog window of the process, the control panel and the widgets.
std::vector<HWND> DialogsOf(DWORD process)
{
    ProcessWindows windows = { process, {} };
    EnumWindows([](HWND hWnd, LPARAM parameter) -> BOOL {
        auto* w = reinterpret_cast<ProcessWindows*>(parameter);
        DWORD owner = 0;
        GetWindowThreadProcessId(hWnd, &owner);
        char name[16] = "";
        GetClassNameA(hWnd, name, sizeof(name));
        if (owner == w->process && lstrcmpA(name, "#32770") == 0 && IsWindowVisible(hWnd)) w->found.push_back(hWnd);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&windows));
    return windows.found;
}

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
        { "install question", [&pack](const Host& host) {
              host.Command(ID_LOAD_PACK);
              HWND dialog = nullptr;
              if (!WaitUntil([&] { return (dialog = FindWindowOf(host.Id(), "Open")) != nullptr; })) return dialog;
              // The dialog is found by its caption as soon as it exists, before it has put its own
              // "*.lixpack" in the name field: the pack is typed in again until the question comes.
              const int kFileNameCombo = 0x47C;
              HWND box = nullptr;
              CString text;
              DWORD typedAt = 0;
              WaitUntil([&] {
                  if ((box = FindBox(host.Id(), "Installer Widgets.lixpack ?", &text)) != nullptr) return true;
                  if (IsWindow(dialog) && IsWindowVisible(dialog) && GetTickCount() - typedAt >= 1000) {
                      SetDlgItemTextA(dialog, kFileNameCombo, pack);
                      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                      typedAt = GetTickCount();
                  }
                  return false;
              });
              return box;
          } },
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
