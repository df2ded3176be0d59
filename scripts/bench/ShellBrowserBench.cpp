// Shell browser benchmark, run by scripts/bench-shell-browser.sh under Wine.
//
//   ShellBrowserBench <skin file> [files]   opens the browser on a new folder of that many files
//                                           (10000 by default) and prints the time to the first
//                                           drawn row, the time to the full list, and the process's
//                                           processor use during the load (the host's, since the
//                                           browser runs on the host's thread)
//   ShellBrowserBench parts [files]         where a row's time goes, without the window: the
//                                           enumeration, the copy of a child, its two
//                                           descriptions and its shell icon, per child
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include "BenchClock.h"
#include "CPtrArray.h"
#include "EasyPidl.h"
#include "LayerSurface.h"
#include "LixShell.h"
#include "ShellItemText.h"

namespace {

// Processor time of this process so far, in milliseconds.
double ProcessorTime()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

std::string MakeFolder(int files)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    char name[64];
    sprintf(name, "kavri-bench-%lu", GetCurrentProcessId());
    std::string folder = std::string(temp) + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    for (int i = 0; i < files; ++i) {
        char file[MAX_PATH];
        sprintf(file, "%s\\file%05d.txt", folder.c_str(), i);
        HANDLE handle = CreateFileA(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(handle);
    }
    return folder;
}

void RemoveFolder(const std::string& folder, int files)
{
    for (int i = 0; i < files; ++i) {
        char file[MAX_PATH];
        sprintf(file, "%s\\file%05d.txt", folder.c_str(), i);
        DeleteFileA(file);
    }
    RemoveDirectoryA(folder.c_str());
}

struct Watch
{
    CLixShell* browser = nullptr;
    double start = 0;
    double shown = -1;
    double firstRow = -1;
    double fullList = -1;
    double cpuStart = 0;
    double cpuEnd = 0;
};
Watch g_watch;

BOOL Drawn(CLayerSurface* surface)
{
    return surface && surface->IsRendered() && !surface->HasDirtyRegion() && !surface->HasContainerRequest();
}

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    Watch& w = g_watch;
    CLixShell* browser = w.browser;
    if (!browser->GetSafeHwnd()) return;
    CLayerSurface* surface = browser->GetSurface();
    if (w.shown < 0 && Drawn(surface)) w.shown = Now() - w.start;
    if (w.firstRow < 0 && browser->GetRowCount() > 0 && Drawn(surface)) w.firstRow = Now() - w.start;
    if (w.fullList < 0 && browser->GetLoadingState() == CShellLoader::LOAD_DONE && Drawn(surface)) {
        w.fullList = Now() - w.start;
        w.cpuEnd = ProcessorTime();
        browser->PostMessage(WM_COMMAND, IDCANCEL, 0);
    }
}

// Each piece of a row's making over every child of the folder, in microseconds per child.
int MeasureParts(int files)
{
    const std::string folder = MakeFolder(files);
    CEasyPidl item(folder.c_str(), FALSE);
    CPtrArray children;
    double t = Now();
    item.EnumChildren(children);
    const double enumerate = Now() - t;
    const INT_PTR count = children.GetSize();
    auto child = [&](INT_PTR i) { return static_cast<CEasyPidl*>(children[i]); };
    auto perChild = [&](double ms) { return count ? 1000.0 * ms / static_cast<double>(count) : 0.0; };

    t = Now();
    for (INT_PTR i = 0; i < count; ++i) delete new CEasyPidl(child(i)->GetList());
    const double copy = Now() - t;
    CShellItemText text;
    double described[2];
    for (BOOL html : {FALSE, TRUE}) {
        t = Now();
        for (INT_PTR i = 0; i < count; ++i) text.Build(*child(i), html);
        described[html] = Now() - t;
    }
    t = Now();
    for (INT_PTR i = 0; i < count; ++i) DestroyIcon(child(i)->GetShellIcon());
    const double icon = Now() - t;

    printf("folder of %d files, per child\n", files);
    printf("  enumeration:          %8.0f us (%.0f ms in all)\n", perChild(enumerate), enumerate);
    printf("  copy of the item:     %8.0f us\n", perChild(copy));
    printf("  row text:             %8.0f us\n", perChild(described[0]));
    printf("  tooltip text:         %8.0f us\n", perChild(described[1]));
    printf("  shell icon:           %8.0f us\n", perChild(icon));
    for (INT_PTR i = 0; i < count; ++i) delete child(i);
    RemoveFolder(folder, files);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: ShellBrowserBench <skin file> [files]\n");
        return 2;
    }
    const int files = argc > 2 ? atoi(argv[2]) : 10000;
    OleInitialize(nullptr);
    if (strcmp(argv[1], "parts") == 0) return MeasureParts(files);
    const std::string folder = MakeFolder(files);

    CLixShell browser(100, 100, folder.c_str(), FALSE, argv[1], "", 0);
    browser.SetKeepPosition(TRUE);
    browser.SetBrowseInPlace(TRUE);
    g_watch.browser = &browser;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, &OnTick);
    g_watch.start = Now();
    g_watch.cpuStart = ProcessorTime();
    browser.DoModal();
    KillTimer(nullptr, timer);

    const double wall = g_watch.fullList > 0 ? g_watch.fullList : Now() - g_watch.start;
    const double cpu = (g_watch.cpuEnd > 0 ? g_watch.cpuEnd : ProcessorTime()) - g_watch.cpuStart;
    printf("folder of %d files\n", files);
    printf("  window drawn:    %8.0f ms\n", g_watch.shown);
    printf("  first drawn row: %8.0f ms\n", g_watch.firstRow);
    printf("  full list:       %8.0f ms\n", g_watch.fullList);
    if (g_watch.fullList - g_watch.firstRow > 1000)
        printf("  rows a second after the first: %.0f\n", 1000.0 * files / (g_watch.fullList - g_watch.firstRow));
    printf("  host processor during the load: %.0f ms of %.0f ms (%.0f%% of one core)\n", cpu, wall,
           wall > 0 ? 100.0 * cpu / wall : 0.0);
    RemoveFolder(folder, files);
    OleUninitialize();
    return g_watch.fullList > 0 ? 0 : 1;
}
