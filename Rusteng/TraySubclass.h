#pragma once
// The part of the library that runs inside the shell's process: a hook on the tray window's
// thread that subclasses the tray window, and the subclass that hands each notification-icon
// change to the relay window of the client.
#include <windows.h>

namespace TraySubclass {

// Values shared by every process that has the library loaded.
struct Shared {
    HHOOK hook;   // the hook on the tray window's thread
    HWND tray;    // the tray window to subclass
    HWND relay;   // where changes go; null once the client is gone
};
Shared& SharedState();

// Answers of the tray window to the library's own messages while subclassed.
const LRESULT kAttached = 0x52757374;
const LRESULT kDetached = 0x44657461;

UINT ProbeMessage();   // subclasses the tray window (through the hook); answered kAttached
UINT DetachMessage();  // gives the tray window its procedure back; answered kDetached

LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);

// Gives the tray window its procedure back when this process still has it subclassed.
void RestoreOnUnload();

} // namespace TraySubclass
