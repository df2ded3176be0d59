// Renders a demo widget (buttons, a static with text, a scrolling list with its bar) and the
// same widget rolled into its tab, side by side into one PNG for review.
#include "SurfaceFixture.h"
#include "LayerControls.h"
#include "PngWriter.h"

namespace {

void Frame(CLayerControlCore* control, int alpha, int red, int green, int blue)
{
    control->SetBackgroundColor(alpha, red, green, blue);
    control->SetBorder(1, 255, 30, 30, 40);
}

void Label(CLayerControlCore* control, const char* text, int size, int type)
{
    control->SetText(text, "Tahoma", size, type, 0, 0, 0, 255, 240, 240, 245);
    control->SetTextMargins(4, 0, 4, 0);
}

} // namespace

TEST_F(SurfaceTest, DemoSurfaceRendering)
{
    const int width = 240, height = 220;
    BuildSurface(width, height);
    surface->SetContainerRect(10, 80, 200, 130);

    auto* background = new CLayerStatic(surface, 0, 0, width, height);
    Frame(background, 220, 40, 60, 90);
    auto* title = new CLayerStatic(surface, 10, 8, 220, 24);
    Label(title, "Kavri demo surface", 14, 2);
    auto* ok = new CLayerButton(surface, 10, 40, 100, 28);
    Frame(ok, 255, 70, 130, 180);
    Label(ok, "Open", 12, 0);
    auto* cancel = new CLayerButton(surface, 120, 40, 100, 28);
    Frame(cancel, 255, 160, 70, 70);
    Label(cancel, "Close", 12, 0);

    const char* names[] = {"Documents", "Pictures", "Music", "Videos", "Downloads", "Desktop",
                           "Programs", "Settings"};
    for (int i = 0; i < 8; ++i) {
        auto* row = new CLayerIcon(surface, 10, 80 + i * 26, 200, 26);
        row->GetElement()->SetFixed(FALSE);
        Frame(row, 255, 55 + (i % 2) * 15, 80 + (i % 2) * 15, 110);
        Label(row, names[i], 11, 0);
    }
    auto* bar = new CLayerScrollV(surface, 212, 80, 16, 130);
    std::vector<DWORD> thumb(12 * 30, Argb(255, 230, 200, 90));
    bar->SetCursorImage(PngWriter::SaveArgb("surface-demo-thumb.png", thumb.data(), 12, 30), 12,
                        30, 0, 0, 0, 0);
    bar->SetCursorMargins(2, 2, 2, 2);
    surface->SetScrollY(-26);

    surface->SetTabSize(120, 24);
    surface->SetTabBackground(0, 3, "", 0, 0, 0, 0);
    surface->SetTabTextStyle("Kavri demo", "Tahoma", 11, 2, 255, 255, 255, 255);
    surface->GetTabLabel()->SetBackgroundColor(230, 70, 130, 180);
    FirstPicture();
    EXPECT_NE(0u, Pixel(5, 5));

    std::vector<DWORD> sheet(static_cast<size_t>(width + 10 + 24) * height, 0);
    std::vector<DWORD> widget(static_cast<size_t>(width) * height);
    surface->GetBuffer().CopyTopDown(widget.data());
    const int sheetWidth = width + 10 + 24;
    for (int y = 0; y < height; ++y)
        std::copy_n(&widget[static_cast<size_t>(y) * width], width, &sheet[static_cast<size_t>(y) * sheetWidth]);

    ASSERT_TRUE(surface->RollToTab(1));
    const CLayerBuffer& tab = surface->GetBuffer();
    ASSERT_EQ(24, tab.GetWidth());
    ASSERT_EQ(120, tab.GetHeight());
    std::vector<DWORD> tabPixels(24 * 120);
    tab.CopyTopDown(tabPixels.data());
    for (int y = 0; y < 120; ++y)
        std::copy_n(&tabPixels[static_cast<size_t>(y) * 24], 24,
                    &sheet[static_cast<size_t>(y) * sheetWidth + width + 10]);
    EXPECT_NE(0u, tab.GetPixel(12, 60)) << "the tab shows its background";

    EXPECT_FALSE(PngWriter::SaveArgb("surface-demo.png", sheet.data(), sheetWidth, height).IsEmpty());
}
