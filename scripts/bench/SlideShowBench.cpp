// Benchmark of the slide show's collection, on a slide show made as the host makes one: a tree of
// 5,000 pictures in 200 folders is collected
//   in one go, as one call (what the user-interface thread would be held for without steps);
//   by the widget, in steps: the whole time, and the longest the user-interface thread took to
//   answer one message meanwhile (the drop of the source included).
// Usage: SlideShowBench.exe <shipped App folder>
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include "BenchClock.h"
#include "BenchFolders.h"
#include "EasyPidl.h"
#include "FileTree.h"
#include "LixApp.h"
#include "LumbrekObject.h"
#include "PictureCollector.h"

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
        std::vector<CEasyPidl*> pictures = collector.TakePictures();
        found = pictures.size();
        for (CEasyPidl* picture : pictures) delete picture;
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
        longestMessage = std::max({ longestMessage, first,
                                    PumpMeasuringAnswers([&] { return !show->IsCollecting(); }, 120000) });
        slowestRun = std::max(slowestRun, Now() - start);
    }
    printf("the widget collecting them in steps: slowest of 3 runs %.0f ms; longest message on the UI thread "
           "meanwhile %.1f ms; %u pictures\n",
           slowestRun, longestMessage, static_cast<unsigned>(show->GetPictures().size()));

    DestroyLix(lix);
    DestroyWindow(host);
    DeleteTree(tree);
    DeleteTree(app);
    return 0;
}
