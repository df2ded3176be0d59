// The picture check against hostile pictures and sound ones of the same sizes, run by
// scripts/bench-pictures.sh under Wine.
//
//   PictureCheckBench <folder>   for each picture table.txt names (see make_bench_pictures.py):
//                                the time the check takes under its use's limit and its answer,
//                                and for a sound picture, or any the check lets through, the time
//                                GDI+ then takes to decode it (it decodes a file whole as it
//                                loads it), with the check's share of that time. A GIF, TIFF or
//                                JPEG is checked as its decoder is handed it: its header read,
//                                the file read whole and its drawn picture extracted, which GDI+
//                                then decodes from memory.
#include <windows.h>
#include <gdiplus.h>
#include <stdio.h>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "BenchClock.h"
#include "GifFrames.h"
#include "JpegScans.h"
#include "PictureHeader.h"
#include "TiffPages.h"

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

// What hands the decoder only what it draws of a picture of that format, if that is done here.
typedef BOOL (*Extractor)(const BYTE* file, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn);

Extractor ExtractorOf(CPictureHeader::Format format)
{
    switch (format) {
    case CPictureHeader::Gif: return GifFrames::Drawn;
    case CPictureHeader::Tiff: return TiffPages::Drawn;
    case CPictureHeader::Jpeg: return JpegScans::Drawn;
    default: return nullptr;
    }
}

// The file's bytes, read at once.
std::vector<BYTE> WholeFile(const std::string& path)
{
    std::vector<BYTE> bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size = {};
    DWORD read = 0;
    GetFileSizeEx(file, &size);
    bytes.resize(static_cast<size_t>(size.QuadPart));
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) bytes.clear();
    CloseHandle(file);
    return bytes;
}

// The picture of those bytes as GDI+ decodes it from memory.
Gdiplus::Status DecodedFromMemory(const std::vector<BYTE>& bytes)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    IStream* stream = nullptr;
    if (!memory || FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) return Gdiplus::OutOfMemory;
    memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    Gdiplus::Status status = Gdiplus::Ok;
    {
        Gdiplus::Bitmap bitmap(stream);
        status = bitmap.GetLastStatus();
    }
    stream->Release();
    return status;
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

    const Extractor extractor = ExtractorOf(CPictureHeader::OfFile(path.c_str()).GetFormat());
    BOOL within = FALSE;
    std::vector<BYTE> drawn;
    const double check = Timed(runs, [&]() {
        if (!extractor) {
            within = CPictureHeader::FileIsWithin(path.c_str(), limit);
            return;
        }
        within = CPictureHeader::OfFile(path.c_str()).IsWithin(limit);
        if (!within) return;  // past the limit by its header: not read further
        const std::vector<BYTE> file = WholeFile(path);
        within = extractor(file.data(), file.size(), limit, &drawn);
    });
    printf("%-7s %-5s %-52s check %9.1f ms  %-8s", kind.c_str(), limitName.c_str(), what.c_str(), check,
           within ? "passes" : "refused");
    if (within) {
        Gdiplus::Status status = Gdiplus::Ok;
        const double decode = Timed(runs, [&]() {
            if (extractor) {
                status = DecodedFromMemory(drawn);
                return;
            }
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
