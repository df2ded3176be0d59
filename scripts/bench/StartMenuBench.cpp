// Benchmark of the start menu's Programs mirror, on a start menu made as the host makes one:
//   the time of one run over a Programs tree of 2,000 shortcuts, and the longest the user-interface
//   thread took to answer a message meanwhile;
//   a burst of 50 shortcut writes: how many rebuilds followed, and how long after the last write.
// Usage: StartMenuBench.exe <shipped App folder>
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include "BenchClock.h"
#include "BenchFolders.h"
#include "FileTree.h"
#include "LixApp.h"
#include "OstavoObject.h"

extern "C" LIXHANDLE CreateLix(HWND host, const CString* id);
extern "C" void DestroyLix(LIXHANDLE lix);

namespace {

void WriteShortcut(const CString& path)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, "[InternetShortcut]\r\nURL=about:blank\r\n", 36, &written, nullptr);
    CloseHandle(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    OleInitialize(nullptr);
    const CString app = BenchAppFolder("startmenu", argv[1], { "PlugLix\\Ostavo", "Orlimb" });
    const CString user = BenchTempFolder("startmenu", "user"), common = BenchTempFolder("startmenu", "common");
    for (int folder = 0; folder < 40; ++folder) {
        CString sub;
        sub.Format("%s\\Program %02d", static_cast<const char*>(folder % 2 ? common : user), folder);
        CreateDirectoryA(sub, nullptr);
        for (int file = 0; file < 50; ++file) {
            CString path;
            path.Format("%s\\Shortcut %02d.url", static_cast<const char*>(sub), file);
            WriteShortcut(path);
        }
    }
    COstavoObject::SetProgramsFolders(user, common);
    HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    const CString id;
    LIXHANDLE lix = CreateLix(host, &id);
    auto* menu = static_cast<COstavoObject*>(CLixObject::FromHandle(lix));
    CProgramsMirror& mirror = menu->GetMirror();
    PumpMeasuringAnswers([&] { return !mirror.IsRunning() && mirror.GetRunsDone() >= 1; }, 120000);

    // Each rebuild is timed from its start to the moment the user-interface thread sees it done.
    double slowestRun = 0, longestMessage = 0;
    for (int round = 0; round < 3; ++round) {
        const int before = mirror.GetRunsDone();
        const double start = Now();
        menu->StartMirror();
        longestMessage = std::max(longestMessage, PumpMeasuringAnswers([&] { return !mirror.IsRunning(); }, 120000));
        slowestRun = std::max(slowestRun, Now() - start);
        if (mirror.GetRunsDone() != before + 1) printf("run %d: %d runs\n", round, mirror.GetRunsDone() - before);
    }
    printf("mirror of 2000 shortcuts: slowest of 3 runs %.0f ms; longest message on the UI thread meanwhile %.1f ms\n",
           slowestRun, longestMessage);

    const int before = mirror.GetRunsDone();
    double lastWrite = 0;
    for (int file = 0; file < 50; ++file) {
        CString path;
        path.Format("%s\\Burst %02d.url", static_cast<const char*>(user), file);
        WriteShortcut(path);
        lastWrite = Now();
        PumpMeasuringAnswers([] { return false; }, 10);
    }
    PumpMeasuringAnswers([&] { return mirror.IsRunning() || mirror.GetRunsDone() > before; }, 30000);
    const double startedAfter = (Now() - lastWrite) / 1000;
    // Anything more that the burst brought comes within a few seconds of the rebuild.
    PumpMeasuringAnswers([&] { return !mirror.IsRunning(); }, 120000);
    PumpMeasuringAnswers([] { return false; }, 4000);
    printf("burst of 50 writes: %d rebuild(s), the first started %.2f s after the last write\n",
           mirror.GetRunsDone() - before, startedAfter);

    DestroyLix(lix);
    DestroyWindow(host);
    DeleteTree(user);
    DeleteTree(common);
    DeleteTree(app);
    return 0;
}
