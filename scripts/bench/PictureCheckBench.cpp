// The picture check against hostile pictures and sound ones of the same sizes, run by
// scripts/bench-pictures.sh under Wine.
//
//   PictureCheckBench <folder>   for each picture table.txt names (see make_bench_pictures.py):
//                                the time the check takes under its use's limit and its answer,
//                                and for a sound picture, or any the check lets through, the time
//                                GDI+ then takes to decode it (it decodes a file whole as it
//                                loads it), with the check's share of that time
#include <windows.h>
#include <gdiplus.h>
#include <stdio.h>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "BenchClock.h"
#include "PictureHeader.h"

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

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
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

    BOOL within = FALSE;
    const double check = Timed(runs, [&]() { within = CPictureHeader::FileIsWithin(path.c_str(), limit); });
    printf("%-7s %-5s %-52s check %9.1f ms  %-8s", kind.c_str(), limitName.c_str(), what.c_str(), check,
           within ? "passes" : "refused");
    if (within) {
        Gdiplus::Status status = Gdiplus::Ok;
        const double decode = Timed(runs, [&]() {
            Gdiplus::Bitmap bitmap(Wide(path).c_str());
            status = bitmap.GetLastStatus();
        });
        printf("  decode %9.1f ms (%s)  check/decode %5.1f %%", decode, status == Gdiplus::Ok ? "ok" : "fails",
               100.0 * check / decode);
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
