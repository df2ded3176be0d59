// Benchmark of a box's start, on boxes made as the host makes them from their instance files:
// a box of 1,000 objects and one of KAVRI_BENCH_BOX_OBJECTS (100,000), each restored before three
// other widgets (empty boxes), as a host restores its widgets one after the other. For each: how
// long the box's start held the user-interface thread, how long the others waited for their
// start (from the box's start to the last of them up), then how long the box took to make its
// objects and to show their icons, and the longest message the thread handled meanwhile and over
// the next second (the object check's ticks among them).
// Usage: BoxStartBench.exe <shipped App folder>
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "Base64.h"
#include "BenchClock.h"
#include "BenchFolders.h"
#include "CantrelObject.h"
#include "FileTree.h"
#include "LixApp.h"

extern "C" LIXHANDLE CreateLix(HWND host, const CString* id);
extern "C" void DestroyLix(LIXHANDLE lix);

namespace {

// My Computer, My Documents, the Recycle Bin and the Network in turn: items every machine has.
const char* const kItems[] = { "FAAfUOBP0CDqOmkQotgIACswMJ0AAA==", "FAAfULqPDUUlrdARmKgIADYbEQMAAA==",
                               "FAAfUEDwX2SBUBsQnwgAqgAvlU4AAA==", "FAAfUGAsjSDqOmkQotcIACswMJ0AAA==" };

void WriteBox(const CString& app, const CString& id, int objects)
{
    std::string text = "A\r\n" + std::string(id) + "\r\nCantrel\r\nTNNNN00000000000000\r\nDefault\r\n420\r\n520\r\n"
                       "200\r\n240\r\nBox\r\nNOLIXORLIMB\r\n";
    for (int n = 0; n < objects; ++n)
        text += std::string(kItems[n % 4]) + "\r\nObject " + std::to_string(n) + "\r\n\r\n\r\n";
    const CString encoded = Base64Encode(text.data(), static_cast<unsigned>(text.size()));
    HANDLE file = CreateFileA(app + "\\Lix\\" + id + ".Cantrel", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, static_cast<const char*>(encoded), encoded.GetLength(), &written, nullptr);
    CloseHandle(file);
}

const int kOtherWidgets = 3;

// The box's start and what follows it; returns how long the others waited for their start.
double BenchBox(HWND host, const CString& app, const CString& id, int objects)
{
    WriteBox(app, id, objects);
    const double start = Now();
    LIXHANDLE box = CreateLix(host, &id);
    const double boxStart = Now() - start;
    const CString none;
    std::vector<LIXHANDLE> others;
    for (int n = 0; n < kOtherWidgets; ++n) others.push_back(CreateLix(host, &none));
    const double othersUp = Now() - start;
    auto* shown = static_cast<CCantrelObject*>(CLixObject::FromHandle(box));
    const double filling =
        PumpMeasuringAnswers([shown] { return !shown->IsFilling() && !shown->IsFetchingIcons(); }, 600000);
    const double filled = Now() - start;
    const double after = PumpMeasuringAnswers([] { return false; }, 1000);
    printf("a box of %d objects (%u shown): its start held the UI thread %.0f ms; the %d widgets restored after it "
           "were up %.0f ms after its start; its objects and their icons were all made %.0f ms after its start, the longest "
           "message meanwhile %.1f ms, over the next second %.1f ms\n",
           objects, static_cast<unsigned>(shown->Objects().size()), boxStart, kOtherWidgets, othersUp, filled, filling,
           after);
    for (LIXHANDLE other : others) DestroyLix(other);
    DestroyLix(box);
    return othersUp;
}

int AnswerAtOnce(HWND, LPCSTR, LPCSTR, UINT) { return IDOK; }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    OleInitialize(nullptr);
    AfxSetMessageBoxHook(&AnswerAtOnce);
    const CString app = BenchAppFolder("boxstart", argv[1], { "PlugLix\\Cantrel" });
    const char* asked = getenv("KAVRI_BENCH_BOX_OBJECTS");
    const int objects = asked ? atoi(asked) : 100000;
    HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    const double small = BenchBox(host, app, "20261212120000", 1000);
    const double large = BenchBox(host, app, "20261212120001", objects);
    printf("the others' wait behind the box of %d objects against the box of 1,000: %.2f times\n", objects,
           large / small);
    DestroyWindow(host);
    DeleteTree(app);
    return 0;
}
