// Pictures for a reviewer: the dressed widget with its context menu open, and its about box.
#include "WidgetFixture.h"
#include "LayerSurface.h"
#include "LixAbout.h"
#include "ModalDriver.h"
#include "PngWriter.h"
#include "WindowPicture.h"
#include <algorithm>

namespace {

// An opaque picture of part of the screen that the widget and its menu are drawn onto.
class Scene
{
public:
    Scene(const RECT& area, DWORD background)
        : m_area(area), m_width(area.right - area.left), m_height(area.bottom - area.top),
          m_pixels(m_width * m_height, background)
    {
    }

    // Premultiplied ARGB, top row first, blended over what is there.
    void Blend(const DWORD* pixels, int width, int height, POINT at)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                DWORD* target = Target(at.x + x, at.y + y);
                if (target == nullptr) continue;
                DWORD source = pixels[y * width + x];
                int keep = 255 - static_cast<int>(source >> 24);
                DWORD mixed = 0xFF000000;
                for (int shift = 0; shift < 24; shift += 8) {
                    int channel = static_cast<int>((source >> shift) & 0xFF) + ((*target >> shift) & 0xFF) * keep / 255;
                    mixed |= static_cast<DWORD>(channel > 255 ? 255 : channel) << shift;
                }
                *target = mixed;
            }
    }

    bool Save(const char* name) { return !PngWriter::SaveArgb(name, m_pixels.data(), m_width, m_height).IsEmpty(); }

private:
    DWORD* Target(int screenX, int screenY)
    {
        int x = screenX - m_area.left, y = screenY - m_area.top;
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return nullptr;
        return &m_pixels[y * m_width + x];
    }

    RECT m_area;
    int m_width;
    int m_height;
    std::vector<DWORD> m_pixels;
};

int DistinctColours(const std::vector<DWORD>& pixels)
{
    std::vector<DWORD> seen;
    for (DWORD p : pixels)
        if (std::find(seen.begin(), seen.end(), p) == seen.end() && seen.size() < 16) seen.push_back(p);
    return static_cast<int>(seen.size());
}

} // namespace

class WidgetPicture : public WidgetFixture
{
protected:
    std::vector<DWORD> WidgetPixels()
    {
        const CLayerBuffer& buffer = widget->GetSurface()->GetBuffer();
        std::vector<DWORD> pixels(buffer.GetWidth() * buffer.GetHeight());
        buffer.CopyTopDown(pixels.data());
        return pixels;
    }
};

TEST_F(WidgetPicture, WidgetWithItsContextMenuOpen)
{
    NewWidget();
    widget->SetLocked(TRUE);  // a checked button and a checked item
    // Drawn by the refresh, whose timer stops once nothing is left to draw.
    ASSERT_TRUE(driver->PumpUntil([this] { return !widget->GetSurface()->IsRefreshTimerOn(); }));
    RECT window = WindowRect();
    SetCursorPos(window.left + 120, window.top + 70);

    RECT menuRect = {};
    std::vector<DWORD> menuPixels;
    MenuWatch menus([&](HWND menu) {
        GetWindowRect(menu, &menuRect);
        menuPixels = OpaquePrintedWindow(menu, menuRect.right - menuRect.left, menuRect.bottom - menuRect.top);
    });
    for (int attempt = 0; attempt < 5 && !menus.Looked(); ++attempt)
        widget->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(120, 70));
    ASSERT_TRUE(menus.Looked());
    ASSERT_FALSE(menuPixels.empty());
    EXPECT_GT(DistinctColours(menuPixels), 2);  // items drawn, not an empty box

    RECT area = { window.left - 20, window.top - 20, menuRect.right + 20, menuRect.bottom + 20 };
    if (area.bottom < window.bottom + 20) area.bottom = window.bottom + 20;
    Scene scene(area, 0xFF3A6EA5);
    std::vector<DWORD> widgetPixels = WidgetPixels();
    scene.Blend(widgetPixels.data(), window.right - window.left, window.bottom - window.top,
                { window.left, window.top });
    scene.Blend(menuPixels.data(), menuRect.right - menuRect.left, menuRect.bottom - menuRect.top,
                { menuRect.left, menuRect.top });
    EXPECT_TRUE(scene.Save("widget-with-menu.png"));
    // The chrome art is on the card: the lock button is not the plain background.
    const int width = window.right - window.left;
    EXPECT_NE(widgetPixels[60 * width + 80], widgetPixels[13 * width + 13]);
}

TEST_F(WidgetPicture, AboutBoxFromTheMenuCommand)
{
    NewWidget();
    std::vector<DWORD> pixels;
    int width = 0, height = 0;
    ModalDriver about([&](HWND dialog) {
        auto* box = dynamic_cast<CLixAbout*>(CWnd::FromHandlePermanent(dialog));
        if (box && box->GetSurface()) {
            const CLayerBuffer& buffer = box->GetSurface()->GetBuffer();
            width = buffer.GetWidth();
            height = buffer.GetHeight();
            pixels.resize(width * height);
            buffer.CopyTopDown(pixels.data());
        }
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }, Window());
    Command(IDM_LIX_ABOUT);
    ASSERT_TRUE(about.Ran());
    EXPECT_FALSE(about.WasForcedClosed());
    ASSERT_EQ(230, width);
    ASSERT_EQ(110, height);
    EXPECT_GT(DistinctColours(pixels), 2);
    EXPECT_FALSE(PngWriter::SaveArgb("widget-about.png", pixels.data(), width, height).IsEmpty());
}
