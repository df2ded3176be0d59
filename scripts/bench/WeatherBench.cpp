// Benchmark of the weather widget against hostile feeds, on a widget made as the host makes one,
// fed by the test provider (tests/Sarvod/weather-server.py) on loopback:
//   a feed of 1,000 days: the time until all its rows are made, and the longest the
//   user-interface thread took to answer one message meanwhile (the refresh command included),
//   then the same while its list is scrolled to the end a page at a time;
//   an answer inflating to 200 MB: the same, until the download has been handled, and the
//   largest file the download left in the application folder and in the user's profile.
// Usage: WeatherBench.exe <shipped App folder> <server address:port>
#include "SarvodObject.h"  // first: the network probe needs winsock2.h before windows.h
#include <windows.h>
#include <shlobj.h>
#include <algorithm>
#include <cstdio>
#include "Base64.h"
#include "BenchClock.h"
#include "BenchFolders.h"
#include "LayerSurface.h"
#include "LixApp.h"

extern "C" LIXHANDLE CreateLix(HWND host, const CString* id);
extern "C" void DestroyLix(LIXHANDLE lix);

namespace {

const char kId[] = "20261213090000";
// A time-out long enough for any case, and no refresh of its own.
const WeatherTimings kTimings = { 600000, 600000 };

LIXHANDLE NewWidget(HWND host, const CString& app, const CString& url)
{
    CString text = CString("A\r\n") + kId + "\r\nSarvod\r\nTNNNN00000000000000\r\nDefault\r\n100\r\n100\r\n250\r\n285\r\n" +
                   "Weather\r\n" + url + "\r\n0\r\nFRXX0076\r\nCONVERTF_TO_C\r\n";
    CString encoded = Base64Encode(static_cast<const char*>(text), text.GetLength());
    HANDLE file = CreateFileA(app + "\\Lix\\" + kId + ".Sarvod", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, static_cast<const char*>(encoded), encoded.GetLength(), &written, nullptr);
    CloseHandle(file);
    const CString id = kId;
    return CreateLix(host, &id);
}

// The largest file under a folder tree, in bytes.
ULONGLONG LargestFile(const CString& folder)
{
    ULONGLONG largest = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(folder + "\\*", &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do {
        const CString name = found.cFileName;
        if (name == "." || name == ".." || (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            largest = std::max(largest, LargestFile(folder + "\\" + name));
        else
            largest = std::max(largest, (static_cast<ULONGLONG>(found.nFileSizeHigh) << 32) | found.nFileSizeLow);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return largest;
}

// Refreshes the widget and pumps until the case is over; prints the time and the longest answer.
template <class Done>
void Measure(const char* what, CSarvodObject* widget, Done done)
{
    const double start = Now();
    widget->SendMessage(WM_COMMAND, IDM_WEATHER_REFRESH, 0);
    const double first = Now() - start;
    const double longest = std::max(first, PumpMeasuringAnswers(done, 600000));
    printf("%s: %.0f ms; longest message on the UI thread meanwhile %.1f ms\n", what, Now() - start, longest);
}

// Scrolls the list to its end a page at a time, as a drag of the scroll bar would, each page
// drawn and its rows dressed before the next; prints the time and the longest answer.
void MeasureScrolling(CSarvodObject* widget)
{
    CLayerSurface* surface = widget->GetSurface();
    Gdiplus::Rect container;
    surface->GetContainerRect(&container);
    SIZE content = {};
    surface->GetContentSize(&content);
    const int pages = (content.cy + container.Height - 1) / container.Height;
    const double start = Now();
    double longest = 0;
    for (int page = 1; page <= pages; ++page) {
        surface->ScrollToPercentY(100.0f * page / pages);
        longest = std::max(longest, PumpMeasuringAnswers([surface, widget] {
            return !surface->IsRefreshTimerOn() && !widget->IsMakingRows();
        }, 10000));
    }
    printf("scrolling its %d pages to the end: %.0f ms; longest message on the UI thread meanwhile %.1f ms\n", pages,
           Now() - start, longest);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    OleInitialize(nullptr);
    const CString app = BenchAppFolder("weather", argv[1], { "PlugLix\\Sarvod" });
    const CString server = CString("http://") + argv[2];
    CSarvodObject::SetTimings(&kTimings);
    HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);

    LIXHANDLE lix = NewWidget(host, app, server + "/feed/days.xml");
    auto* widget = static_cast<CSarvodObject*>(CLixObject::FromHandle(lix));
    PumpMeasuringAnswers([] { return false; }, 500);
    CLayerSurface* surface = widget->GetSurface();
    Measure("a feed of 1,000 days, until its 1,002 rows are made", widget,
            [surface] { return surface->GetScrollingCount() >= 1002; });
    MeasureScrolling(widget);
    DestroyLix(lix);

    lix = NewWidget(host, app, server + "/feed/bomb.xml");
    widget = static_cast<CSarvodObject*>(CLixObject::FromHandle(lix));
    PumpMeasuringAnswers([] { return false; }, 500);
    Measure("an answer inflating to 200 MB, until it is handled", widget, [widget] {
        return widget->GetDownloadState() == kFeedIdle;
    });
    char profile[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_PROFILE, nullptr, 0, profile);
    printf("largest file left: %.1f MB in the application folder, %.1f MB in the user's profile\n",
           LargestFile(app) / 1048576.0, LargestFile(profile) / 1048576.0);
    DestroyLix(lix);

    DestroyWindow(host);
    DeleteTree(app);
    return 0;
}
