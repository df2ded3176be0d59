// Stand-in target of the hook test: a top-level window that the test sends events to, and that
// sends them to itself from its own thread or another one, minimises, maximises and activates
// on command. Command line: <test window>
#include "QuorvinTestProtocol.h"
#include "StandInWindow.h"

using namespace QuorvinTest;

namespace {

HWND g_main = nullptr;
HWND g_second = nullptr;
int g_ncActivates = 0;

struct ThreadSend {
    UINT message;
    WPARAM wParam;
};

DWORD WINAPI SendOnThread(void* parameter)
{
    const ThreadSend* send = static_cast<const ThreadSend*>(parameter);
    SendMessageA(g_main, send->message, send->wParam, 0);
    return 0;
}

// Runs the send on another thread and answers its message meanwhile.
void SendFromOtherThread(UINT message, WPARAM wParam)
{
    ThreadSend send = {message, wParam};
    HANDLE thread = CreateThread(nullptr, 0, SendOnThread, &send, 0, nullptr);
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    CloseHandle(thread);
}

LRESULT WindowState(HWND window)
{
    return IsIconic(window) ? 1 : IsZoomed(window) ? 2 : 0;
}

LRESULT ActivateSecondAndBack()
{
    g_ncActivates = 0;
    SetForegroundWindow(g_second);
    SetActiveWindow(g_second);
    SetForegroundWindow(g_main);
    SetActiveWindow(g_main);
    return GetActiveWindow() == g_main ? g_ncActivates : -1;
}

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCACTIVATE:
        ++g_ncActivates;
        break;
    case kSendFromOwnThread:
        SendMessageA(g_main, WM_NCACTIVATE, 1, 0);
        SendMessageA(g_main, WM_NCACTIVATE, 0, 0);
        SendMessageA(g_main, WM_PARENTNOTIFY, WM_CREATE, 0);
        return 1;
    case kSendFromOtherThread:
        SendFromOtherThread(static_cast<UINT>(wParam), static_cast<WPARAM>(lParam));
        return 1;
    case kShow:
        ShowWindow(g_main, static_cast<int>(wParam));
        return WindowState(g_main);
    case kActivate:
        return ActivateSecondAndBack();
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindow(const char* title, int x)
{
    HWND window = StandIn::MakeWindow("QuorvinTestTarget", TargetProc, title, WS_OVERLAPPEDWINDOW, x, 100, 200, 120);
    ShowWindow(window, SW_SHOWNORMAL);
    return window;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    HWND test = StandIn::WindowArgument(argv[1]);
    g_second = MakeWindow("second", 400);
    g_main = MakeWindow("target", 100);
    PostMessageA(test, kTargetReady, reinterpret_cast<WPARAM>(g_main), reinterpret_cast<LPARAM>(g_second));
    return StandIn::RunMessageLoop();
}
