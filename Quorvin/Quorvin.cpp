// The task hook library. The hook procedures run on the threads of every process of the desktop;
// all instances of the library share the values of the .HOOKDAT section.
#include "Quorvin.h"

#define QUORVIN_SHARED __attribute__((section(".HOOKDAT"), shared))

// Pointer-sized: hook and window handles are 64 bits wide on x64.
HHOOK hTaskHook QUORVIN_SHARED = nullptr;
HHOOK hMinMaxHook QUORVIN_SHARED = nullptr;
HWND hwndTarget QUORVIN_SHARED = nullptr;
UINT uParentNotifyMsg QUORVIN_SHARED = 0;
UINT uMinMaxMsg QUORVIN_SHARED = 0;
UINT uNcActivateMsg QUORVIN_SHARED = 0;

namespace {

HINSTANCE g_module = nullptr;

// A client that does not answer within this time does not veto: the thread that is minimising or
// maximising a window belongs to another program and must not stall on the client.
const UINT kClientTimeoutMs = 1000;

void Unhook(HHOOK& hook)
{
    if (hook)
        UnhookWindowsHookEx(hook);
    hook = nullptr;
}

bool AskClient(UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* answer)
{
    return SendMessageTimeoutA(hwndTarget, message, wParam, lParam, SMTO_ABORTIFHUNG,
                               kClientTimeoutMs, answer) != 0;
}

} // namespace

QUORVIN_API void installhook(HWND target, UINT parentNotifyMsg, UINT minMaxMsg, UINT ncActivateMsg)
{
    // A second call replaces the first pair: left installed, it would report every event twice
    // and go on reporting after removehook.
    removehook();
    hwndTarget = target;
    uParentNotifyMsg = parentNotifyMsg;
    uMinMaxMsg = minMaxMsg;
    uNcActivateMsg = ncActivateMsg;
    hTaskHook = SetWindowsHookExA(WH_CALLWNDPROCRET, TaskProc, g_module, 0);
    hMinMaxHook = SetWindowsHookExA(WH_CBT, MinMaxProc, g_module, 0);
    if (!hTaskHook || !hMinMaxHook)
        MessageBoxA(nullptr, "Unable to install hook", "Error!", MB_OK);
}

QUORVIN_API void removehook()
{
    Unhook(hTaskHook);
    Unhook(hMinMaxHook);
}

QUORVIN_API LRESULT CALLBACK TaskProc(int code, WPARAM wParam, LPARAM lParam)
{
    // wParam is 0 when another thread sent the message.
    if (code >= 0 && wParam == 0 && hwndTarget) {
        const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (call->message == WM_NCACTIVATE)
            PostMessageA(hwndTarget, uNcActivateMsg, reinterpret_cast<WPARAM>(call->hwnd), call->wParam);
        else if (call->message == WM_PARENTNOTIFY)
            PostMessageA(hwndTarget, uParentNotifyMsg, reinterpret_cast<WPARAM>(call->hwnd), WM_PARENTNOTIFY);
    }
    return CallNextHookEx(hTaskHook, code, wParam, lParam);
}

QUORVIN_API LRESULT CALLBACK MinMaxProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_MINMAX && hwndTarget) {
        DWORD_PTR answer = 0;
        // The probe keeps a client that is already hung from costing the full time-out twice.
        if (AskClient(WM_NULL, 0, 0, &answer) && AskClient(uMinMaxMsg, wParam, lParam, &answer) && answer)
            return 1;
    }
    return CallNextHookEx(hMinMaxHook, code, wParam, lParam);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    g_module = module;
    return TRUE;
}
