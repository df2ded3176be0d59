// Renderings of sample pages under the build tree's test-output folder, for a reviewer; the
// checks here are on geometry only, as glyph pixels differ between platforms.
#include <gtest/gtest.h>
#include <vector>
#include "HtmlCanvas.h"
#include "HtmlPainter.h"
#include "HtmlSamples.h"

namespace {

// Measures at the width, draws into the reported size and saves the page.
SIZE RenderPage(CHtmlPainter& painter, const char* text, int width, const char* fileName)
{
    HtmlCanvas probe(8, 8);
    painter.SetMaxWidth(width);
    SIZE size;
    painter.PrepareText(probe.Dc(), text, &size);
    HtmlCanvas canvas(size.cx + 8, size.cy + 8);
    // As owners do: the reported size, capped at the wrapping width.
    RECT rect = {4, 4, 4 + (width && width < size.cx ? width : size.cx), 4};
    painter.DrawPreparedText(canvas.Dc(), &rect);
    EXPECT_STRNE("", canvas.Save(fileName)) << fileName;
    RECT ink = canvas.InkBounds();
    EXPECT_FALSE(IsRectEmpty(&ink)) << fileName;
    return size;
}

HBITMAP MakePicture(int width, int height, int frames)
{
    DWORD* pixels = nullptr;
    HBITMAP bitmap = CreateTopDownDib(width * frames, height, &pixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * frames; ++x) {
            int frame = x / width, fx = x % width;
            bool ring = (fx - width / 2) * (fx - width / 2) + (y - height / 2) * (y - height / 2) <
                        (width / 2) * (width / 2);
            DWORD colour = ring ? (0x3060C0 + frame * 0x402000) : 0xFF00FF;
            pixels[y * width * frames + x] = colour & 0xFFFFFF;
        }
    return bitmap;
}

TEST(Render, StylesPage)
{
    CHtmlPainter painter;
    SIZE size = RenderPage(painter, HtmlSamples::Styles(), 320, "html-styles.png");
    EXPECT_GT(painter.GetLineRecords().size(), 8u);
    EXPECT_LE(size.cx, 321);
}

TEST(Render, TablePage)
{
    CHtmlPainter painter;
    RenderPage(painter, HtmlSamples::Table(), 300, "html-table.png");
    ASSERT_EQ(2u, painter.GetTableLayouts().size());
    const HtmlTableLayout& table = painter.GetTableLayouts()[0];
    EXPECT_EQ(3, table.Columns());
    EXPECT_EQ(5, table.Rows());
    EXPECT_EQ(-1, table.cells[3][0].rowSpan);
}

TEST(Render, LinksPage)
{
    CHtmlPainter painter;
    RenderPage(painter, HtmlSamples::Links(), 220, "html-links.png");
    std::vector<int> numbers;
    for (const HtmlHotArea& area : painter.GetHotAreas())
        if (numbers.empty() || numbers.back() != area.linkNumber) numbers.push_back(area.linkNumber);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), numbers);
    // Hovering the wrapped link draws it with the hover rule.
    const HtmlHotArea& wrapped = painter.GetHotAreas()[2];
    painter.TrackHotLink({wrapped.rect.left + 1, wrapped.rect.top + 1});
    RenderPage(painter, HtmlSamples::Links(), 220, "html-links-hover.png");
}

TEST(Render, ImagesPage)
{
    HBITMAP picture = MakePicture(28, 28, 1);
    HBITMAP strip = MakePicture(20, 20, 4);
    int p = static_cast<int>(reinterpret_cast<INT_PTR>(picture));
    int s = static_cast<int>(reinterpret_cast<INT_PTR>(strip));
    CString text;
    text.Format(HtmlSamples::ImagesFormat(), p, p, p, s, s, s);
    text.Replace("<bmp", "<bmp mask=#ff00ff");
    text.Replace("<ilst", "<ilst mask=#ff00ff");
    CHtmlPainter painter;
    RenderPage(painter, text, 300, "html-images.png");
    DeleteObject(picture);
    DeleteObject(strip);
}

} // namespace
