// The tray mirror as a user meets it under Wine: the library, laid out with its shipped files and
// its hook library beside the program, mirrors what a program of our own adds to the notification
// area with Shell_NotifyIcon, follows its changes, and forwards a click on the copy to it.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <vector>
#include "HalvetObject.h"
#include "LayerButton.h"
#include "LayerSurface.h"
#include "LixExports.h"
#include "PngWriter.h"
#include "StandInProcess.h"
#include "StandInWindow.h"
#include "TestPaths.h"
#include "TrayTestProtocol.h"
#include "WindowPicture.h"

using namespace TrayTest;

namespace {

const int kIconSize = 16;
const UINT kCallback = kCallbackFirst + 3;

template <class Fn> Fn Export(HMODULE module, const char* name) { return reinterpret_cast<Fn>(GetProcAddress(module, name)); }

struct SeenCallback
{
    UINT id;
    UINT message;
    UINT event;
};

// Where the widget's pushed picture holds the icon of that seed at its own size, or (-1, -1).
POINT FindIcon(const std::vector<DWORD>& picture, int width, int height, DWORD seed)
{
    auto alike = [](DWORD a, DWORD b) {
        for (int shift = 0; shift < 24; shift += 8)
            if (abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > 8) return false;
        return true;
    };
    for (int top = 0; top + kIconSize <= height; ++top)
        for (int left = 0; left + kIconSize <= width; ++left) {
            bool match = true;
            for (int y = 0; match && y < kIconSize; ++y)
                for (int x = 0; match && x < kIconSize; ++x)
                    match = alike(picture[(top + y) * width + left + x], TestIconPixel(seed, x, y));
            if (match) return { left, top };
        }
    return { -1, -1 };
}

class HalvetTray : public testing::Test
{
protected:
    void SetUp() override
    {
        s_fixture = this;
        m_app = TestPaths::MakeTempFolder("halvet-tray");
        CString library = m_app + "\\PlugLix\\Halvet";
        TestPaths::CopyTree(TestPaths::FromUnixPath(KAVRI_APP_UNIX "/PlugLix/Halvet"), library);
        ASSERT_TRUE(CopyFileA(TestPaths::FromUnixPath(HALVET_LIX_UNIX), library + "\\Halvet.lix", FALSE));
        for (const char* folder : { "\\Lix", "\\Temp", "\\Trash" }) CreateDirectoryA(m_app + folder, nullptr);

        // Windows finds Rusteng.dll beside the program, as beside Kavri.exe.
        m_module = LoadLibraryA(library + "\\Halvet.lix");
        ASSERT_NE(nullptr, m_module);
        Export<PFN_SetLixDllAppPath>(m_module, "SetLixDllAppPath")(&m_app);
        Export<PFN_SetLixDllLanguage>(m_module, "SetLixDllLanguage")(0);

        m_window = StandIn::MakeWindow("HalvetTrayTestWindow", TestWindowProc);
        ASSERT_TRUE(PumpMessagesUntil([] { return FindWindowA("Shell_TrayWnd", nullptr) != nullptr; }))
            << "no shell tray window";
        ASSERT_TRUE(m_owner.Start(TRAY_ICON_OWNER_UNIX, HandleArgument(m_window)));
        ASSERT_TRUE(PumpMessagesUntil([this] { return m_ownerWindow != nullptr; }));

        m_host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        CString id;
        m_lix = Export<PFN_CreateLix>(m_module, "CreateLix")(m_host, &id);
        ASSERT_NE(0, m_lix);
        // The handle is the library's widget object, read here through the library's own header.
        m_widget = static_cast<CHalvetObject*>(reinterpret_cast<CLixObject*>(m_lix));
        // The widget reaches the tray once its start-up scan is over.
        HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
        ASSERT_TRUE(PumpMessagesUntil([tray] { return TrayIsHooked(tray); })) << "the widget did not reach the tray";
    }

    void TearDown() override
    {
        if (m_lix) Export<PFN_LixAction>(m_module, "DestroyLix")(m_lix);
        if (m_ownerWindow) {
            PostMessageA(m_ownerWindow, WM_CLOSE, 0, 0);
            m_owner.WaitForExit();
        }
        if (m_host) DestroyWindow(m_host);
        if (m_window) DestroyWindow(m_window);
        if (m_module) FreeLibrary(m_module);
        TestPaths::RemoveTree(m_app);
        s_fixture = nullptr;
    }

    static LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (s_fixture && message == kOwnerReady)
            s_fixture->m_ownerWindow = reinterpret_cast<HWND>(wParam);
        if (s_fixture && message == kCallbackSeen)
            s_fixture->m_seen.push_back({ static_cast<UINT>(wParam), kCallbackFirst + HIWORD(lParam), LOWORD(lParam) });
        return DefWindowProcA(window, message, wParam, lParam);
    }

    // One Shell_NotifyIconW call of the owner; the chain is synchronous, so the widget has
    // handled the report when the answer comes.
    LRESULT Notify(DWORD message, DWORD id, DWORD flags, const wchar_t* tip, DWORD callback, DWORD iconSeed)
    {
        TrayCommand command = { message, 0, id, flags, callback, iconSeed ? kColour16 : kNoIcon, iconSeed, {} };
        lstrcpynW(command.tip, tip, 128);
        return RunInOwner(m_ownerWindow, command);
    }

    // The widget's pushed picture, pumped until the icon of that seed shows in it (or not).
    POINT WaitForIcon(DWORD seed, bool shown, const char* pngName)
    {
        HWND window = m_widget->GetSafeHwnd();
        RECT placed = {};
        std::vector<DWORD> picture;
        POINT found = { -1, -1 };
        PumpMessagesUntil([&] {
            GetWindowRect(window, &placed);
            picture = OpaquePrintedWindow(window, placed.right - placed.left, placed.bottom - placed.top);
            found = FindIcon(picture, placed.right - placed.left, placed.bottom - placed.top, seed);
            return (found.x >= 0) == shown;
        }, 10000);
        PngWriter::SaveArgb(pngName, picture.data(), placed.right - placed.left, placed.bottom - placed.top);
        return found;
    }

    std::vector<SeenCallback> Clicks() const
    {
        std::vector<SeenCallback> clicks;
        for (const SeenCallback& seen : m_seen)
            if (seen.event != WM_MOUSEMOVE) clicks.push_back(seen);
        return clicks;
    }

    static HalvetTray* s_fixture;
    CString m_app;
    HMODULE m_module = nullptr;
    HWND m_window = nullptr;
    HWND m_host = nullptr;
    CStandInProcess m_owner;
    HWND m_ownerWindow = nullptr;
    LIXHANDLE m_lix = 0;
    CHalvetObject* m_widget = nullptr;
    std::vector<SeenCallback> m_seen;
};

HalvetTray* HalvetTray::s_fixture = nullptr;

} // namespace

TEST_F(HalvetTray, AProgramsIconIsMirroredFollowedAndClicked)
{
    ASSERT_EQ(TRUE, Notify(NIM_ADD, 7, NIF_MESSAGE | NIF_ICON | NIF_TIP, L"Mirrored icon", kCallback, 3));
    ASSERT_EQ(1u, m_widget->GetEntries().size());
    TrayIconEntry* entry = m_widget->GetEntries()[0];
    EXPECT_EQ(m_ownerWindow, entry->owner);
    EXPECT_EQ(7u, entry->id);
    EXPECT_STREQ("Mirrored icon", entry->tip);
    POINT added = WaitForIcon(3, true, "halvet-tray-added.png");
    EXPECT_GE(added.x, 0) << "the icon's picture is not in the widget";

    ASSERT_EQ(TRUE, Notify(NIM_MODIFY, 7, NIF_ICON | NIF_TIP, L"Changed\ntip", 0, 4));
    EXPECT_STREQ("Changed<br>tip", entry->tip);
    EXPECT_EQ(added.x, WaitForIcon(4, true, "halvet-tray-modified.png").x) << "the new picture is not in the button";
    EXPECT_LT(WaitForIcon(3, false, "halvet-tray-modified.png").x, 0) << "the old picture stays";

    // A click on the copy reaches the program as a click on its icon (whose window the pointer's
    // first move over the widget makes).
    m_widget->GetSurface()->MakeControlWindows();
    HWND button = entry->button->GetSafeHwnd();
    ASSERT_NE(nullptr, button);
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    ASSERT_TRUE(PumpMessagesUntil([this] { return Clicks().size() >= 2; }, 10000));
    std::vector<SeenCallback> clicks = Clicks();
    ASSERT_EQ(2u, clicks.size());
    for (const SeenCallback& click : clicks) {
        EXPECT_EQ(7u, click.id);
        EXPECT_EQ(kCallback, click.message);
    }
    EXPECT_EQ(static_cast<UINT>(WM_LBUTTONDOWN), clicks[0].event);
    EXPECT_EQ(static_cast<UINT>(WM_LBUTTONUP), clicks[1].event);

    ASSERT_EQ(TRUE, Notify(NIM_DELETE, 7, 0, L"", 0, 0));
    EXPECT_TRUE(m_widget->GetEntries().empty());
    EXPECT_LT(WaitForIcon(4, false, "halvet-tray-deleted.png").x, 0) << "the deleted icon still shows";
}
