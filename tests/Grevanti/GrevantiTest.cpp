// The remote widget through the Winamp remote, in-process, against a stand-in Winamp started as
// a process of its own.
#include <gtest/gtest.h>
#include "FileTree.h"
#include "GrevantiObject.h"
#include "LayerButton.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
#include "LixApp.h"
#include "PPToolTip.h"
#include "PngWriter.h"
#include "StandInProcess.h"
#include "TestPaths.h"
#include "WinampStandInMessages.h"

#include <algorithm>
#include <memory>
#include <string.h>
#include <vector>

extern "C" LIXHANDLE CreateLix(HWND host, const CString* id);
extern "C" void DestroyLix(LIXHANDLE lix);

TEST(WinampCaption, TitleFormsAsTheyAreShown)
{
    struct Case { const char* caption; const char* title; } cases[] = {
        { "Winamp 5.9", "Winamp 5.9" },                          // Winamp's own caption
        { "Winamp", "Winamp" },                                  // one word
        { "12. Artist - Song - Winamp", "Artist - Song" },
        { "3. Band - Title - Winamp [Paused]", "Band - Title" },  // any suffix after the last dash
        { "7. -Song", "-Song" },                                 // nothing before the dash: kept
        { "7. Song", "7. Song" },                                // no dash after the blank
        { "1. A -", "A" },
    };
    for (const Case& c : cases) {
        char buffer[2048];
        lstrcpynA(buffer, c.caption, sizeof(buffer));
        CWinampWindows::TitleOfCaption(buffer);
        EXPECT_STREQ(c.title, buffer) << c.caption;
    }
}

TEST(WinampTime, WholeSecondsAsHoursMinutesSeconds)
{
    EXPECT_STREQ("00:00:00", CGrevantiObject::TimeText(0));
    EXPECT_STREQ("01:02:05", CGrevantiObject::TimeText(3725));
    EXPECT_STREQ("10:00:00", CGrevantiObject::TimeText(36000));
    EXPECT_STREQ("100:00:01", CGrevantiObject::TimeText(360001));
}

class Remote : public testing::Test
{
protected:
    void SetUp() override
    {
        m_app = TestPaths::MakeTempFolder("remote");
        CopyTree(TestPaths::FromUnixPath(KAVRI_APP_UNIX "/PlugLix/Grevanti"), m_app + "\\PlugLix\\Grevanti");
        LixApp().m_appFolder = m_app;
        m_host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        if (m_lix) DestroyLix(m_lix);
        StopWinamp();
        DestroyWindow(m_host);
        TestPaths::RemoveTree(m_app);
    }

    CGrevantiObject* NewRemote()
    {
        CString id;
        m_lix = CreateLix(m_host, &id);
        auto* remote = static_cast<CGrevantiObject*>(CLixObject::FromHandle(m_lix));
        remote->KillTimer(IDT_REMOTE_REFRESH);  // the test ticks
        remote->KillTimer(IDT_REMOTE_BLINK);
        return remote;
    }
    void Tick(CGrevantiObject* remote) { remote->SendMessage(WM_TIMER, IDT_REMOTE_REFRESH, 0); }

    void SetSkinKey(const char* key, const char* value)
    {
        WritePrivateProfileStringA("GrevantiSkin", key, value, m_app + "\\PlugLix\\Grevanti\\Skin\\Default\\Grevanti.Skin");
    }

    HWND StartWinamp(const char* caption)
    {
        m_winamp.reset(new CStandInProcess);
        EXPECT_TRUE(m_winamp->Start(KAVRI_STANDIN_UNIX, caption));
        HWND window = nullptr;
        PumpMessagesUntil([&] { return (window = FindWindowA("Winamp v1.x", nullptr)) != nullptr; });
        return window;
    }
    void StopWinamp()
    {
        if (!m_winamp) return;
        if (HWND window = FindWindowA("Winamp v1.x", nullptr)) PostMessageA(window, WM_CLOSE, 0, 0);
        m_winamp->WaitForExit();
        m_winamp.reset();
    }
    static std::vector<UINT> Commands(HWND winamp)
    {
        std::vector<UINT> ids;
        LRESULT count = SendMessageA(winamp, WM_STANDIN_COMMAND_COUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) ids.push_back(static_cast<UINT>(SendMessageA(winamp, WM_STANDIN_COMMAND_AT, i, 0)));
        return ids;
    }

    CString m_app;
    HWND m_host = nullptr;
    LIXHANDLE m_lix = 0;
    std::unique_ptr<CStandInProcess> m_winamp;
};

TEST_F(Remote, MenuInItsOrderWithEnglishFallbacks)
{
    DeleteFileA(m_app + "\\PlugLix\\Grevanti\\Trad\\Grevanti.Trad");
    CGrevantiObject* remote = NewRemote();
    CMenu* menu = remote->GetPopupMenu(TRUE);
    const char* expected[] = { "Play / Pause", "Stop", "Reverse", "Forward", "Previous", "Next", "",
                               "LoadFile", "LoadDir", "", "ShowPlayer", "HidePlayer", "FullScreen", "" };
    for (int i = 0; i < 14; ++i) {
        char text[64] = {};
        GetMenuStringA(menu->GetSafeHmenu(), i, text, sizeof(text), MF_BYPOSITION);
        EXPECT_STREQ(expected[i], text) << i;
    }
    TipToolInfo tool;
    ASSERT_TRUE(remote->GetToolTip()->GetToolInfo(&tool, static_cast<CLayerButton*>(remote->GetLayer(kRemoteStop)), 0));
    EXPECT_STREQ("ToolTipStop", tool.text);  // a missing translation shows its key
}

TEST_F(Remote, SkinKeysDefaultsAndLayersOfSizeZero)
{
    SetSkinKey("VolumeMeterDirection", nullptr);
    SetSkinKey("StopImageFileName", "NULL");
    SetSkinKey("TitleAutoHided", "1");
    SetSkinKey("FullScreenAutoHided", "1");  // of size 0: hidden in both looks
    CGrevantiObject* remote = NewRemote();
    const RemoteSkin& skin = remote->GetRemoteSkin();
    EXPECT_EQ(322, remote->GetSkinKeysRead());
    EXPECT_EQ(255, skin.layers[kRemoteVolume].meterDirection);  // vertical
    EXPECT_STREQ(remote->GetSkinFolder(), skin.layers[kRemoteStop].image);
    EXPECT_STREQ("Arial", skin.layers[kRemoteCDCase].textFont.IsEmpty() ? "Arial" : skin.layers[kRemoteCDCase].textFont);

    auto visible = [&](RemoteLayer layer) { return remote->GetLayer(layer)->GetElement()->IsVisible() != FALSE; };
    EXPECT_FALSE(visible(kRemoteFullScreen));
    EXPECT_FALSE(visible(kRemoteCDCase));
    for (BOOL inactive : { TRUE, FALSE, TRUE }) {
        remote->SetInactiveLook(inactive);
        EXPECT_EQ(!inactive, visible(kRemoteTitle));
        EXPECT_TRUE(visible(kRemoteTime));  // not auto-hided: untouched
        EXPECT_FALSE(visible(kRemoteFullScreen));
    }
}

TEST_F(Remote, WithoutWinampItReadsNoWinampAndCommandsDoNothing)
{
    CGrevantiObject* remote = NewRemote();
    EXPECT_FALSE(remote->IsConnected());
    EXPECT_STREQ("No WinAmp", remote->GetTitleText());
    EXPECT_STREQ("00:00:00", remote->GetTimeText());
    for (UINT command = IDM_REMOTE_PLAYPAUSE; command <= IDM_REMOTE_VOLUMEUP; ++command)
        remote->SendMessage(WM_COMMAND, command, 0);
    EXPECT_EQ(0, remote->GetVolumeLevel() * 100 / 255);
}

TEST_F(Remote, WithoutWinampAFrenchRemoteSaysSoInFrench)
{
    LixApp().m_language = 1;
    CGrevantiObject* remote = NewRemote();
    LixApp().m_language = 0;
    EXPECT_STREQ("Pas de Winamp", remote->GetTitleText());
}

TEST_F(Remote, DrivesWinampCommandsStatesVolumeAndPosition)
{
    HWND winamp = StartWinamp("12. Artist - Song - Winamp");
    CGrevantiObject* remote = NewRemote();
    Tick(remote);
    EXPECT_TRUE(remote->IsConnected());
    EXPECT_STREQ("Artist - Song", remote->GetTitleText());

    // The commands and the ids Winamp receives; 6011 posts nothing.
    const UINT commands[] = { IDM_REMOTE_PLAYPAUSE, IDM_REMOTE_STOP, IDM_REMOTE_PREVIOUS, IDM_REMOTE_NEXT,
                              IDM_REMOTE_REVERSE, IDM_REMOTE_FORWARD, IDM_REMOTE_LOADFILE, IDM_REMOTE_LOADFOLDER,
                              IDM_REMOTE_FULLSCREEN };
    for (UINT command : commands) remote->SendMessage(WM_COMMAND, command, 0);
    std::vector<UINT> received;
    PumpMessagesUntil([&] { return (received = Commands(winamp)).size() >= 8; });
    EXPECT_EQ((std::vector<UINT>{ 40045, 40047, 40044, 40048, 40144, 40148, 40029, 40029 }), received);

    // Main follows the play state; while playing the click pauses.
    struct StateCase { LRESULT state; BOOL playing, paused; UINT click; } states[] = {
        { 1, TRUE, FALSE, 40046 }, { 3, FALSE, TRUE, 40045 }, { 0, FALSE, FALSE, 40045 },
    };
    for (const StateCase& s : states) {
        SendMessageA(winamp, WM_STANDIN_SET_STATE, s.state, 0);
        Tick(remote);
        EXPECT_EQ(s.playing, remote->IsPlaying()) << s.state;
        EXPECT_EQ(s.paused, remote->IsPaused()) << s.state;
        const size_t before = received.size();  // wait for this click's own id, not an earlier one
        remote->SendMessage(WM_COMMAND, IDM_REMOTE_PLAYPAUSE, 0);
        PumpMessagesUntil([&] { return (received = Commands(winamp)).size() > before; });
        EXPECT_EQ(s.click, received.back()) << s.state;
    }

    // Volume steps, clamped, the bar in percent.
    struct VolumeCase { WPARAM start; UINT command; LRESULT volume; } volumes[] = {
        { 20, IDM_REMOTE_VOLUMEDOWN, 0 }, { 240, IDM_REMOTE_VOLUMEUP, 255 }, { 100, IDM_REMOTE_VOLUMEUP, 125 },
    };
    for (const VolumeCase& v : volumes) {
        SendMessageA(winamp, WM_USER, v.start, 122);
        remote->SendMessage(WM_COMMAND, v.command, 0);
        EXPECT_EQ(v.volume, SendMessageA(winamp, WM_STANDIN_VOLUME, 0, 0));
        EXPECT_EQ(v.volume, remote->GetVolumeLevel());
    }

    // 300 s at 150 s: level 50 + 5, time 00:02:30.
    SendMessageA(winamp, WM_STANDIN_SET_LENGTH, 300, 0);
    SendMessageA(winamp, WM_STANDIN_SET_POSITION, 150000, 0);
    Tick(remote);
    EXPECT_EQ(55, remote->GetPositionLevel());
    EXPECT_STREQ("00:02:30", remote->GetTimeText());
    SendMessageA(winamp, WM_STANDIN_SET_POSITION, 3725000, 0);
    Tick(remote);
    EXPECT_STREQ("01:02:05", remote->GetTimeText());

    // A rendering with both bars at known levels: volume 125 of 255 (49 %), position 55 %.
    SendMessageA(winamp, WM_STANDIN_SET_POSITION, 150000, 0);
    Tick(remote);
    remote->GetSurface()->Render();
    const CLayerBuffer& buffer = remote->GetSurface()->GetBuffer();
    std::vector<DWORD> pixels(buffer.GetWidth() * buffer.GetHeight());
    buffer.CopyTopDown(pixels.data());
    PngWriter::SaveArgb("grevanti-playing.png", pixels.data(), buffer.GetWidth(), buffer.GetHeight());
    auto barColoured = [&](int x, int y) {
        DWORD p = pixels[y * buffer.GetWidth() + x];
        return ((p >> 16) & 255) == 179 && ((p >> 8) & 255) == 84;
    };
    const RemoteLayerSkin& position = remote->GetRemoteSkin().layers[kRemotePosition];
    int filled = 0;
    for (int x = position.posX; x < position.posX + position.width; ++x) filled += barColoured(x, position.posY + 4);
    EXPECT_NEAR(position.width * 55 / 100, filled, 2);
    const RemoteLayerSkin& volume = remote->GetRemoteSkin().layers[kRemoteVolume];
    int full = 0;
    for (int y = volume.posY; y < volume.posY + volume.height; ++y) full += barColoured(volume.posX + 4, y);
    EXPECT_NEAR(volume.height * 49 / 100, full, 2);
}

TEST_F(Remote, WinampClosedAndStartedAgainWithinOneTick)
{
    HWND winamp = StartWinamp("1. Old - Tune - Winamp");
    SendMessageA(winamp, WM_STANDIN_SET_LENGTH, 100, 0);
    SendMessageA(winamp, WM_STANDIN_SET_POSITION, 61000, 0);
    CGrevantiObject* remote = NewRemote();
    EXPECT_STREQ("Old - Tune", remote->GetTitleText());
    EXPECT_STREQ("00:01:01", remote->GetTimeText());
    StopWinamp();
    Tick(remote);
    EXPECT_FALSE(remote->IsConnected());
    EXPECT_STREQ("No WinAmp", remote->GetTitleText());
    EXPECT_STREQ("00:00:00", remote->GetTimeText());

    winamp = StartWinamp("2. New - Song - Winamp");
    SendMessageA(winamp, WM_STANDIN_SET_LENGTH, 100, 0);
    SendMessageA(winamp, WM_STANDIN_SET_POSITION, 50000, 0);
    SendMessageA(winamp, WM_USER, 255, 122);
    Tick(remote);
    EXPECT_TRUE(remote->IsConnected());
    EXPECT_STREQ("New - Song", remote->GetTitleText());
    EXPECT_STREQ("00:00:50", remote->GetTimeText());
    EXPECT_EQ(55, remote->GetPositionLevel());
    EXPECT_EQ(255, remote->GetVolumeLevel());
}

TEST_F(Remote, AWinampThatStopsAnsweringHoldsNoTickLongerThanItsTimeOut)
{
    HWND winamp = StartWinamp("1. Some - Thing - Winamp");
    SendMessageA(winamp, WM_STANDIN_SET_STATE, 1, 0);
    CGrevantiObject* remote = NewRemote();
    EXPECT_TRUE(remote->IsPlaying());

    // Another window's timer on this thread keeps ticking while the remote waits on Winamp.
    int otherTicks = 0;
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(other, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&otherTicks));
    SetTimer(other, 1, 100, [](HWND window, UINT, UINT_PTR, DWORD) {
        ++*reinterpret_cast<int*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    });

    PostMessageA(winamp, WM_STANDIN_SLEEP, 4000, 0);
    DWORD sleepStart = GetTickCount();
    DWORD longest = 0;
    while (GetTickCount() - sleepStart < 3000) {
        DWORD start = GetTickCount();
        Tick(remote);
        longest = std::max(longest, GetTickCount() - start);
        PumpMessagesUntil([&] { return GetTickCount() - start > 250; });
    }
    EXPECT_LT(longest, 2 * CWinampWindows::kRequestTimeout);
    EXPECT_FALSE(remote->IsPlaying());  // the stopped state
    EXPECT_GT(otherTicks, 5);
    KillTimer(other, 1);
    DestroyWindow(other);
}

TEST_F(Remote, MainBlinksOnlyWhileConnectedAndPaused)
{
    CGrevantiObject* remote = NewRemote();
    const RemoteLayerSkin& main = remote->GetRemoteSkin().layers[kRemoteMain];
    // The middle of Main: inside the play symbol, between the two bars of the pause symbol.
    auto showsPlay = [&] {
        remote->GetSurface()->Render();
        const CLayerBuffer& buffer = remote->GetSurface()->GetBuffer();
        std::vector<DWORD> pixels(buffer.GetWidth() * buffer.GetHeight());
        buffer.CopyTopDown(pixels.data());
        DWORD p = pixels[(main.posY + main.height / 2) * buffer.GetWidth() + main.posX + main.width / 2];
        return (p & 0xFF) < 128;  // dark: the symbol is drawn there
    };
    auto blink = [&] { remote->SendMessage(WM_TIMER, IDT_REMOTE_BLINK, 0); };

    EXPECT_TRUE(showsPlay());
    blink();
    blink();
    EXPECT_TRUE(showsPlay());  // not connected: nothing blinks

    HWND winamp = StartWinamp("1. A - B - Winamp");
    SendMessageA(winamp, WM_STANDIN_SET_STATE, 3, 0);
    Tick(remote);
    ASSERT_TRUE(remote->IsPaused());
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        blink();
        seen.push_back(showsPlay());
    }
    EXPECT_EQ((std::vector<bool>{ true, false, true, false }), seen);

    SendMessageA(winamp, WM_STANDIN_SET_STATE, 1, 0);
    Tick(remote);
    EXPECT_FALSE(showsPlay());  // playing: the pause symbol
    blink();
    EXPECT_FALSE(showsPlay());
}
