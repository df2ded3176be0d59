// The picture check against hostile pictures and sound ones of the same sizes, run by
// scripts/bench-pictures.sh under Wine.
//
//   PictureCheckBench <folder>   for each picture table.txt names (see make_bench_pictures.py),
//                                under its use's limit: the time reading the file takes (its
//                                header, then as much of it as the check reads), the time the
//                                check then takes to weigh those bytes and turn them into what is
//                                drawn, and its answer; for a sound picture, or any the check lets
//                                through, the time GDI+ then takes to decode what the check handed
//                                it, and the share of that time reading and checking take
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
#include "PictureFile.h"

namespace {

// A picture's times are the middle of a few runs; a hostile one is run once more only while its
// runs are quick, since the check that lets it through may hold the thread for seconds.
const int kRuns = 5;
const double kQuickRun = 1000;

// The milliseconds `work` takes.
template <class Work>
double Timed(Work work)
{
    const double start = Now();
    work();
    return Now() - start;
}

// The middle of the milliseconds `run` gives over its runs.
template <class Run>
double Middle(BOOL sound, Run run)
{
    std::vector<double> times;
    do {
        times.push_back(run());
    } while (times.size() < kRuns && (sound || times.back() < kQuickRun));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void MeasureRow(const std::string& folder, const std::string& line)
{
    std::istringstream fields(line);
    std::string kind, limitName, name, what;
    fields >> kind >> limitName >> name;
    std::getline(fields >> std::ws, what);
    const std::string path = folder + "\\" + name;
    const PictureLimit& limit = limitName == "photo" ? kPhotoLimit : kSkinPictureLimit;
    const BOOL sound = kind == "sound";

    // Each check is of a file read anew: it turns the bytes read into what is drawn.
    std::unique_ptr<CDrawnPicture> drawn;
    // Only the work is timed, not the memory of the run before given back.
    const double read = Middle(sound, [&]() {
        std::unique_ptr<CPictureFile> file;
        return Timed([&]() { file.reset(new CPictureFile(path.c_str(), limit)); });
    });
    const double check = Middle(sound, [&]() {
        drawn.reset();
        CPictureFile file(path.c_str(), limit);
        return Timed([&]() { drawn.reset(new CDrawnPicture(CDrawnPicture::OfRead(&file, limit))); });
    });
    const BOOL within = !drawn->IsEmpty();
    printf("%-7s %-5s %-52s read %8.1f ms  check %8.1f ms  %-8s", kind.c_str(), limitName.c_str(), what.c_str(), read, check,
           within ? "passes" : "refused");
    if (within) {
        BOOL decoded = FALSE;
        const double decode = Middle(sound, [&]() { return Timed([&]() { decoded = drawn->Decode() != nullptr; }); });
        printf("  decode %9.1f ms (%s)  read+check/decode %6.1f %%", decode, decoded ? "ok" : "fails", 100.0 * (read + check) / decode);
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
