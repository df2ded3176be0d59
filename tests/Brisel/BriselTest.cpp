// The Windows Media Player remote, in-process, against the stand-in player control; its control
// host and its remote-services site on their own.
#include <gtest/gtest.h>
#include "AxHost.h"
#include "AxWindow.h"
#include "BriselObject.h"
#include "BrowserScript.h"
#include "CWinApp.h"
#include "FileTree.h"
#include "LayerButton.h"
#include "LayerSurface.h"
#include "LixApp.h"
#include "LixShell.h"
#include "MessagePump.h"
#include "PngWriter.h"
#include "RemoteMediaServices.h"
#include "TestPaths.h"
#include "WmpStandIn.h"

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const CString& text)
{
    std::wstring wide(text.GetLength() + 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], text.GetLength() + 1);
    wide.resize(text.GetLength());
    return wide;
}

std::string Narrow(BSTR text)
{
    char buffer[512] = "";
    WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, sizeof(buffer), nullptr, nullptr);
    return buffer;
}

std::vector<std::string> Calls()
{
    std::vector<std::string> lines;
    std::istringstream calls(StandInCalls());
    for (std::string line; std::getline(calls, line);) lines.push_back(line);
    return lines;
}

// The calls expected, in this order, among all calls made.
testing::AssertionResult CalledInOrder(const std::vector<std::string>& expected)
{
    std::vector<std::string> calls = Calls();
    size_t at = 0;
    for (const std::string& call : calls)
        if (at < expected.size() && call == expected[at]) ++at;
    if (at == expected.size()) return testing::AssertionSuccess();
    std::string all;
    for (const std::string& call : calls) all += call + "; ";
    return testing::AssertionFailure() << "missing \"" << expected[at] << "\" in order among: " << all;
}

// The last call whose line begins with a name.
std::string LastCall(const std::string& name)
{
    std::vector<std::string> calls = Calls();
    for (size_t i = calls.size(); i-- > 0;)
        if (calls[i].rfind(name, 0) == 0) return calls[i];
    return "";
}

bool Called(const std::string& call)
{
    for (const std::string& line : Calls())
        if (line == call) return true;
    return false;
}

struct MessageBoxCall
{
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
std::vector<MessageBoxCall> g_boxes;

int AnswerBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    g_boxes.push_back({ owner, text ? text : "", caption ? caption : "(none)", type });
    return IDOK;
}

// A site with services of its own, counting its references.
class CountingSite : public IServiceProvider
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        *object = nullptr;
        if (riid != IID_IUnknown && riid != IID_IServiceProvider) return E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID, void** object) override
    {
        asked = service;
        *object = nullptr;
        return E_ACCESSDENIED;  // an answer of its own, passed through unchanged
    }
    ULONG references = 1;
    GUID asked = GUID_NULL;
};

} // namespace

TEST(RemoteMediaServices, AnswersItsServicesAndNothingElse)
{
    EXPECT_EQ(E_POINTER, CRemoteMediaServices::CreateInstance(nullptr));
    CRemoteMediaServices* services = nullptr;
    ASSERT_EQ(S_OK, CRemoteMediaServices::CreateInstance(&services));
    services->AddRef();

    IUnknown* unknown = nullptr;
    IWMPRemoteMediaServices* remote = nullptr;
    EXPECT_EQ(S_OK, services->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)));
    EXPECT_EQ(static_cast<IUnknown*>(static_cast<IServiceProvider*>(services)), unknown);
    IUnknown* none = unknown;
    EXPECT_EQ(E_NOINTERFACE, services->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&none)));
    EXPECT_EQ(nullptr, none);
    // Whatever service is asked for, the object itself answers.
    EXPECT_EQ(S_OK, services->QueryService(IID_IDispatch, __uuidof(IWMPRemoteMediaServices), reinterpret_cast<void**>(&remote)));
    EXPECT_EQ(E_POINTER, services->QueryService(IID_IUnknown, IID_IUnknown, nullptr));

    BSTR text = nullptr;
    ASSERT_EQ(S_OK, remote->GetServiceType(&text));
    EXPECT_EQ("Remote", Narrow(text));
    SysFreeString(text);
    ASSERT_EQ(S_OK, remote->GetApplicationName(&text));
    EXPECT_EQ("Test", Narrow(text));
    SysFreeString(text);
    EXPECT_EQ(E_POINTER, remote->GetServiceType(nullptr));
    IDispatch* scriptable = reinterpret_cast<IDispatch*>(1);
    text = reinterpret_cast<BSTR>(1);
    EXPECT_EQ(E_NOTIMPL, remote->GetScriptableObject(&text, &scriptable));
    EXPECT_EQ(nullptr, text);
    EXPECT_EQ(nullptr, scriptable);

    char before[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, before);
    CreateDirectoryA("C:\\Music", nullptr);
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\Music"));
    ASSERT_EQ(S_OK, remote->GetCustomUIMode(&text));
    SetCurrentDirectoryA(before);
    RemoveDirectoryA("C:\\Music");
    EXPECT_EQ("file://C:\\Music\\", Narrow(text));
    SysFreeString(text);

    remote->Release();
    unknown->Release();
    EXPECT_EQ(0u, services->Release());  // the last reference: the object is gone
}

class ControlHost : public testing::Test
{
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        ASSERT_TRUE(CAxHost::RegisterWindowClass(AfxGetInstanceHandle()));
        m_parent = CreateWindowExA(0, "STATIC", "parent", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        RECT none = {};
        ASSERT_NE(nullptr, m_window.Create(m_parent, none, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN));
    }
    void TearDown() override
    {
        DestroyWindow(m_parent);
        OleUninitialize();
    }

    HWND m_parent = nullptr;
    CAxWindow m_window;
};

TEST_F(ControlHost, PassesServiceRequestsToItsSiteAndLetsGoWithItsWindow)
{
    IObjectWithSite* withSite = nullptr;
    IServiceProvider* provider = nullptr;
    IAxWinHostWindow* host = nullptr;
    ASSERT_EQ(S_OK, m_window.QueryHost(IID_IObjectWithSite, reinterpret_cast<void**>(&withSite)));
    ASSERT_EQ(S_OK, m_window.QueryHost(IID_IServiceProvider, reinterpret_cast<void**>(&provider)));
    ASSERT_EQ(S_OK, m_window.QueryHost(__uuidof(IAxWinHostWindow), reinterpret_cast<void**>(&host)));
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOINTERFACE, CAxHost::QueryHost(m_parent, IID_IUnknown, &object));  // not a host window
    EXPECT_EQ(nullptr, object);

    EXPECT_EQ(E_NOINTERFACE, provider->QueryService(IID_IDispatch, IID_IDispatch, &object));  // no site yet
    CountingSite site;
    ASSERT_EQ(S_OK, withSite->SetSite(&site));
    EXPECT_EQ(E_ACCESSDENIED, provider->QueryService(__uuidof(IWMPRemoteMediaServices), IID_IUnknown, &object));
    EXPECT_TRUE(IsEqualGUID(__uuidof(IWMPRemoteMediaServices), site.asked));

    EXPECT_EQ(E_NOINTERFACE, host->QueryControl(IID_IUnknown, &object));  // no control yet
    EXPECT_TRUE(FAILED(host->CreateControl(L"{not a class id}", m_window.GetSafeHwnd(), nullptr)));

    withSite->Release();
    provider->Release();
    host->Release();
    EXPECT_GT(site.references, 1u);
    DestroyWindow(m_window.GetSafeHwnd());
    EXPECT_EQ(1u, site.references);
}

TEST(BriselDisplayTexts, TimeTextsAndPositionLevels)
{
    struct TimeCase { const char* position; const char* time; } times[] = {
        { "", "00:00:00" }, { "5:07", "00:05:07" }, { "3:25", "00:03:25" }, { "1:00:00", "01:00:00" },
        { "10:00:00", "00:00:00" },  // eight characters: more than the text can take
    };
    for (const TimeCase& c : times) EXPECT_STREQ(c.time, CBriselObject::TimeText(c.position)) << c.position;

    struct LevelCase { double position, duration; int level; } levels[] = {
        { 0, 200, 0 }, { 1, 200, 5 }, { 200, 200, 105 }, { 100, 200, 55 }, { 30, 0, 5 }, { 0, 0, 0 },
        // What a player might answer: past the end, below zero, not a number.
        { 1e300, 1, 105 }, { -5, 200, 0 }, { std::nan(""), 200, 0 }, { 10, std::nan(""), 5 },
    };
    for (const LevelCase& c : levels)
        EXPECT_EQ(c.level, CBriselObject::PositionLevel(c.position, c.duration)) << c.position << "/" << c.duration;
}

TEST(BriselCover, TheLastJpgOfTheTracksFolder)
{
    CString folder = TestPaths::MakeTempFolder("cover");
    CString cover = "unchanged";
    EXPECT_FALSE(CBriselObject::FindCover("http://radio/stream", &cover));  // not a file path
    EXPECT_STREQ("unchanged", cover);
    EXPECT_TRUE(CBriselObject::FindCover(folder + "\\track.mp3", &cover));
    EXPECT_STREQ("", cover);  // no picture: no cover

    for (const char* name : { "a.jpg", "b.jpg", ".hidden.jpg", "notes.txt" })
        TestPaths::WriteFileBytes(folder + "\\" + name, "x", 1);
    CreateDirectoryA(folder + "\\z.jpg", nullptr);
    CString last;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(folder + "\\*.jpg", &found);
    do {
        CString name = found.cFileName;
        if (name == "a.jpg" || name == "b.jpg") last = folder + "\\" + name;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    EXPECT_TRUE(CBriselObject::FindCover(folder + "\\track.mp3", &cover));
    EXPECT_STREQ(last, cover);
    TestPaths::RemoveTree(folder);
}

// A remote whose drop is given by the test.
class TestRemote : public CBriselObject
{
public:
    using CBriselObject::CBriselObject;
    CString GetDroppedText() override { return m_dropped; }
    CString m_dropped;
};

class Remote : public testing::Test
{
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        LixApp().InitInstance();  // the control-hosting window class, as the library's start does
        m_standIn = StandInRegister();
        ASSERT_NE(0u, m_standIn);
        StandInReset();
        g_boxes.clear();
        AfxSetMessageBoxHook(AnswerBox);
        m_app = TestPaths::MakeTempFolder("brisel");
        CopyTree(TestPaths::FromUnixPath(KAVRI_APP_UNIX "/PlugLix/Brisel"), m_app + "\\PlugLix\\Brisel");
        CopyTree(TestPaths::FromUnixPath(KAVRI_APP_UNIX "/Orlimb"), m_app + "\\Orlimb");  // the chooser's look
        for (const char* folder : { "\\Lix", "\\Temp", "\\Trash" }) CreateDirectoryA(m_app + folder, nullptr);
        LixApp().m_appFolder = m_app;
        m_media = TestPaths::MakeTempFolder("media");
        m_host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        Destroy();
        AfxSetMessageBoxHook(nullptr);
        DestroyWindow(m_host);
        TestPaths::RemoveTree(m_app);
        TestPaths::RemoveTree(m_media);
        StandInReset();
        StandInRevoke(m_standIn);
        OleUninitialize();
    }

    // What the library's CreateLix does, with the test's own class.
    TestRemote* NewRemote(const CString& id = "", int language = 0)
    {
        Destroy();
        m_remote = new TestRemote(CWnd::FromHandle(m_host));
        m_remote->SetAppPath(m_app);
        m_remote->SetCreatedByHost(1);
        m_remote->SetDllName("Brisel");
        m_remote->SetLabel(language == 1 ? "Télécommande Windows Media Player" : "Windows Media Player Remote");
        m_remote->SetId(id);
        m_remote->SetHostWnd(m_host);
        m_remote->SetLanguage(language);
        EXPECT_TRUE(m_remote->Create(IDD_LIX_EMPTY, CWnd::FromHandle(m_host)));
        m_remote->ShowWindow(SW_SHOWNORMAL);
        return m_remote;
    }
    void Destroy()
    {
        if (!m_remote) return;
        m_remote->DestroyWindow();
        delete m_remote;
        m_remote = nullptr;
    }
    // Stops the widget's timers; TRUE for each that was running.
    std::vector<bool> StopTimers()
    {
        return { m_remote->KillTimer(IDT_REMOTE_REFRESH) != FALSE, m_remote->KillTimer(IDT_REMOTE_BLINK) != FALSE };
    }
    void Command(UINT id) { m_remote->SendMessage(WM_COMMAND, id, 0); }
    void Tick() { m_remote->SendMessage(WM_TIMER, IDT_REMOTE_REFRESH, 0); }
    void Blink() { m_remote->SendMessage(WM_TIMER, IDT_REMOTE_BLINK, 0); }
    void SetSkinKey(const char* key, const char* value)
    {
        WritePrivateProfileStringA("BriselSkin", key, value, m_app + "\\PlugLix\\Brisel\\Skin\\Default\\Brisel.Skin");
    }
    CString MediaFile(const char* name)
    {
        CString path = m_media + "\\" + name;
        TestPaths::WriteFileBytes(path, "x", 1);
        return path;
    }
    // The middle of Main is dark inside the play symbol and light between the pause symbol's bars.
    bool MainShowsPlay()
    {
        const RemoteLayerSkin& main = m_remote->GetRemoteSkin().layers[kRemoteMain];
        m_remote->GetSurface()->Render();
        const CLayerBuffer& buffer = m_remote->GetSurface()->GetBuffer();
        std::vector<DWORD> pixels(buffer.GetWidth() * buffer.GetHeight());
        buffer.CopyTopDown(pixels.data());
        DWORD p = pixels[(main.posY + main.height / 2) * buffer.GetWidth() + main.posX + main.width / 2];
        return (p & 0xFF) < 128;
    }
    CString MainTip()
    {
        TipToolInfo tool;
        m_remote->GetToolTip()->GetToolInfo(&tool, static_cast<CLayerButton*>(m_remote->GetLayer(kRemoteMain)), 0);
        return tool.text;
    }

    CString m_app;
    CString m_media;
    HWND m_host = nullptr;
    TestRemote* m_remote = nullptr;
    DWORD m_standIn = 0;
};

TEST_F(Remote, CreationAttachesTheControlToThePlayerApplication)
{
    TestRemote* remote = NewRemote();
    EXPECT_TRUE(g_boxes.empty());
    // The remote's keys, the case's draw-after key and the chooser's skin among them.
    EXPECT_EQ(324, remote->GetSkinKeysRead());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(remote->GetRemoteSkin().browserSkin));
    ASSERT_NE(nullptr, remote->GetPlayer());
    EXPECT_TRUE(remote->HasEvents());
    // The site is set before the control exists: the control finds the remote services at once.
    EXPECT_TRUE(CalledInOrder({ "CreateInstance", "SetClientSite site", "ServiceType Remote", "ApplicationName Test",
                                "QueryInterface IWMPPlayer4", "put_uiMode none", "put_stretchToFit 0",
                                "put_enableContextMenu 0", "setMode loop 1", "Advise", "get_playState",
                                "switchToControl" }));
    EXPECT_EQ((std::vector<bool>{ true, true }), StopTimers());
    HWND child = GetWindow(remote->GetSafeHwnd(), GW_CHILD);
    char name[32] = "";
    for (; child; child = GetWindow(child, GW_HWNDNEXT)) {
        GetClassNameA(child, name, sizeof(name));
        if (lstrcmpA(name, "AtlAxWin7") == 0) break;
    }
    ASSERT_NE(nullptr, child);
    RECT rect;
    GetWindowRect(child, &rect);
    EXPECT_TRUE(IsRectEmpty(&rect));

    // The widget's end hands the control back to the application and lets the control go.
    Destroy();
    EXPECT_TRUE(CalledInOrder({ "Unadvise 1", "switchToPlayerApplication", "SetClientSite none" }));
}

TEST_F(Remote, CreationFailuresShowTheBoxAndKeepTheWidget)
{
    struct Failure { const char* call; HRESULT result; bool playerKept; } failures[] = {
        { "CreateInstance", REGDB_E_CLASSNOTREG, false },  // the class not registered
        { "QueryInterface IWMPPlayer4", E_NOINTERFACE, false },
        { "put_uiMode", E_NOTIMPL, true },  // as Wine's own control answers
    };
    for (const Failure& f : failures) {
        StandInReset();
        g_boxes.clear();
        StandInSetResult(f.call, f.result);
        TestRemote* remote = NewRemote();
        EXPECT_TRUE(g_boxes.empty()) << "shown once the host is back in its loop, not while it creates";
        ASSERT_TRUE(PumpUntil([] { return !g_boxes.empty(); })) << f.call;
        ASSERT_EQ(1u, g_boxes.size()) << f.call;
        EXPECT_EQ("Error : Can't Loading WMP", g_boxes[0].text);
        EXPECT_EQ("Windows Media Player Remote", g_boxes[0].caption) << "the widget's label";
        EXPECT_EQ(static_cast<UINT>(MB_OK), g_boxes[0].type);  // top-most as every box of the product
        EXPECT_EQ(remote->GetSafeHwnd(), g_boxes[0].owner);
        EXPECT_EQ(f.playerKept, remote->GetPlayer() != nullptr) << f.call;
        EXPECT_FALSE(remote->HasEvents());
        EXPECT_FALSE(Called("Advise"));
        EXPECT_EQ((std::vector<bool>{ false, false }), StopTimers()) << f.call;
        // The commands reach a kept player only.
        Command(IDM_REMOTE_PLAYPAUSE);
        EXPECT_EQ(f.playerKept, Called("play")) << f.call;
        EXPECT_TRUE(remote->IsWindowVisible());
    }
}

TEST_F(Remote, UnderWinesOwnControlTheBoxAndNoCrash)
{
    HMODULE wmp = LoadLibraryA("wmp.dll");
    ASSERT_NE(nullptr, wmp);
    auto getClassObject = reinterpret_cast<HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**)>(
        GetProcAddress(wmp, "DllGetClassObject"));
    CLSID player;
    ASSERT_EQ(S_OK, CLSIDFromString(Wide(CBriselObject::kPlayerClassId).c_str(), &player));
    IClassFactory* factory = nullptr;
    ASSERT_EQ(S_OK, getClassObject(player, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    StandInRevoke(m_standIn);
    m_standIn = 0;
    DWORD cookie = 0;
    ASSERT_EQ(S_OK, CoRegisterClassObject(player, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie));
    TestRemote* remote = NewRemote("", 1);
    EXPECT_FALSE(Called("CreateInstance"));
    ASSERT_TRUE(PumpUntil([] { return !g_boxes.empty(); }));
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ("Erreur : impossible de charger Windows Media Player", g_boxes[0].text) << "in the widget's language";
    EXPECT_EQ("Télécommande Windows Media Player", g_boxes[0].caption) << "so is its caption";
    EXPECT_EQ((std::vector<bool>{ false, false }), StopTimers());
    for (UINT command = IDM_REMOTE_PLAYPAUSE; command <= IDM_REMOTE_VOLUMEUP; ++command)
        if (command != IDM_REMOTE_LOADFILE && command != IDM_REMOTE_LOADFOLDER) Command(command);
    remote->UpdateDisplay(TRUE);
    Destroy();
    CoRevokeClassObject(cookie);
    factory->Release();
}

TEST_F(Remote, PlayStateChangesDriveTheFlagsAndMain)
{
    NewRemote();
    StopTimers();
    struct Change { long state; BOOL playing, paused, scanning; bool showsPlay; } changes[] = {
        { 3, TRUE, FALSE, FALSE, false }, { 2, TRUE, TRUE, FALSE, true }, { 1, FALSE, FALSE, FALSE, true },
        { 9, FALSE, FALSE, FALSE, true },  // transitioning: nothing but the last state
        { 3, TRUE, FALSE, FALSE, false },  // so that a following 3 is taken
        { 4, TRUE, TRUE, TRUE, true }, { 5, TRUE, TRUE, TRUE, true },
    };
    for (const Change& c : changes) {
        ASSERT_TRUE(StandInFirePlayStateChange(c.state));
        EXPECT_EQ(c.playing, m_remote->IsPlaying()) << c.state;
        EXPECT_EQ(c.paused, m_remote->IsPaused()) << c.state;
        EXPECT_EQ(c.scanning, m_remote->IsScanning()) << c.state;
        EXPECT_EQ(c.showsPlay, MainShowsPlay()) << c.state;
    }

    // While scanning, the refresh tick updates the display.
    StandInSetItem(L"Song", L"03:20", L"C:\\none\\song.mp3", 200);
    Tick();
    EXPECT_STREQ("Song (03:20)", m_remote->GetTitleText());

    // Paused, the blink puts the pause symbol on Main; a repeated 2 does not take it away.
    ASSERT_TRUE(StandInFirePlayStateChange(2));
    Blink();
    Blink();
    ASSERT_FALSE(MainShowsPlay());
    ASSERT_TRUE(StandInFirePlayStateChange(2));
    EXPECT_FALSE(MainShowsPlay());
    // Paused without scanning: the tick leaves the display alone.
    StandInSetItem(L"Other", L"01:00", L"C:\\none\\other.mp3", 60);
    Tick();
    EXPECT_STREQ("Song (03:20)", m_remote->GetTitleText());
}

TEST_F(Remote, CommandsSetTheFlagsOnlyWhenThePlayerTookThem)
{
    NewRemote();
    StopTimers();
    struct CommandCase { UINT command; const char* call; BOOL playing, paused, scanning; } commands[] = {
        { IDM_REMOTE_PLAYPAUSE, "play", TRUE, FALSE, FALSE },
        { IDM_REMOTE_PLAYPAUSE, "pause", TRUE, TRUE, FALSE },
        { IDM_REMOTE_FORWARD, "fastForward", TRUE, TRUE, TRUE },
        { IDM_REMOTE_PLAYPAUSE, "play", TRUE, FALSE, FALSE },  // paused (scanning): plays
        { IDM_REMOTE_REVERSE, "fastReverse", TRUE, TRUE, TRUE },
        { IDM_REMOTE_STOP, "stop", FALSE, FALSE, FALSE },
    };
    for (HRESULT answer : { S_OK, E_FAIL, S_FALSE }) {
        for (const CommandCase& c : commands) {
            BOOL playing = m_remote->IsPlaying(), paused = m_remote->IsPaused(), scanning = m_remote->IsScanning();
            StandInSetResult(c.call, answer);
            Command(c.command);
            StandInSetResult(c.call, S_OK);
            EXPECT_EQ(c.call, LastCall(c.call));
            bool taken = answer == S_OK;
            EXPECT_EQ(taken ? c.playing : playing, m_remote->IsPlaying()) << c.call << " " << answer;
            EXPECT_EQ(taken ? c.paused : paused, m_remote->IsPaused()) << c.call << " " << answer;
            EXPECT_EQ(taken ? c.scanning : scanning, m_remote->IsScanning()) << c.call << " " << answer;
            if (!taken) Command(c.command);  // the state the table goes on from
        }
    }

    struct VolumeCase { long start; UINT command; long volume; } volumes[] = {
        { 95, IDM_REMOTE_VOLUMEUP, 100 }, { 100, IDM_REMOTE_VOLUMEUP, 100 }, { 5, IDM_REMOTE_VOLUMEDOWN, 0 },
        { 50, IDM_REMOTE_VOLUMEDOWN, 40 },
    };
    for (const VolumeCase& v : volumes) {
        StandInSetVolume(v.start);
        Command(v.command);
        EXPECT_EQ("put_volume " + std::to_string(v.volume), LastCall("put_volume")) << v.start;
        EXPECT_EQ(v.volume, StandInVolume());
    }
    // A volume that cannot be read is not changed.
    StandInSetVolume(30);
    StandInSetResult("get_volume", E_FAIL);
    Command(IDM_REMOTE_VOLUMEUP);
    EXPECT_EQ(30, StandInVolume());

    Command(IDM_REMOTE_FULLSCREEN);
    Command(IDM_REMOTE_HIDEPLAYER);
    Command(IDM_REMOTE_SHOWPLAYER);
    Command(IDM_REMOTE_NEXT);
    Command(IDM_REMOTE_PREVIOUS);
    EXPECT_TRUE(CalledInOrder({ "put_fullScreen 1", "switchToControl", "switchToPlayerApplication", "next", "previous" }));
}

TEST_F(Remote, RememberedMediaAndWhatTheUserLoads)
{
    // A remote that loads a file keeps it in its instance file, and loads it again at its next start.
    CString song = MediaFile("song.mp3");
    NewRemote();
    m_remote->LoadMediaFile(song);
    m_remote->SaveLix();
    CString id = m_remote->GetId();
    NewRemote(id);
    EXPECT_STREQ(song, m_remote->GetMediaPath());
    EXPECT_EQ("put_URL " + std::string(song), LastCall("put_URL"));

    // Created while the application plays: the application's media stays, the path is forgotten
    // and Main shows the pause symbol.
    StandInReset();
    StandInSetPlayState(3);
    NewRemote(id);
    EXPECT_STREQ("", m_remote->GetMediaPath());
    EXPECT_FALSE(Called("put_URL " + std::string(song)));
    EXPECT_FALSE(MainShowsPlay());
    EXPECT_TRUE(m_remote->IsPlaying());

    // A remembered path that went away is forgotten.
    m_remote->LoadMediaFile(song);
    m_remote->SaveLix();
    DeleteFileA(song);
    StandInReset();
    NewRemote(id);
    EXPECT_STREQ("", m_remote->GetMediaPath());
    EXPECT_FALSE(Called("put_URL " + std::string(song)));
}

TEST_F(Remote, FoldersAndDropsLoadThenPlay)
{
    MediaFile("one.mp3");
    MediaFile("two.mp3");
    CreateDirectoryA(m_media + "\\sub", nullptr);
    NewRemote();
    StopTimers();
    ASSERT_TRUE(StandInFirePlayStateChange(2));  // paused
    StandInClearCalls();

    // A folder chosen while paused: the playlist is made, the player stopped, then it plays.
    m_remote->LoadChosenMedia(IDM_REMOTE_LOADFOLDER, m_media, TRUE);
    EXPECT_STREQ(m_media + "\\", m_remote->GetMediaPath());
    EXPECT_TRUE(CalledInOrder({ "get_currentPlaylist", "clear", "appendItem", "appendItem", "stop", "play" }));
    EXPECT_TRUE(Called("add " + std::string(m_media) + "\\one.mp3"));
    EXPECT_FALSE(Called("add " + std::string(m_media) + "\\sub"));
    EXPECT_TRUE(m_remote->IsModified());

    // A dropped folder without its backslash gets one; a dropped file becomes the media path.
    struct DropCase { CString dropped; CString media; std::vector<std::string> calls; } drops[] = {
        { m_media, m_media + "\\", { "clear", "stop", "play" } },
        { m_media + "\\one.mp3", m_media + "\\one.mp3", { "stop", "put_URL " + std::string(m_media) + "\\one.mp3", "play" } },
    };
    for (const DropCase& d : drops) {
        StandInClearCalls();
        m_remote->m_dropped = d.dropped;
        m_remote->OnDrop();
        EXPECT_STREQ(d.media, m_remote->GetMediaPath());
        EXPECT_TRUE(CalledInOrder(d.calls)) << d.dropped;
    }
    // The alarm plays unless the player already plays.
    StandInClearCalls();
    ASSERT_TRUE(StandInFirePlayStateChange(1));
    m_remote->OnAlarm();
    EXPECT_TRUE(Called("play"));
    StandInClearCalls();
    m_remote->OnAlarm();
    EXPECT_FALSE(Called("play") || Called("pause"));
}

TEST_F(Remote, DisplayFollowsThePlayerAndAutoHiddenPartsWaitForTheActiveLook)
{
    SetSkinKey("TitleAutoHided", "1");
    CString folder = m_media;
    // A blue picture as the folder's cover (the picture decoder goes by content, not by name).
    std::vector<DWORD> blue(64 * 64, 0xFF2040D0);
    ASSERT_TRUE(CopyFileA(PngWriter::SaveArgb("brisel-cover.png", blue.data(), 64, 64), folder + "\\cover.jpg", FALSE));
    NewRemote();
    StopTimers();
    // No current item: nothing changes, the tip included.
    CString tip = MainTip();
    m_remote->UpdateDisplay(TRUE);
    EXPECT_STREQ(tip, MainTip());

    StandInSetItem(L"Song", L"03:25", Wide(folder + "\\song.mp3").c_str(), 205);
    StandInSetPosition(205, L"3:25");
    StandInSetVolume(70);
    m_remote->UpdateDisplay(FALSE);
    EXPECT_STREQ("Song (03:25)", m_remote->GetTitleText());
    EXPECT_STREQ("00:03:25", m_remote->GetTimeText());
    EXPECT_EQ(105, m_remote->GetPositionLevel());
    EXPECT_EQ(70, m_remote->GetVolumeLevel());
    EXPECT_STREQ(folder + "\\cover.jpg", m_remote->GetCoverPath());
    EXPECT_STREQ("Play / Pause<br><font size=\"16px\"><b>00:03:25</b></font><br><i>Song (03:25)</i>", MainTip());
    m_remote->GetSurface()->Render();
    const CLayerBuffer& buffer = m_remote->GetSurface()->GetBuffer();
    std::vector<DWORD> pixels(buffer.GetWidth() * buffer.GetHeight());
    buffer.CopyTopDown(pixels.data());
    PngWriter::SaveArgb("brisel-playing.png", pixels.data(), buffer.GetWidth(), buffer.GetHeight());
    // The cover fills the case's opening; the case is drawn over it.
    const RemoteLayerSkin& cdCase = m_remote->GetRemoteSkin().layers[kRemoteCDCase];
    auto pixel = [&](int x, int y) { return pixels[(cdCase.posY + y) * buffer.GetWidth() + cdCase.posX + x] & 0xFFFFFF; };
    EXPECT_EQ(0x2040D0u, pixel(cdCase.width / 2, cdCase.height / 2));
    EXPECT_NE(0x2040D0u, pixel(cdCase.width / 2, 1));

    // A stream: the cover stays. A title change while the inactive look shows waits for the
    // active look; the time, not auto-hidden, goes on.
    m_remote->SetInactiveLook(TRUE);
    StandInSetItem(L"Radio", L"", L"http://radio/stream", 0);
    StandInSetPosition(61, L"1:01");
    m_remote->UpdateDisplay(FALSE);
    EXPECT_STREQ("Song (03:25)", m_remote->GetTitleText());
    EXPECT_STREQ("00:01:01", m_remote->GetTimeText());
    EXPECT_STREQ("Play / Pause<br><font size=\"16px\"><b>00:01:01</b></font><br><i>Song (03:25)</i>", MainTip());
    m_remote->SetInactiveLook(FALSE);
    m_remote->UpdateDisplay(FALSE);
    EXPECT_STREQ("Radio ()", m_remote->GetTitleText());
    EXPECT_STREQ(folder + "\\cover.jpg", m_remote->GetCoverPath());

    // A track in a folder without a picture: no cover.
    CString other = TestPaths::MakeTempFolder("nocover");
    StandInSetItem(L"Next", L"01:00", Wide(other + "\\next.mp3").c_str(), 60);
    m_remote->UpdateDisplay(FALSE);
    EXPECT_STREQ("", m_remote->GetCoverPath());
    TestPaths::RemoveTree(other);
}

TEST_F(Remote, TheChoosersLoadWhatTheUserPicksAndPlayIt)
{
    static std::function<void(CLixShell&)> drive;
    CBriselObject::SetChooserRunner([](CLixShell& chooser) { drive(chooser); });
    CString song = MediaFile("song.mp3");
    NewRemote();
    StopTimers();
    m_remote->LoadMediaFile(song);  // the chooser opens where the media is

    struct ChooserCase
    {
        const char* name;
        UINT command;
        std::function<void(CLixShell&)> gesture;
        CString media;                    // after the choice
        std::vector<std::string> calls;  // in this order; empty: nothing loaded or played
    } cases[] = {
        { "a file", IDM_REMOTE_LOADFILE, [&](CLixShell& b) {
              ::SendMessageA(b.GetRowWindow(Browser::RowOf(b, song)), BM_CLICK, 0, 0);
          }, song, { "put_URL " + std::string(song), "play" } },
        { "the folder, files not listed", IDM_REMOTE_LOADFOLDER, [&](CLixShell& b) {
              EXPECT_EQ(-1, Browser::RowOf(b, song));
              ::PostMessageA(b.GetFolderHeaderWindow(), WM_LBUTTONDBLCLK, 0, 0);
          }, m_media + "\\", { "clear", "add " + std::string(song), "appendItem", "stop", "play" } },
        { "cancelled", IDM_REMOTE_LOADFILE, [&](CLixShell& b) { Browser::Post(b, WMU_SHELL_CANCEL); },
          m_media + "\\", {} },
    };
    for (const ChooserCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool ran = false;
        drive = [&](CLixShell& chooser) {
            BrowserScript script;
            script.Then("loaded", [&] { return Browser::Loaded(chooser); }, [&] { c.gesture(chooser); });
            ran = script.Run(chooser);
            EXPECT_TRUE(ran) << script.Stalled();
        };
        StandInClearCalls();
        Command(c.command);
        EXPECT_TRUE(ran);
        EXPECT_STREQ(c.media, m_remote->GetMediaPath());
        if (c.calls.empty()) EXPECT_STREQ("", StandInCalls());
        else EXPECT_TRUE(CalledInOrder(c.calls));
    }

    // Without a player the load commands open nothing.
    StandInReset();
    StandInSetResult("CreateInstance", REGDB_E_CLASSNOTREG);
    NewRemote();
    bool opened = false;
    drive = [&](CLixShell&) { opened = true; };
    Command(IDM_REMOTE_LOADFILE);
    Command(IDM_REMOTE_LOADFOLDER);
    EXPECT_FALSE(opened);
    CBriselObject::SetChooserRunner(nullptr);
}
