// Benchmark of pack installation: a pack of many small entries is installed, as the control panel
// installs one, from a message handled on this (the user-interface) thread, whose window also
// takes the installer's reports. Prints the whole install time (from the message to the restore
// of the lixes), the longest single message the thread handled meanwhile, and the outcome box.
// Usage: PackInstallBench.exe <pack>
#include <windows.h>
#include <cstdio>
#include "BenchClock.h"
#include "BenchFolders.h"
#include "PackInstaller.h"

namespace {

const UINT WMU_BENCH_INSTALL = WM_APP + 1;

// Answers every box at once and notes the last one: the outcome.
class BenchHost : public IPackHost
{
public:
    CString outcome;
    bool restored = false;

    CString GetText(const char* key) override { return key; }
    int ShowMessageBox(const CString& text, UINT type) override
    {
        outcome = text;
        return type == MB_YESNO ? IDYES : IDOK;
    }
    std::vector<CString> LoadedLibraryPaths() override { return {}; }
    void SaveAndCloseAllLixes() override {}
    void RestoreAfterInstall() override { restored = true; }
    HWND PackWindow() override { return window; }
    void ShowProgress(const CString&) override {}

    HWND window = nullptr;
};

BenchHost g_host;
CString g_app, g_pack;
CPackInstaller* g_installer;

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WMU_BENCH_INSTALL) {
        g_installer->Install(g_pack);
        return 0;
    }
    if (message == WMU_PACK_PROGRESS) {
        g_installer->HandleMessage(message, wParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int CountFiles(const CString& folder)
{
    int count = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(folder + "\\*", &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do {
        CString name = found.cFileName;
        if (name == "." || name == "..") continue;
        count += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? CountFiles(folder + "\\" + name) : 1;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    g_pack = argv[1];
    g_app = BenchTempFolder("pack", "app");
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = HostWindowProc;
    windowClass.lpszClassName = "PackBenchHost";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "PackBenchHost", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    g_host.window = window;
    CPackInstaller installer(g_host, g_app);
    g_installer = &installer;

    const double start = Now();
    PostMessageA(window, WMU_BENCH_INSTALL, 0, 0);
    const double longest = PumpMeasuringAnswers([] { return g_host.restored; }, 3600 * 1000.0);
    const double whole = Now() - start;
    g_host.outcome.Replace('\n', ' ');
    printf("installing %s: %.1f s; longest message on the UI thread meanwhile %.0f ms; %d files installed; "
           "outcome \"%s\"\n",
           static_cast<const char*>(g_pack.Mid(g_pack.ReverseFind('\\') + 1)), whole / 1000, longest,
           CountFiles(g_app), static_cast<const char*>(g_host.outcome.Left(120)));
    DestroyWindow(window);
    DeleteTree(g_app);
    return 0;
}
