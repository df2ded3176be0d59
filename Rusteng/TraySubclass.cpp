#include "TraySubclass.h"

#define RUSTENG_SHARED __attribute__((section(".RUSTDAT"), shared))

namespace TraySubclass {

namespace {

Shared g_shared RUSTENG_SHARED = {nullptr, nullptr, nullptr};

// Per process: set only in the shell's process, while its tray window is subclassed.
HWND g_subclassed = nullptr;
WNDPROC g_original = nullptr;

// Long enough for a busy client, short enough that the program calling the shell is not held.
const UINT kRelayTimeoutMs = 500;

UINT Registered(UINT& cached, const char* name)
{
    if (!cached)
        cached = RegisterWindowMessageA(name);
    return cached;
}

LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void Attach(HWND tray)
{
    g_original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(tray, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
    if (g_original)
        g_subclassed = tray;
}

// Restores the tray's procedure unless another subclass was put over this one since: then this
// procedure stays in the chain and only passes messages on.
void Detach()
{
    HWND tray = g_subclassed;
    if (tray && GetWindowLongPtrW(tray, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(SubclassProc)) {
        SetWindowLongPtrW(tray, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_original));
        g_subclassed = nullptr;
    }
}

// The client ended without removehook: its relay window went with it. The tray gets its
// procedure back, and the hook, if the system left it, no longer subclasses it again.
void Orphan(HWND relay)
{
    if (InterlockedCompareExchangePointer(reinterpret_cast<PVOID*>(&g_shared.relay), nullptr, relay) == relay)
        g_shared.tray = nullptr;
    Detach();
}

// Hands a change to the relay, while there is one.
void Forward(WPARAM wParam, LPARAM lParam)
{
    HWND relay = g_shared.relay;
    if (!relay)
        return;
    if (!IsWindow(relay)) {
        Orphan(relay);
        return;
    }
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(relay, WM_COPYDATA, wParam, lParam, SMTO_ABORTIFHUNG, kRelayTimeoutMs, &ignored);
}

LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ProbeMessage())
        return kAttached;
    if (message == DetachMessage()) {
        Detach();
        return kDetached;
    }
    LRESULT result = CallWindowProcW(g_original, window, message, wParam, lParam);
    if (message == WM_COPYDATA)
        Forward(wParam, lParam);
    return result;
}

} // namespace

Shared& SharedState()
{
    return g_shared;
}

UINT ProbeMessage()
{
    static UINT message = 0;
    return Registered(message, "RustengTrayProbe");
}

UINT DetachMessage()
{
    static UINT message = 0;
    return Registered(message, "RustengTrayDetach");
}

LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->hwnd == g_shared.tray && !g_subclassed && call->message == ProbeMessage())
        Attach(call->hwnd);
    return CallNextHookEx(g_shared.hook, code, wParam, lParam);
}

void RestoreOnUnload()
{
    if (g_subclassed && IsWindow(g_subclassed))
        Detach();
}

} // namespace TraySubclass
