#include "TrayToolbarScan.h"
#include <commctrl.h>
#include "TrayToolbarLayout.h"

namespace {

const UINT kAnswerTimeoutMs = 1000;
// A tip fills at most 127 units and its terminator.
const int kTipUnits = 128;

BOOL AskToolbar(HWND toolbar, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* answer)
{
    return ::SendMessageTimeoutA(toolbar, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, answer) != 0;
}

BOOL ReadWhole(HANDLE process, ULONG64 address, void* buffer, SIZE_T size)
{
    SIZE_T read = 0;
    return address != 0 &&
           ::ReadProcessMemory(process, reinterpret_cast<LPCVOID>(address), buffer, size, &read) && read == size;
}

// The tip one unit at a time up to its terminator; FALSE when memory fails. A tip that fills
// every unit but the last without ending reads as empty.
BOOL ReadTip(HANDLE process, ULONG64 address, CString* tip)
{
    wchar_t units[kTipUnits] = {};
    for (int i = 0; i < kTipUnits - 1; ++i) {
        if (!ReadWhole(process, address + 2 * i, &units[i], sizeof(wchar_t)))
            return FALSE;
        if (units[i] == 0) {
            *tip = CString(units);
            tip->Replace("\n", "<br>");
            return TRUE;
        }
    }
    tip->Empty();
    return TRUE;
}

const CTrayToolbarLayout& LayoutOf(HANDLE process)
{
    BOOL emulated = FALSE;
    if (::IsWow64Process(process, &emulated) && emulated)
        return CTrayToolbarLayout::Narrow;
    return sizeof(void*) == 8 ? CTrayToolbarLayout::Wide : CTrayToolbarLayout::Narrow;
}

} // namespace

HWND FindTrayToolbar()
{
    HWND window = ::FindWindowA("Shell_TrayWnd", nullptr);
    const char* const levels[] = {"TrayNotifyWnd", "SysPager", "ToolbarWindow32"};
    for (const char* level : levels) {
        if (!window)
            return nullptr;
        window = ::FindWindowExA(window, nullptr, level, nullptr);
    }
    return window;
}

std::vector<ScannedTrayIcon> ScanTrayToolbar(HWND toolbar)
{
    std::vector<ScannedTrayIcon> icons;
    DWORD processId = 0;
    DWORD_PTR count = 0;
    if (!toolbar || !::GetWindowThreadProcessId(toolbar, &processId) ||
        !AskToolbar(toolbar, TB_BUTTONCOUNT, 0, 0, &count))
        return icons;
    HANDLE process = ::OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId ? processId : ::GetCurrentProcessId());
    if (!process)
        return icons;
    const CTrayToolbarLayout& layout = LayoutOf(process);
    void* remote = ::VirtualAllocEx(process, nullptr, layout.ButtonSize(), MEM_COMMIT, PAGE_READWRITE);
    std::vector<BYTE> button(layout.ButtonSize()), item(layout.ItemSize());
    for (DWORD_PTR i = 0; remote && i < count; ++i) {
        DWORD_PTR got = 0;
        if (!AskToolbar(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(remote), &got)) {
            // The shell may still answer later, into this memory: it stays the shell's.
            remote = nullptr;
            break;
        }
        if (!got || !ReadWhole(process, reinterpret_cast<ULONG64>(remote), button.data(), button.size()) ||
            !ReadWhole(process, layout.ItemAddress(button.data()), item.data(), item.size()))
            continue;
        TrayToolbarItem read = layout.ReadItem(item.data());
        ScannedTrayIcon icon = {read.owner, read.id, read.callback, read.icon, CString()};
        if (!read.owner || !::IsWindow(read.owner) || !ReadTip(process, layout.TipAddress(button.data()), &icon.tip) ||
            icon.tip.IsEmpty())
            continue;
        icons.push_back(icon);
    }
    if (remote)
        ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    ::CloseHandle(process);
    return icons;
}
