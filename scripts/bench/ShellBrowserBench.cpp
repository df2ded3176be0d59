// Shell browser benchmark, run by scripts/bench-shell-browser.sh under Wine.
//
//   ShellBrowserBench <skin file> [files...]   for each count (199, 2000 and 10000 by default),
//       opens the browser on a new folder of that many files and compares its loading with a
//       plain listing of the same folder by the shell in the same process (bind, EnumObjects,
//       GetDisplayNameOf for each child): the first screenful of rows against the time the
//       shell takes to list the first 50 children, the full list against the time it takes to
//       list them all, and the longest the user-interface thread took to answer meanwhile (a
//       second thread asks it every 2 ms). KAVRI_BENCH_SHELL_LIMIT (seconds, 600 by default)
//       ends a case that has not reached its full list by then. Then, in a browser on a folder
//       that holds a folder of the largest count, opens that folder in place and goes back up,
//       and prints the longest the user-interface thread took to answer while each was loaded.
//   ShellBrowserBench parts [files]             where a row's time goes, without the window:
//       the enumeration, the copy of a child, its two descriptions and its shell icon, per child
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <atomic>
#include <string>
#include <vector>
#include "BenchClock.h"
#include "CPtrArray.h"
#include "EasyPidl.h"
#include "LayerSurface.h"
#include "LixShell.h"
#include "ShellItemText.h"

namespace {

// The shell's listing: the first 50 children, and all of them.
const int kFirstChildren = 50;

// A new folder of that many empty files, in `inside` (the temporary folder when empty).
std::string MakeFolder(int files, const std::string& inside = "")
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    char name[64];
    sprintf(name, "kavri-bench-%lu-%d", GetCurrentProcessId(), files);
    std::string folder = (inside.empty() ? std::string(temp) : inside + "\\") + name;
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

struct Listing
{
    double first = 0;  // ms to the first 50 children (or all when fewer)
    double all = 0;
};

// The shell listing the folder as any program would: bind it, enumerate, ask each child's name.
Listing ListWithShell(const std::string& folder)
{
    Listing listing;
    IShellFolder* desktop = nullptr;
    SHGetDesktopFolder(&desktop);
    std::wstring wide(folder.begin(), folder.end());
    LPITEMIDLIST list = nullptr;
    desktop->ParseDisplayName(nullptr, nullptr, &wide[0], nullptr, &list, nullptr);
    const double start = Now();
    IShellFolder* shellFolder = nullptr;
    IEnumIDList* children = nullptr;
    if (list && SUCCEEDED(desktop->BindToObject(list, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&shellFolder))) &&
        shellFolder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &children) == S_OK) {
        LPITEMIDLIST child = nullptr;
        int count = 0;
        while (children->Next(1, &child, nullptr) == S_OK) {
            STRRET name;
            char text[MAX_PATH];
            if (SUCCEEDED(shellFolder->GetDisplayNameOf(child, SHGDN_NORMAL, &name)))
                StrRetToBufA(&name, child, text, MAX_PATH);
            CoTaskMemFree(child);
            if (++count == kFirstChildren) listing.first = Now() - start;
        }
        listing.all = Now() - start;
        if (count < kFirstChildren) listing.first = listing.all;
    }
    if (children) children->Release();
    if (shellFolder) shellFolder->Release();
    CoTaskMemFree(list);
    desktop->Release();
    return listing;
}

// The faster of two listings, figure by figure: the reference is never made slow by chance.
Listing Faster(const Listing& a, const Listing& b)
{
    return Listing{std::min(a.first, b.first), std::min(a.all, b.all)};
}

// How long the user-interface thread takes to answer, asked from a second thread.
class AnswerWatch
{
public:
    AnswerWatch()
    {
        m_window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        m_thread = CreateThread(nullptr, 0, &AnswerWatch::Run, this, 0, nullptr);
    }
    ~AnswerWatch()
    {
        m_stop = true;
        // The thread may wait for an answer: let the messages in until it is gone.
        while (MsgWaitForMultipleObjects(1, &m_thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        }
        CloseHandle(m_thread);
        DestroyWindow(m_window);
    }
    // Starts a new measure; the longest answer since, the one still awaited included.
    void Reset() { m_longest = 0; }
    double Longest() const
    {
        const double asked = m_asked;
        return std::max<double>(m_longest, asked >= 0 ? Now() - asked : 0.0);
    }

private:
    static DWORD WINAPI Run(LPVOID self)
    {
        auto* watch = static_cast<AnswerWatch*>(self);
        while (!watch->m_stop) {
            const double asked = Now();
            watch->m_asked = asked;
            DWORD_PTR answer = 0;
            SendMessageTimeoutA(watch->m_window, WM_NULL, 0, 0, SMTO_NORMAL, 600000, &answer);
            const double took = Now() - asked;
            watch->m_asked = -1;
            if (took > watch->m_longest) watch->m_longest = took;
            Sleep(2);
        }
        return 0;
    }

    HWND m_window = nullptr;
    HANDLE m_thread = nullptr;
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_longest{0};
    std::atomic<double> m_asked{-1};  // when the question awaiting its answer was asked
};

// A walk in place after the loading: into a folder, then back up to the parent.
enum class Walk { kNone, kInto, kBack, kEnded };

// What one run of the browser reached, in ms from the opening of its window.
struct Run
{
    CLixShell* browser = nullptr;
    int screenful = 0;  // rows of a full container, or every row of a smaller folder
    double opened = 0;
    double limit = 0;
    double lastPush = -1;
    double shown = -1;
    double firstScreen = -1;
    double fullList = -1;
    double longestOpening = -1;       // from the opening until the window was shown
    double longestWhileLoading = -1;  // from then until the full list (or the limit)
    BOOL pushWatched = FALSE;
    AnswerWatch* answers = nullptr;
    // The walk: the folder it opens, when the browser got there and back, and the longest answer
    // of the UI thread meanwhile.
    Walk walk = Walk::kNone;
    std::string into;
    std::string start;
    double walked = 0;
    double intoLoaded = -1, backLoaded = -1;
    double longestInto = -1, longestBack = -1;
};
Run g_run;

BOOL Drawn(CLayerSurface* surface)
{
    return surface && surface->IsRendered() && !surface->IsShowing() && !surface->HasDirtyRegion() &&
           !surface->HasContainerRequest();
}

// A picture pushed to the screen; its time is the time of what it shows.
BOOL NotePush(HWND window, HDC screen, POINT* position, SIZE* size, HDC source, POINT* sourcePoint, COLORREF key,
              BLENDFUNCTION* blend, DWORD flags)
{
    g_run.lastPush = Now() - g_run.opened;
    return UpdateLayeredWindow(window, screen, position, size, source, sourcePoint, key, blend, flags);
}

// The row that shows the folder at the path; -1 when none does.
int RowOf(CLixShell* browser, const std::string& path)
{
    for (int row = 0; row < browser->GetRowCount(); ++row)
        if (lstrcmpiA(browser->GetRowItem(row).GetPath(), path.c_str()) == 0) return row;
    return -1;
}

// The walk's next move once the browser shows a folder whole: open the folder, go back up, end.
void StepWalk(Run& run, CLixShell* browser)
{
    const std::string shown(static_cast<const char*>(browser->GetCurrentFolder().GetPath()));
    const double now = Now() - run.opened;
    switch (run.walk) {
    case Walk::kNone:
    case Walk::kEnded: return;
    case Walk::kInto:
        if (run.intoLoaded < 0 && lstrcmpiA(shown.c_str(), run.start.c_str()) == 0) {
            const int row = RowOf(browser, run.into);
            if (row < 0) break;
            run.answers->Reset();
            run.walked = now;
            run.intoLoaded = 0;
            browser->PostMessage(WMU_SHELL_ROW_OPEN + 2 * row, 0, 0);
        } else if (run.intoLoaded == 0 && lstrcmpiA(shown.c_str(), run.into.c_str()) == 0) {
            run.intoLoaded = now - run.walked;
            run.longestInto = run.answers->Longest();
            run.answers->Reset();
            run.walked = now;
            run.walk = Walk::kBack;
            browser->PostMessage(WMU_SHELL_PARENT, 0, 0);
        }
        return;
    case Walk::kBack:
        if (lstrcmpiA(shown.c_str(), run.start.c_str()) != 0) return;
        run.backLoaded = now - run.walked;
        run.longestBack = run.answers->Longest();
        run.walk = Walk::kEnded;
        break;
    }
    browser->PostMessage(WM_COMMAND, IDCANCEL, 0);
}

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    Run& run = g_run;
    CLixShell* browser = run.browser;
    if (!browser->GetSafeHwnd()) return;
    CLayerSurface* surface = browser->GetSurface();
    if (!surface) return;
    if (!run.pushWatched) {
        surface->SetPushFunction(&NotePush);
        run.pushWatched = TRUE;
    }
    const BOOL drawn = Drawn(surface);
    if (run.shown < 0 && drawn) {
        run.shown = run.lastPush >= 0 ? run.lastPush : Now() - run.opened;
        run.longestOpening = run.answers->Longest();
        run.answers->Reset();
    }
    if (run.firstScreen < 0 && drawn && browser->GetRowCount() >= run.screenful) run.firstScreen = run.lastPush;
    const BOOL loaded = drawn && browser->GetLoadingState() == CShellLoader::LOAD_DONE;
    const BOOL done = run.fullList < 0 && loaded;
    if (done) run.fullList = run.lastPush;
    if (Now() - run.opened > run.limit) {
        browser->PostMessage(WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (done) {
        if (run.shown >= 0) run.longestWhileLoading = run.answers->Longest();
        if (run.walk == Walk::kNone) browser->PostMessage(WM_COMMAND, IDCANCEL, 0);
        else StepWalk(run, browser);
    } else if (loaded && run.walk != Walk::kNone) {
        StepWalk(run, browser);
    }
}

// The rows the container shows at once: a partly shown last one counts.
int ScreenfulOfRows(const char* skin)
{
    const int height = GetPrivateProfileIntA("OrlimbSkin", "ContainerHeight", 390, skin);
    const int step = GetPrivateProfileIntA("OrlimbSkin", "ElementHeight", 48, skin) +
                     GetPrivateProfileIntA("OrlimbSkin", "ElementSpacing", 0, skin);
    return step > 0 ? (height + step - 1) / step : 1;
}

struct Case
{
    int files = 0;
    Listing shell;
    Run run;
};

// Opens the browser on the folder and runs it until the run ends it.
Run Browse(const char* skin, const std::string& folder, Run run)
{
    CLixShell browser(100, 100, folder.c_str(), FALSE, skin, "", 0);
    browser.SetKeepPosition(TRUE);
    browser.SetBrowseInPlace(TRUE);
    AnswerWatch answers;
    g_run = run;
    g_run.browser = &browser;
    g_run.answers = &answers;
    const UINT_PTR timer = SetTimer(nullptr, 0, 5, &OnTick);
    g_run.opened = Now();
    browser.DoModal();
    KillTimer(nullptr, timer);
    run = g_run;
    run.browser = nullptr;
    run.answers = nullptr;
    return run;
}

Case Measure(const char* skin, int files, double limitMs)
{
    Case result;
    result.files = files;
    const std::string folder = MakeFolder(files);
    ListWithShell(folder);  // the folder is read once before anything is measured
    const Listing before = ListWithShell(folder);

    Run run;
    run.screenful = std::min(files, ScreenfulOfRows(skin));
    run.limit = limitMs;
    result.run = Browse(skin, folder, run);

    result.shell = Faster(before, ListWithShell(folder));
    RemoveFolder(folder, files);
    return result;
}

// Into a folder of that many files, opened in place from the folder that holds it, and back.
Run MeasureWalk(const char* skin, int files, double limitMs)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    char name[64];
    sprintf(name, "kavri-bench-%lu-walk", GetCurrentProcessId());
    const std::string start = std::string(temp) + name;
    CreateDirectoryA(start.c_str(), nullptr);
    const std::string into = MakeFolder(files, start);
    ListWithShell(into);  // read once, as the cases above

    Run run;
    run.screenful = 1;
    run.limit = limitMs;
    run.walk = Walk::kInto;
    run.start = start;
    run.into = into;
    run = Browse(skin, start, run);

    RemoveFolder(into, files);
    RemoveDirectoryA(start.c_str());
    return run;
}

void PrintWalk(int files, const Run& run)
{
    printf("\nin place: into a folder of %d files and back up\n", files);
    if (run.walk != Walk::kEnded) {
        printf("  not ended within the limit\n");
        return;
    }
    printf("  into: loaded after %.0f ms, longest answer of the UI thread %.1f ms\n", run.intoLoaded,
           run.longestInto);
    printf("  back: loaded after %.0f ms, longest answer of the UI thread %.1f ms\n", run.backLoaded,
           run.longestBack);
}

void PrintFigure(const char* what, double ms, double since, double reference)
{
    if (ms < 0) {
        printf("  %-34s not reached\n", what);
        return;
    }
    printf("  %-34s %8.0f ms", what, ms);
    if (since >= 0) printf(" (%.0f ms after the window was shown, %.2fx the shell's listing)", ms - since,
                           reference > 0 ? (ms - since) / reference : 0.0);
    printf("\n");
}

void Print(const Case& c)
{
    const Run& run = c.run;
    printf("folder of %d files\n", c.files);
    printf("  shell listing: first %d children %.1f ms, all %.1f ms\n", kFirstChildren, c.shell.first, c.shell.all);
    PrintFigure("window shown:", run.shown, -1, 0);
    PrintFigure("first screenful of rows drawn:", run.firstScreen, run.shown, c.shell.first);
    PrintFigure("full list drawn:", run.fullList, run.shown, c.shell.all);
    printf("  longest answer of the UI thread: %.1f ms while opening, %.1f ms while loading\n", run.longestOpening,
           run.longestWhileLoading);
}

// One line per folder: the figures of the ratio targets.
void PrintTable(const std::vector<Case>& cases)
{
    printf("\n%8s %12s %12s %10s %12s %12s %10s %10s %10s\n", "files", "first 50", "1st screen", "ratio", "all",
           "full list", "ratio", "opening", "loading");
    for (const Case& c : cases) {
        const Run& r = c.run;
        auto since = [&](double ms) { return ms >= 0 && r.shown >= 0 ? ms - r.shown : -1.0; };
        const double first = since(r.firstScreen), full = since(r.fullList);
        printf("%8d %9.1f ms", c.files, c.shell.first);
        if (first >= 0) printf(" %9.0f ms %9.2fx", first, first / c.shell.first);
        else printf(" %12s %10s", "-", "-");
        printf(" %9.1f ms", c.shell.all);
        if (full >= 0) printf(" %9.0f ms %9.2fx", full, full / c.shell.all);
        else printf(" %12s %10s", "-", "-");
        printf(" %7.1f ms %7.1f ms\n", r.longestOpening, r.longestWhileLoading);
    }
    printf("(first screenful and full list counted from the window shown; ratios against the shell's listing of "
           "its first 50 and of all its children; opening, loading: the UI thread's longest answer)\n");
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
        fprintf(stderr, "usage: ShellBrowserBench <skin file> [files...]\n");
        return 2;
    }
    OleInitialize(nullptr);
    // The host has windows of its own before any browser opens: the first window of a process
    // starts Wine's display driver, which no browser of a running host waits for.
    DestroyWindow(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
    if (strcmp(argv[1], "parts") == 0) return MeasureParts(argc > 2 ? atoi(argv[2]) : 10000);
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i) counts.push_back(atoi(argv[i]));
    if (counts.empty()) counts = {199, 2000, 10000};
    const char* limit = getenv("KAVRI_BENCH_SHELL_LIMIT");
    const double limitMs = 1000.0 * (limit ? atof(limit) : 600.0);

    std::vector<Case> cases;
    for (int files : counts) {
        cases.push_back(Measure(argv[1], files, limitMs));
        Print(cases.back());
        fflush(stdout);
    }
    PrintTable(cases);
    const int largest = *std::max_element(counts.begin(), counts.end());
    const Run walk = MeasureWalk(argv[1], largest, limitMs);
    PrintWalk(largest, walk);
    OleUninitialize();
    for (const Case& c : cases)
        if (c.run.fullList < 0) return 1;
    return walk.walk == Walk::kEnded ? 0 : 1;
}
