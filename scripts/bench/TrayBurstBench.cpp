// Benchmark of the tray mirror under a flood of notification-icon reports, on a widget made as the
// host makes one: 5,000 reports are sent one after the other from another thread, as the hook
// library's relay hands them on, while the widget's thread runs its message loop. Two bursts:
//   5,000 icons added (a program that adds icons without end);
//   200 icons added, 4,600 icon changes (each moves its icon to the front), 200 deletes.
// Printed per burst: how long it lasted, the longest single message the widget's thread handled
// meanwhile and until the box was drawn again (a report, a timer or a posted message), and the
// icons the box holds at the end.
// Usage: TrayBurstBench.exe <shipped App folder>
#include <windows.h>
#include <shellapi.h>
#include <algorithm>
#include <cstdio>
#include <vector>
#include "BenchClock.h"
#include "BenchFolders.h"
#include "HalvetObject.h"
#include "Rusteng.h"
#include "SolidIcon.h"

extern "C" LIXHANDLE CreateLix(HWND host, const CString* id);
extern "C" void DestroyLix(LIXHANDLE lix);

namespace {

const int kReports = 5000;
const int kChurnIcons = 200;

struct Report
{
    DWORD message;
    DWORD id;
    HICON icon;
};

struct Burst
{
    HWND widget;
    HWND owner;
    std::vector<Report> reports;
    double longestAnswer = 0;  // the longest a report waited for its answer
    volatile LONG done = 0;
};

DWORD WINAPI SendBurst(void* parameter)
{
    Burst& burst = *static_cast<Burst*>(parameter);
    for (const Report& report : burst.reports) {
        TrayIconMessage message = {};
        message.message = report.message;
        message.cbSize = sizeof(message) - 8;
        message.hWnd = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(burst.owner));
        message.uID = report.id;
        message.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        message.uCallbackMessage = WM_APP + 1;
        message.hIcon = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(report.icon));
        wsprintfA(message.szTip, "Icon %lu", report.id);
        COPYDATASTRUCT data = { 0, sizeof(message), &message };
        const double start = Now();
        SendMessageA(burst.widget, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
        burst.longestAnswer = std::max(burst.longestAnswer, Now() - start);
    }
    InterlockedExchange(&burst.done, 1);
    return 0;
}

// The widget's thread runs its loop while the burst is sent, and until nothing is left to do
// (the box drawn again); the longest message it handled, sent or posted.
void Run(const char* what, CHalvetObject* widget, HWND owner, std::vector<Report> reports)
{
    Burst burst;
    burst.widget = widget->GetSafeHwnd();
    burst.owner = owner;
    burst.reports = std::move(reports);
    const double start = Now();
    HANDLE sender = CreateThread(nullptr, 0, SendBurst, &burst, 0, nullptr);
    double longest = PumpMeasuringAnswers([&] { return burst.done != 0; }, 600000);
    const double sent = Now() - start;
    // Then until the thread has nothing left to do for a while: the redraw after the burst.
    double last = Now();
    longest = std::max(longest, PumpMeasuringAnswers([&] {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) last = Now();
        return Now() - last > 500;
    }, 60000));
    WaitForSingleObject(sender, INFINITE);
    CloseHandle(sender);
    printf("%s: %d reports sent in %.0f ms; longest single message on the UI thread %.1f ms (longest wait "
           "for an answer %.1f ms); %u icons in the box\n",
           what, static_cast<int>(burst.reports.size()), sent, std::max(longest, burst.longestAnswer),
           burst.longestAnswer, static_cast<unsigned>(widget->GetEntries().size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    OleInitialize(nullptr);
    const CString app = BenchAppFolder("tray", argv[1], { "PlugLix\\Halvet" });
    HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    const HICON icons[] = { SolidIcon(16, 0xFFC00000), SolidIcon(16, 0xFF00A000) };
    const CString id;
    LIXHANDLE lix = CreateLix(host, &id);
    auto* widget = static_cast<CHalvetObject*>(CLixObject::FromHandle(lix));
    // The reports come from the benchmark alone: no scan of the shell's tray, no hook.
    widget->KillTimer(IDT_TRAY_SCAN);
    PumpMeasuringAnswers([] { return false; }, 500);

    std::vector<Report> adds;
    for (int n = 0; n < kReports; ++n) adds.push_back({ NIM_ADD, static_cast<DWORD>(n + 1), icons[n % 2] });
    Run("5,000 icons added", widget, owner, adds);
    std::vector<Report> clear;
    for (const TrayIconEntry* entry : widget->GetEntries()) clear.push_back({ NIM_DELETE, entry->id, nullptr });
    Run("(the box emptied)", widget, owner, clear);

    std::vector<Report> churn;
    for (int n = 0; n < kChurnIcons; ++n) churn.push_back({ NIM_ADD, static_cast<DWORD>(n + 1), icons[0] });
    for (int n = 0; n < kReports - 2 * kChurnIcons; ++n)
        churn.push_back({ NIM_MODIFY, static_cast<DWORD>(n % kChurnIcons + 1), icons[1 - n / kChurnIcons % 2] });
    for (int n = 0; n < kChurnIcons; ++n) churn.push_back({ NIM_DELETE, static_cast<DWORD>(n + 1), nullptr });
    Run("200 icons added, 4,600 icon changes, 200 deletes", widget, owner, churn);

    DestroyLix(lix);
    for (HICON icon : icons) DestroyIcon(icon);
    DestroyWindow(owner);
    DestroyWindow(host);
    DeleteTree(app);
    return 0;
}
