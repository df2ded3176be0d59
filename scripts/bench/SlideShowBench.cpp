// Benchmark of the slide show, on a slide show made as the host makes one:
// - a tree of 5,000 pictures in 200 folders is collected
//     in one go, as one call (what the user-interface thread would be held for without steps);
//     by the widget, in steps: the whole time, and the longest the user-interface thread took
//     to answer one message meanwhile (the drop of the source included);
// - 40 photographs of 3000 x 2000 are shown in turn: the longest message meanwhile, against one
//   photograph decoded at full size and drawn on the calling thread (what each turn cost before
//   slides were decoded on a worker at the size shown);
// - the show's memory and threads over KAVRI_BENCH_SLIDES slides (10,000) of 200 pictures, at
//   slides 100, 1,000, every 5,000 and the last.
// Usage: SlideShowBench.exe <shipped App folder>
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include "BenchClock.h"
#include "BenchFolders.h"
#include "EasyPidl.h"
#include "FileTree.h"
#include "LayerImage.h"
#include "LayerStatic.h"
#include <psapi.h>
#include <tlhelp32.h>
#include <cstdlib>
#include "LixApp.h"
#include "LumbrekObject.h"
#include "PictureCollector.h"
#include "WideText.h"

extern "C" LIXHANDLE CreateLix(HWND host, const CString* id);
extern "C" void DestroyLix(LIXHANDLE lix);

namespace {

const int kTopFolders = 20, kSubFolders = 9, kPicturesPerFolder = 25;  // 20 + 180 folders

void WritePictures(const CString& folder)
{
    CreateDirectoryA(folder, nullptr);
    for (int n = 0; n < kPicturesPerFolder; ++n) {
        CString path;
        path.Format("%s\\Picture %02d.jpg", static_cast<const char*>(folder), n);
        HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, "\xFF\xD8\xFF\xD9", 4, &written, nullptr);
        CloseHandle(file);
    }
}

// A photograph-like JPEG (smooth colours and fine detail, so that it neither compresses to nothing
// nor decodes faster than a real one) copied to `count` files of the folder.
void WritePhotographs(const CString& folder, int count, int width, int height)
{
    CreateDirectoryA(folder, nullptr);
    Gdiplus::Bitmap picture(width, height, PixelFormat24bppRGB);
    Gdiplus::BitmapData data;
    Gdiplus::Rect all(0, 0, width, height);
    picture.LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat24bppRGB, &data);
    for (int y = 0; y < height; ++y) {
        BYTE* row = static_cast<BYTE*>(data.Scan0) + y * data.Stride;
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<BYTE>(x * 255 / width);
            row[3 * x + 1] = static_cast<BYTE>(y * 255 / height);
            row[3 * x + 2] = static_cast<BYTE>((x * 7 + y * 13) % 97 + (x ^ y) % 31);
        }
    }
    picture.UnlockBits(&data);
    CLSID jpeg = {};
    UINT encoders = 0, bytes = 0;
    Gdiplus::GetImageEncodersSize(&encoders, &bytes);
    std::vector<BYTE> table(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(table.data());
    Gdiplus::GetImageEncoders(encoders, bytes, codecs);
    for (UINT i = 0; i < encoders; ++i)
        if (wcscmp(codecs[i].MimeType, L"image/jpeg") == 0) jpeg = codecs[i].Clsid;
    const CString first = folder + "\\Photo 0000.jpg";
    CWideText wideFirst(first);
    picture.Save(wideFirst.Get(), &jpeg, nullptr);
    for (int n = 1; n < count; ++n) {
        CString path;
        path.Format("%s\\Photo %04d.jpg", static_cast<const char*>(folder), n);
        CopyFileA(first, path, FALSE);
    }
}

// What the process holds. Its private usage reads 0 under Wine: the committed memory and the
// working set (the resident memory of the Wine process) are read instead, with the threads, which
// would grow if decoding workers were left behind.
struct MemoryReading
{
    double committedMb, workingSetMb;
    int threads;
};

MemoryReading ReadMemory()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    int threads = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 thread = {};
    thread.dwSize = sizeof(thread);
    for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread))
        threads += thread.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return { counters.PagefileUsage / 1048576.0, counters.WorkingSetSize / 1048576.0, threads };
}

// One line per reading, written at once: a run cut short still shows how far it went.
MemoryReading PrintMemory(const char* when, int slides)
{
    const MemoryReading reading = ReadMemory();
    printf("  %s %d: committed %.1f MB, working set %.1f MB, %d threads\n", when, slides, reading.committedMb,
           reading.workingSetMb, reading.threads);
    fflush(stdout);
    return reading;
}

// One turn of the show: the click's message and every message until the slide is drawn.
// Handles the thread's messages until the source given has come, been collected and its slide shown.
void PumpUntilSettled(CLumbrekObject* show)
{
    PumpMeasuringAnswers([&] { return !show->IsResolving() && !show->IsCollecting() && !show->IsDecoding(); }, 120000);
}

double NextSlide(CLumbrekObject* show)
{
    const double start = Now();
    show->SendMessage(WM_COMMAND, IDM_SLIDE_NEXT, 0);
    const double click = Now() - start;
    return std::max(click, PumpMeasuringAnswers([&] { return !show->IsDecoding(); }, 60000));
}

void BenchShowing(CLumbrekObject* show)
{
    const CString photographs = BenchTempFolder("slideshow", "photographs");
    WritePhotographs(photographs, 40, 3000, 2000);
    show->SetSource(CEasyPidl(photographs, FALSE).ToText());
    PumpUntilSettled(show);
    double longest = 0;
    for (int turn = 0; turn < 40; ++turn) longest = std::max(longest, NextSlide(show));

    // What a turn held the thread for before: the photograph decoded whole and drawn into the face.
    const CLayerElement* face = show->GetPictureLayer()->GetElement();
    double wholeDecode = 0;
    for (int round = 0; round < 3; ++round) {
        CLayerImage picture(face->GetWidth(), face->GetHeight(), TRUE);
        CString path;
        path.Format("%s\\Photo %04d.jpg", static_cast<const char*>(photographs), round);
        const double start = Now();
        picture.SetImage(path, 0, 0, 0, 0);
        picture.Render();
        wholeDecode = std::max(wholeDecode, Now() - start);
    }
    printf("showing 40 photographs of 3000 x 2000 in a %d x %d face: longest message on the UI thread %.1f ms; "
           "one decoded whole and drawn on the calling thread %.1f ms (ratio %.2f)\n",
           face->GetWidth(), face->GetHeight(), longest, wholeDecode, longest / wholeDecode);
    DeleteTree(photographs);
}

void BenchMemory(CLumbrekObject* show)
{
    const char* asked = getenv("KAVRI_BENCH_SLIDES");
    const int slides = asked ? atoi(asked) : 10000;
    const CString pictures = BenchTempFolder("slideshow", "memory");
    WritePhotographs(pictures, 200, 800, 600);
    show->SetSource(CEasyPidl(pictures, FALSE).ToText());
    PumpUntilSettled(show);
    printf("memory over %d slides of 200 pictures of 800 x 600:\n", slides);
    PrintMemory("slide", 0);
    MemoryReading settled = {}, last = {};
    double longest = 0;
    for (int slide = 1; slide <= slides; ++slide) {
        longest = std::max(longest, NextSlide(show));
        if (slide == 100 || slide == 1000 || slide % 5000 == 0 || slide == slides) {
            last = PrintMemory("slide", slide);
            if (slide == 100) settled = last;
        }
    }
    printf("slides kept %u (%.1f MB); from slide 100 to the last: committed %+.1f MB, working set %+.1f MB, "
           "threads %+d; longest message %.1f ms\n",
           static_cast<unsigned>(show->GetSlideCache().GetCount()), show->GetSlideCache().GetBytes() / (1024.0 * 1024.0),
           last.committedMb - settled.committedMb, last.workingSetMb - settled.workingSetMb, last.threads - settled.threads,
           longest);
    fflush(stdout);
    DeleteTree(pictures);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    OleInitialize(nullptr);
    const CString app = BenchAppFolder("slideshow", argv[1], { "PlugLix\\Lumbrek" });
    const CString tree = BenchTempFolder("slideshow", "tree");
    for (int top = 0; top < kTopFolders; ++top) {
        CString folder;
        folder.Format("%s\\Album %02d", static_cast<const char*>(tree), top);
        WritePictures(folder);
        for (int sub = 0; sub < kSubFolders; ++sub) {
            CString inner;
            inner.Format("%s\\Day %d", static_cast<const char*>(folder), sub);
            WritePictures(inner);
        }
    }
    const CEasyPidl source(tree, FALSE);

    double slowestWhole = 0;
    size_t found = 0;
    for (int round = 0; round < 3; ++round) {
        CPictureCollector collector;
        const double start = Now();
        collector.Start(source);
        while (collector.Step(INFINITE)) {
        }
        slowestWhole = std::max(slowestWhole, Now() - start);
        std::vector<CSlidePicture*> pictures = collector.TakePictures();
        found = pictures.size();
        for (CSlidePicture* picture : pictures) delete picture;
    }
    printf("collecting %u pictures in %d folders in one go: slowest of 3 runs %.0f ms (all on the calling thread)\n",
           static_cast<unsigned>(found), kTopFolders * (kSubFolders + 1), slowestWhole);

    HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    const CString id;
    LIXHANDLE lix = CreateLix(host, &id);
    auto* show = static_cast<CLumbrekObject*>(CLixObject::FromHandle(lix));
    PumpMeasuringAnswers([] { return false; }, 500);
    double slowestRun = 0, longestMessage = 0;
    for (int round = 0; round < 3; ++round) {
        const double start = Now();
        show->SetSource(source.ToText());
        const double first = Now() - start;
        const double collecting =
            PumpMeasuringAnswers([&] { return !show->IsResolving() && !show->IsCollecting(); }, 120000);
        longestMessage = std::max({ longestMessage, first, collecting });
        slowestRun = std::max(slowestRun, Now() - start);
    }
    printf("the widget collecting them in steps: slowest of 3 runs %.0f ms; longest message on the UI thread "
           "meanwhile %.1f ms; %u pictures\n",
           slowestRun, longestMessage, static_cast<unsigned>(show->GetPictures().size()));
    BenchShowing(show);
    BenchMemory(show);

    DestroyLix(lix);
    DestroyWindow(host);
    DeleteTree(tree);
    DeleteTree(app);
    return 0;
}
