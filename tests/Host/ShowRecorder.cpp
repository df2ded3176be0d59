// The hook procedure runs on the threads of every process of the desktop that handle a sent
// message; the record lies in a section all instances of the library share.
#include "ShowRecorder.h"
#include "LixMessages.h"

#define SHOWRECORDER_SHARED __attribute__((section(".SHOWREC"), shared))

namespace {
const int kCapacity = 512;
}

HHOOK recording_hook SHOWRECORDER_SHARED = nullptr;
DWORD recorded_process SHOWRECORDER_SHARED = 0;
// The host's windows all live on its user-interface thread: one writer, which publishes an entry
// by counting it once it is written.
LONG recorded_count SHOWRECORDER_SHARED = 0;
RecordedShow recorded[kCapacity] SHOWRECORDER_SHARED = {};

namespace {

HINSTANCE this_module = nullptr;

void Record(HWND window, ShowStep step)
{
    const LONG index = recorded_count;
    if (index < kCapacity) recorded[index] = RecordedShow{ window, step };
    InterlockedExchange(&recorded_count, index + 1);
}

BOOL IsTopLevel(HWND window) { return ::GetAncestor(window, GA_PARENT) == ::GetDesktopWindow(); }

LRESULT CALLBACK OnAnswered(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && ::GetCurrentProcessId() == recorded_process) {
        const CWPRETSTRUCT& answered = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (answered.message == WMU_LAYER_FIRST_PICTURE) {
            Record(answered.hwnd, ShowStep::FirstPicture);
        } else if (answered.message == WM_WINDOWPOSCHANGED && IsTopLevel(answered.hwnd)) {
            const UINT flags = reinterpret_cast<const WINDOWPOS*>(answered.lParam)->flags;
            if (flags & SWP_SHOWWINDOW) Record(answered.hwnd, ShowStep::Shown);
            if (flags & SWP_HIDEWINDOW) Record(answered.hwnd, ShowStep::Hidden);
            // Moved in the z-order, and now first in it.
            if (!(flags & (SWP_NOZORDER | SWP_SHOWWINDOW | SWP_HIDEWINDOW)) && ::GetWindow(answered.hwnd, GW_HWNDPREV) == nullptr)
                Record(answered.hwnd, ShowStep::Raised);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) this_module = module;
    return TRUE;
}

SHOWRECORDER_API BOOL StartRecordingShows(DWORD process)
{
    StopRecordingShows();
    InterlockedExchange(&recorded_count, 0);
    recorded_process = process;
    recording_hook = ::SetWindowsHookExA(WH_CALLWNDPROCRET, &OnAnswered, this_module, 0);
    return recording_hook != nullptr;
}

SHOWRECORDER_API void StopRecordingShows()
{
    if (recording_hook != nullptr) ::UnhookWindowsHookEx(recording_hook);
    recording_hook = nullptr;
    recorded_process = 0;
}

SHOWRECORDER_API int RecordedShowCount() { return static_cast<int>(recorded_count); }

SHOWRECORDER_API RecordedShow RecordedShowAt(int index)
{
    return index >= 0 && index < kCapacity && index < recorded_count ? recorded[index] : RecordedShow{ nullptr, ShowStep::Shown };
}
