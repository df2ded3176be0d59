#pragma once
// The dialog windows of a host program run as a process of its own, found from outside as a
// user's programs would: its control panel (known by its list of libraries), its message boxes
// (whose text is their static 0xFFFF) and its widgets (neither).
#include <windows.h>
#include <functional>
#include <string>

namespace HostWindows {

// The first dialog of the process that accept takes; null when none does.
HWND FindDialog(DWORD process, const std::function<bool(HWND dialog)>& accept);
// How many dialogs of the process accept takes.
int CountDialogs(DWORD process, const std::function<bool(HWND dialog)>& accept);

bool IsControlPanel(HWND dialog);
bool IsWidget(HWND dialog);
// A message box's text; empty for any other dialog.
std::string BoxText(HWND dialog);

} // namespace HostWindows
