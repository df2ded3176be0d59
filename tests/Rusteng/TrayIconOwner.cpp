// Stand-in owner of notification icons: calls Shell_NotifyIcon, ANSI or wide, on the test's
// command, tells the test of the callback messages its icons receive, and deletes the icons it
// added when it ends. Command line: <test window>
#include <windows.h>
#include <shellapi.h>
#include "StandInWindow.h"
#include "TrayTestProtocol.h"

using namespace TrayTest;

namespace {

HWND g_window = nullptr;
HWND g_test = nullptr;
UINT g_ids[64];
int g_idCount = 0;

// The fields both character sets share.
template <typename Data>
Data IconData(const TrayCommand& command, HICON icon)
{
    Data data = {};
    data.cbSize = sizeof(data);
    data.hWnd = g_window;
    data.uID = command.id;
    data.uFlags = command.flags;
    data.uCallbackMessage = command.callbackMessage;
    data.hIcon = icon;
    return data;
}

BOOL NotifyWide(const TrayCommand& command, HICON icon)
{
    NOTIFYICONDATAW data = IconData<NOTIFYICONDATAW>(command, icon);
    lstrcpynW(data.szTip, command.tip, 128);
    return Shell_NotifyIconW(command.message, &data);
}

BOOL NotifyAnsi(const TrayCommand& command, HICON icon)
{
    NOTIFYICONDATAA data = IconData<NOTIFYICONDATAA>(command, icon);
    WideCharToMultiByte(CP_ACP, 0, command.tip, -1, data.szTip, sizeof(data.szTip), nullptr, nullptr);
    return Shell_NotifyIconA(command.message, &data);
}

void Remember(UINT id)
{
    if (g_idCount < 64)
        g_ids[g_idCount++] = id;
}

LRESULT Run(const TrayCommand& command)
{
    HICON icon = command.iconKind != kNoIcon ? MakeTestIcon(command.iconKind, command.iconSeed) : nullptr;
    BOOL result = command.ansi ? NotifyAnsi(command, icon) : NotifyWide(command, icon);
    if (icon)
        DestroyIcon(icon);
    if (result && command.message == NIM_ADD)
        Remember(command.id);
    return result;
}

void DeleteIcons()
{
    for (int i = 0; i < g_idCount; ++i) {
        TrayCommand command = {NIM_DELETE, 0, g_ids[i], 0, 0, kNoIcon, 0, {}};
        NotifyWide(command, nullptr);
    }
}

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        const COPYDATASTRUCT* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (data->dwData == kCommand && data->cbData == sizeof(TrayCommand))
            return Run(*static_cast<const TrayCommand*>(data->lpData));
        return 0;
    }
    if (message >= kCallbackFirst && message < kCallbackFirst + 0x100) {
        PostMessageA(g_test, kCallbackSeen, wParam, MAKELPARAM(LOWORD(lParam), message - kCallbackFirst));
        return 0;
    }
    if (message == WM_CLOSE) {
        DeleteIcons();
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    g_test = StandIn::WindowArgument(argv[1]);
    g_window = StandIn::MakeWindow("TrayTestIconOwner", OwnerProc);
    PostMessageA(g_test, kOwnerReady, reinterpret_cast<WPARAM>(g_window), 0);
    return StandIn::RunMessageLoop();
}
