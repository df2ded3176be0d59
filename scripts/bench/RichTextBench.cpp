// Rich-text painter benchmark, run by scripts/bench-richtext.sh under Wine.
//
//   RichTextBench typical            a usual label prepared and drawn by one painter, against
//                                    plain GDI DrawText measuring and drawing the same words at
//                                    the same width, interleaved; prints the time ratios of a
//                                    text that stays the same and of one that changes each time
//   RichTextBench hostile <case>     one hostile text prepared and drawn once; prints its time
//                                    and the peak memory it added (one case per process, so
//                                    that peaks do not mix)
#include <windows.h>
#include <psapi.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include "BenchClock.h"
#include "HtmlPainter.h"
#include "PixelBuffer.h"

namespace {

// A white 32-bit canvas.
class Canvas
{
public:
    Canvas(int width, int height)
    {
        m_pixels.Create(width, height);
        m_pixels.Fill(0x00FFFFFF);
    }
    HDC Dc() const { return m_pixels.GetDC(); }

private:
    CPixelBuffer m_pixels;
};

// About 2 KB: a title in several fonts, four bordered tables, links and wrapped prose. `minutes`
// stands in the text, so that a label whose text changes between draws can be measured too.
std::string TypicalLabel(int minutes)
{
    std::string text =
        "<font face=Tahoma size=3><b>Paris</b>, <i>today</i></font><br>"
        "<font size=2 color=#404080>Light rain in the morning, clearing later in the day with a "
        "fresh wind from the west.</font><br>";
    const char* days[] = {"Monday", "Tuesday", "Wednesday", "Thursday"};
    for (const char* day : days) {
        text += "<table border=1 cellpadding=2 cellspacing=1 bordercolorlight=#c0c0c0 "
                "bordercolordark=#404040><tr><td><b>";
        text += day;
        text += "</b></td><td align=right>12&deg; / 18&deg;</td></tr><tr><td colspan=2>"
                "<font size=1>Wind 15 km/h, humidity 70%, <u>pressure</u> 1015 hPa</font>"
                "</td></tr></table>";
    }
    text += "<p>Forecast from the <a href=\"http://127.0.0.1/feed\">weather service</a>, "
            "updated every <b>" + std::to_string(minutes) + " minutes</b>. "
            "<a msg=\"refresh\">Refresh now</a> or "
            "<a href=\"http://127.0.0.1/more\"><i>see the next ten days</i></a>.</p>"
            "<font face=Verdana size=2>Sunrise 08:12, sunset 17:03. The moon is waxing; "
            "the next full moon falls on the twenty-fourth. Pollen: low. UV index: 1. "
            "Air quality: good for every group, no warning in force.</font><br>"
            "<span style=\"color:#806000; font-weight:bold\">Road traffic is light on the ring "
            "road</span> and <s>slow</s> normal on the bridges.<br>"
            "<font face=Tahoma size=1 color=gray>Data by the local station, checked by hand each "
            "morning; values in <b>metric</b> units. <a href=\"http://127.0.0.1/units\">Change "
            "units</a>.</font>";
    return text;
}

// The words of a mark-up text: tags dropped, line breaks kept.
std::string PlainWords(const std::string& markup)
{
    std::string words;
    for (size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] != '<') {
            words += markup[i];
            continue;
        }
        size_t close = markup.find('>', i);
        if (close == std::string::npos) break;
        std::string tag = markup.substr(i + 1, close - i - 1);
        if (tag == "br" || tag == "/table" || tag == "/tr" || tag == "p") words += "\r\n";
        else if (tag == "/td") words += ' ';
        i = close;
    }
    return words;
}

// What one label costs, its painter against DrawText: the owner prepares and draws at each
// redraw, as labels do. A text that changes at every redraw (a counter in it) is measured apart
// from one that stays.
struct LabelTimes
{
    double painter = 0;
    double gdi = 0;
};

LabelTimes TimeLabel(bool textChanges, int rounds)
{
    const int width = 300, height = 600;
    Canvas canvas(width, height);
    CHtmlPainter painter;
    painter.SetMaxWidth(width);
    HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                             "Verdana");
    HGDIOBJ oldFont = SelectObject(canvas.Dc(), font);
    LabelTimes times;
    for (int round = 0; round < rounds; ++round) {
        std::string markup = TypicalLabel(textChanges ? 10 + round : 30);
        std::string words = PlainWords(markup);
        double start = Now();
        SIZE size = {0, 0};
        painter.PrepareText(canvas.Dc(), markup.c_str(), &size);
        RECT area = {0, 0, size.cx, size.cy};
        painter.DrawPreparedText(canvas.Dc(), &area);
        double middle = Now();
        RECT box = {0, 0, width, 0};
        DrawTextA(canvas.Dc(), words.c_str(), -1, &box, DT_WORDBREAK | DT_CALCRECT);
        DrawTextA(canvas.Dc(), words.c_str(), -1, &box, DT_WORDBREAK);
        double end = Now();
        if (round > 0) {  // the first round warms the font caches of both
            times.painter += middle - start;
            times.gdi += end - middle;
        }
    }
    SelectObject(canvas.Dc(), oldFont);
    DeleteObject(font);
    times.painter /= rounds - 1;
    times.gdi /= rounds - 1;
    return times;
}

int Typical()
{
    const int rounds = 200;
    printf("typical label (%u bytes at 300 px), prepared and drawn at each redraw:\n",
           static_cast<unsigned>(TypicalLabel(30).size()));
    for (bool textChanges : {false, true}) {
        LabelTimes times = TimeLabel(textChanges, rounds);
        printf("  text %-9s painter %.3f ms, DrawText %.3f ms, ratio %.2f\n",
               textChanges ? "changing:" : "the same:", times.painter, times.gdi,
               times.painter / times.gdi);
    }
    return 0;
}

std::string Repeat(const std::string& piece, size_t length)
{
    std::string text;
    while (text.size() < length) text += piece;
    text.resize(length);
    return text;
}

std::string HostileText(const char* name, int& maxWidth, SIZE& canvas)
{
    maxWidth = 90;
    canvas = {100, 400};
    if (strcmp(name, "words") == 0) return Repeat("lorem ipsum dolor sit amet ", 80 * 1024);
    if (strcmp(name, "word") == 0) return Repeat("x", 80 * 1024);
    if (strcmp(name, "tables") == 0) {
        std::string open, close;
        for (int level = 0; level < 200; ++level) {
            open += "<table border=1><tr><td>";
            close += "</td></tr></table>";
        }
        return open + "deep" + close;
    }
    if (strcmp(name, "texture") == 0) {
        maxWidth = 100;
        canvas = {100, 50};
        return "<table><tr><td width=20000 height=20000 bgeffect=softbump bgcolor=red "
               "bgmidcolor=white bgendcolor=blue>x</td></tr></table>";
    }
    return std::string();
}

double PrivateMegabytes(BOOL peak)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    SIZE_T bytes = peak ? counters.PeakPagefileUsage : counters.PagefileUsage;
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

int Hostile(const char* name)
{
    int maxWidth = 0;
    SIZE canvasSize = {0, 0};
    std::string text = HostileText(name, maxWidth, canvasSize);
    if (text.empty()) {
        fprintf(stderr, "unknown case %s\n", name);
        return 2;
    }
    Canvas canvas(canvasSize.cx, canvasSize.cy);
    CHtmlPainter painter;
    painter.SetMaxWidth(maxWidth);
    double before = PrivateMegabytes(FALSE);
    double start = Now();
    SIZE size = {0, 0};
    painter.PrepareText(canvas.Dc(), text.c_str(), &size);
    RECT area = {0, 0, size.cx, size.cy};
    painter.DrawPreparedText(canvas.Dc(), &area);
    double elapsed = Now() - start;
    double added = PrivateMegabytes(TRUE) - before;
    printf("%-8s (%6u bytes): %9.1f ms, %7.1f MB, measured %ld x %ld\n", name,
           static_cast<unsigned>(text.size()), elapsed, added, size.cx, size.cy);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && strcmp(argv[1], "typical") == 0) return Typical();
    if (argc >= 3 && strcmp(argv[1], "hostile") == 0) return Hostile(argv[2]);
    fprintf(stderr, "usage: RichTextBench typical | hostile words|word|tables|texture\n");
    return 2;
}
