// The picture check against hostile pictures and sound ones of the same sizes, run by
// scripts/bench-pictures.sh under Wine.
//
//   PictureCheckBench <folder>   for each picture table.txt names (see make_bench_pictures.py):
//                                the time the check takes under its use's limit (reading the file
//                                and rebuilding what it draws) and its answer, and for a sound
//                                picture, or any the check lets through, the time GDI+ then takes
//                                to decode what the check handed it, with the check's share of
//                                that time
#include <windows.h>
#include <gdiplus.h>
#include <stdio.h>
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "BenchClock.h"
#include "DrawnPicture.h"

namespace {

// A sound picture's times are the middle of a few runs; a hostile one is run once, since the
// check that lets it through may hold the thread for seconds.
const int kSoundRuns = 5;

double Middle(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The milliseconds `work` takes, the middle of `runs` runs.
template <class Work>
double Timed(int runs, Work work)
{
    std::vector<double> times;
    for (int n = 0; n < runs; ++n) {
        const double start = Now();
        work();
        times.push_back(Now() - start);
    }
    return Middle(times);
}

void MeasureRow(const std::string& folder, const std::string& line)
{
    std::istringstream fields(line);
    std::string kind, limitName, name, what;
    fields >> kind >> limitName >> name;
    std::getline(fields >> std::ws, what);
    const std::string path = folder + "\\" + name;
    const PictureLimit& limit = limitName == "photo" ? kPhotoLimit : kSkinPictureLimit;
    const int runs = kind == "sound" ? kSoundRuns : 1;

    std::unique_ptr<CDrawnPicture> drawn;
    const double check = Timed(runs, [&]() { drawn.reset(new CDrawnPicture(CDrawnPicture::OfFile(path.c_str(), limit))); });
    const BOOL within = !drawn->IsEmpty();
    printf("%-7s %-5s %-52s check %9.1f ms  %-8s", kind.c_str(), limitName.c_str(), what.c_str(), check,
           within ? "passes" : "refused");
    if (within) {
        BOOL decoded = FALSE;
        const double decode = Timed(runs, [&]() { decoded = drawn->Decode() != nullptr; });
        printf("  decode %9.1f ms (%s)  check/decode %5.1f %%", decode, decoded ? "ok" : "fails", 100.0 * check / decode);
    }
    printf("\n");
    fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: PictureCheckBench <folder of make_bench_pictures.py>\n");
        return 2;
    }
    ULONG_PTR gdiplus = 0;
    Gdiplus::GdiplusStartupInput gdiplusInput;
    Gdiplus::GdiplusStartup(&gdiplus, &gdiplusInput, nullptr);
    const std::string folder = argv[1];
    std::ifstream table(folder + "\\table.txt");
    if (!table) {
        fprintf(stderr, "PictureCheckBench: no table.txt in %s\n", folder.c_str());
        return 1;
    }
    for (std::string line; std::getline(table, line);)
        if (!line.empty()) MeasureRow(folder, line);
    Gdiplus::GdiplusShutdown(gdiplus);
    return 0;
}
