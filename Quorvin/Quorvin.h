#pragma once
// The task hook library: reports activation and parent notifications of other threads' windows
// to one client window, and lets that window veto the minimising and maximising of any window.
//
// A client loads the library, calls installhook with its window and three message numbers of its
// choice, and removehook when it is done. Reports to the client window:
//   ncActivateMsg    posted: wParam the window that processed WM_NCACTIVATE, lParam its wParam
//   parentNotifyMsg  posted: wParam the window that processed WM_PARENTNOTIFY, lParam 0x210
//   minMaxMsg        sent:   wParam the window about to be minimised or maximised, lParam the
//                    HCBT_MINMAX lParam (low word: the SW_ command); a non-zero answer vetoes it
// Only messages sent by another thread than the window's own are reported.
#include <windows.h>

#ifdef QUORVIN_BUILD
#define QUORVIN_API extern "C" __declspec(dllexport)
#else
#define QUORVIN_API extern "C" __declspec(dllimport)
#endif

QUORVIN_API void installhook(HWND target, UINT parentNotifyMsg, UINT minMaxMsg, UINT ncActivateMsg);
QUORVIN_API void removehook();
QUORVIN_API LRESULT CALLBACK TaskProc(int code, WPARAM wParam, LPARAM lParam);
QUORVIN_API LRESULT CALLBACK MinMaxProc(int code, WPARAM wParam, LPARAM lParam);

// For clients that look the functions up by name.
typedef void (*QuorvinInstallHook)(HWND, UINT, UINT, UINT);
typedef void (*QuorvinRemoveHook)();
