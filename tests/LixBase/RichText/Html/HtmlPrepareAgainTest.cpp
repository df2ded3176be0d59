// Preparing again: labels and tips prepare their text at every redraw, and the painter keeps its
// last measure for a text prepared again unchanged. Whatever a measure depends on that changed
// in between must show in the next drawing, pixel for pixel as a new painter draws it.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "HtmlCanvas.h"
#include "HtmlPainter.h"
#include "TestPaths.h"

namespace {

struct Rendering
{
    SIZE size = {0, 0};
    std::vector<DWORD> pixels;
};

// One redraw as a label does it: prepare, then draw at the measured size (or wider).
Rendering Redraw(CHtmlPainter& painter, HtmlCanvas& canvas, const char* text, int extraWidth = 0)
{
    Rendering rendering;
    painter.PrepareText(canvas.Dc(), text, &rendering.size);
    canvas.Clear();
    RECT rect = {4, 4, 4 + rendering.size.cx + extraWidth, 4 + rendering.size.cy};
    painter.DrawPreparedText(canvas.Dc(), &rect);
    rendering.pixels = canvas.Pixels();
    return rendering;
}

const char kProse[] = "Light rain in the <b>morning</b>, clearing later in the day with a fresh "
                      "wind from the west.";
const char kTable[] = "<table border=1 cellpadding=2><tr><td>Monday</td><td align=right>12</td>"
                      "</tr><tr><td colspan=2><font size=1>Wind 15 km/h</font></td></tr></table>";
const char kLink[] = "Forecast from the <a href=\"http://127.0.0.1/\">weather service</a><br>"
                     "updated every hour";
const char kBigLink[] = "color:blue; text-decoration:underline; font-size:20pt";

using PainterStep = std::function<void(CHtmlPainter&)>;

void Nothing(CHtmlPainter&) {}

struct Case
{
    const char* name;
    const char* before;  // drawn twice (the second time from the kept measure)
    const char* after;
    PainterStep change;  // between the two, on that painter
    PainterStep fresh;   // brings a new painter to the state the change leads to
    int extraWidthBefore;
};

TEST(PrepareAgain, EveryChangeAMeasureReadsShowsInTheNextDrawing)
{
    HtmlCanvas canvas(360, 160);
    CString folder = TestPaths::MakeTempFolder("htmlagain");
    CString picturePath = folder + "\\picture.bmp";
    CString picture = "Picture <bmp file=\"" + picturePath + "\"> on a line<br>and after it";
    ASSERT_TRUE(WriteBitmapFile(picturePath, 12, 6, 0x0000FF));
    auto hoverTheLink = [](CHtmlPainter& p) {
        ASSERT_FALSE(p.GetHotAreas().empty());
        const RECT& area = p.GetHotAreas()[0].rect;
        p.TrackHotLink({area.left + 1, area.top + 1});
        ASSERT_EQ(0, p.GetHotLink());
    };
    auto bodyRule = [](CHtmlPainter& p) { p.SetStyleRuleEntry("body", "font-size:14pt; font-family:Tahoma"); };
    auto sheet = [](CHtmlPainter& p) { p.SetStyleSheet("body {font-size:8pt; font-family:Tahoma}"); };
    auto entity = [](CHtmlPainter& p) { p.SetEntityEntry("&kv;", "Kavri widgets"); };
    auto tag = [](CHtmlPainter& p) { p.SetTagEntry("x", HTML_TAG_BOLD, "bold"); };
    auto narrow = [](CHtmlPainter& p) { p.SetMaxWidth(120); };
    auto newlinesOff = [](CHtmlPainter& p) { p.SetNewlinesAsBreaks(FALSE); };
    auto biggerPicture = [&](CHtmlPainter&) { ASSERT_TRUE(WriteBitmapFile(picturePath, 40, 30, 0x00FF00)); };
    const Case cases[] = {
        {"text", "Wind <b>15</b> km/h", "Wind <b>16</b> km/h", Nothing, Nothing, 0},
        {"wrapping width", kProse, kProse, narrow, narrow, 0},
        {"hovered link", kLink, kLink, hoverTheLink,
         [](CHtmlPainter& p) { p.SetStyleRuleEntry("a:link", kBigLink); }, 0},
        {"style rule", kProse, kProse, bodyRule, bodyRule, 0},
        {"style sheet", kProse, kProse, sheet, sheet, 0},
        {"entity", "&kv; on the desktop", "&kv; on the desktop", entity, entity, 0},
        {"tag", "<x>Monday</x> and Tuesday", "<x>Monday</x> and Tuesday", tag, tag, 0},
        {"newlines", "one\ntwo", "one\ntwo", newlinesOff, newlinesOff, 0},
        {"picture file", picture, picture, biggerPicture, Nothing, 0},
        {"table drawn wider", kTable, kTable, Nothing, Nothing, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteBitmapFile(picturePath, 12, 6, 0x0000FF));
        CHtmlPainter painter;
        painter.SetMaxWidth(300);
        painter.SetStyleRuleEntry("a:hover", kBigLink);
        Redraw(painter, canvas, c.before, c.extraWidthBefore);
        Rendering before = Redraw(painter, canvas, c.before, c.extraWidthBefore);
        c.change(painter);
        Rendering after = Redraw(painter, canvas, c.after);
        CString fileName = CString("html-prepared-again-") + c.name + ".png";
        fileName.Replace(' ', '-');
        canvas.Save(fileName);

        CHtmlPainter fresh;
        fresh.SetMaxWidth(300);
        c.fresh(fresh);
        Rendering expected = Redraw(fresh, canvas, c.after);
        EXPECT_EQ(expected.size.cx, after.size.cx);
        EXPECT_EQ(expected.size.cy, after.size.cy);
        EXPECT_TRUE(expected.pixels == after.pixels) << "drawn as measured before the change";
        EXPECT_FALSE(before.pixels == after.pixels) << "the change shows";
    }
    TestPaths::RemoveTree(folder);
}

// The kept measure stands for the one a new pass would make: links, animations and tables
// start again as a measure leaves them.
TEST(PrepareAgain, AKeptMeasureStartsTheDrawingStateAfresh)
{
    HtmlCanvas canvas(360, 160);
    CHtmlPainter painter;
    painter.SetMaxWidth(300);
    Rendering first = Redraw(painter, canvas, kLink);
    size_t areas = painter.GetHotAreas().size();
    ASSERT_GT(areas, 0u);
    Rendering again = Redraw(painter, canvas, kLink);
    EXPECT_EQ(areas, painter.GetHotAreas().size()) << "rebuilt, not appended";
    EXPECT_TRUE(first.pixels == again.pixels);

    std::string both = std::string(kTable) + kLink;
    Redraw(painter, canvas, both.c_str(), 120);
    std::vector<int> stretched = painter.GetTableLayouts()[0].columnWidths;
    SIZE size;
    painter.PrepareText(canvas.Dc(), both.c_str(), &size);
    EXPECT_NE(stretched, painter.GetTableLayouts()[0].columnWidths) << "the measured widths again";
    EXPECT_TRUE(painter.GetHotAreas().empty());
}

} // namespace
