// The about box run modally with a fast animation clock and recorded pushes: its size from the
// image or from the caller, the background image laid out by the cut margins, the translucent
// white stand-in, the default text, and closing by a click, Enter and Escape after a zoom-out.
#include <gtest/gtest.h>
#include <windows.h>
#include <gdiplus.h>
#include <algorithm>
#include <vector>
#include "Afx.h"
#include "HtmlPainter.h"
#include "LayerSurface.h"
#include "LixAbout.h"
#include "ModalDriver.h"
#include "PictureFiles.h"
#include "PngWriter.h"
#include "TestPaths.h"

namespace {

const int kImageWidth = 300, kImageHeight = 200;
const int kTopBand = 30, kLeftBand = 40;
const DWORD kTopColour = 0xFFCC3333, kLeftColour = 0xFF33AA55, kMiddleColour = 0xFF3355CC;
// Translucent white, premultiplied.
const DWORD kPlainWhite = 0xB4B4B4B4;

// 300 x 200: a red band along the top, a green one down the left side, blue elsewhere.
CString MakeBackgroundImage()
{
    std::vector<DWORD> pixels(kImageWidth * kImageHeight);
    for (int y = 0; y < kImageHeight; ++y)
        for (int x = 0; x < kImageWidth; ++x)
            pixels[y * kImageWidth + x] = y < kTopBand ? kTopColour : x < kLeftBand ? kLeftColour : kMiddleColour;
    return PngWriter::SaveArgb("LixAboutBackground.png", pixels.data(), kImageWidth, kImageHeight);
}

bool Near(DWORD expected, DWORD actual)
{
    for (int shift = 0; shift < 32; shift += 8) {
        int difference = static_cast<int>((expected >> shift) & 0xFF) - static_cast<int>((actual >> shift) & 0xFF);
        if (difference < -2 || difference > 2) return false;
    }
    return true;
}

// What the box showed once it had zoomed in.
struct AboutShown
{
    RECT window = {};
    LONG_PTR style = 0, exStyle = 0;
    int width = 0, height = 0;
    std::vector<DWORD> pixels;  // the pushed picture, top row first
    int pushesBeforeClosing = 0;

    DWORD Pixel(int x, int y) const { return pixels[y * width + x]; }
};

class LixAboutTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { background = new CString(MakeBackgroundImage()); }
    static void TearDownTestSuite() { delete background; }

    // Runs the box; once shown it is read and then closed by the given action.
    INT_PTR Run(CLixAbout& about, const std::function<void(HWND)>& close)
    {
        about.SetAnimationClock([this] { return clockNow += 100; });
        about.SetPushFunction([this](HWND window, HDC screen, POINT* position, SIZE* size, HDC source,
                                     POINT* sourcePoint, COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
            ++pushes;
            return ::UpdateLayeredWindow(window, screen, position, size, source, sourcePoint, key, blend, flags);
        });
        ModalDriver driver([&](HWND window) {
            ::GetWindowRect(window, &shown.window);
            shown.style = ::GetWindowLongPtrA(window, GWL_STYLE);
            shown.exStyle = ::GetWindowLongPtrA(window, GWL_EXSTYLE);
            const CLayerBuffer& buffer = about.GetSurface()->GetBuffer();
            shown.width = buffer.GetWidth();
            shown.height = buffer.GetHeight();
            shown.pixels.resize(shown.width * shown.height);
            buffer.CopyTopDown(shown.pixels.data());
            shown.pushesBeforeClosing = pushes;
            close(window);
        });
        INT_PTR result = about.DoModal();
        EXPECT_TRUE(driver.Ran());
        EXPECT_FALSE(driver.WasForcedClosed());
        EXPECT_EQ(nullptr, about.GetSurface());
        return result;
    }

    static void ClickAnywhere(HWND window) { ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(17, 9)); }
    static void PressEscape(HWND window) { ModalDriver::PressKey(window, VK_ESCAPE); }

    static CString* background;
    DWORD clockNow = 1000;
    int pushes = 0;
    AboutShown shown;
};
CString* LixAboutTest::background = nullptr;

TEST_F(LixAboutTest, SizeComesFromTheImageWhereNotGivenAndTheBoxIsCentredTopMostWithoutCaption)
{
    struct Case
    {
        int width, height;
        bool image;
        int expectedWidth, expectedHeight;
    } cases[] = {
        {0, 0, true, 300, 200},
        {-5, 150, true, 300, 150},
        {400, 100, true, 400, 100},
        {250, 120, false, 250, 120},
    };
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN), screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.image ? " image" : " no image"));
        CLixAbout about(c.width, c.height, c.image ? *background : CString("Z:\\missing\\about.png"), "");
        EXPECT_EQ(IDOK, Run(about, &ClickAnywhere));

        EXPECT_EQ(c.expectedWidth, shown.width);
        EXPECT_EQ(c.expectedHeight, shown.height);
        EXPECT_EQ((screenWidth - c.expectedWidth) / 2, shown.window.left);
        EXPECT_EQ((screenHeight - c.expectedHeight) / 2, shown.window.top);
        EXPECT_EQ(c.expectedWidth, shown.window.right - shown.window.left);
        EXPECT_EQ(c.expectedHeight, shown.window.bottom - shown.window.top);
        EXPECT_EQ(0, shown.style & WS_CAPTION);
        EXPECT_NE(0, shown.exStyle & WS_EX_TOPMOST);
        EXPECT_NE(0, shown.exStyle & WS_EX_LAYERED);
        DWORD corner = shown.Pixel(3, c.expectedHeight - 3);
        EXPECT_TRUE(Near(c.image ? kLeftColour : kPlainWhite, corner)) << std::hex << corner;
    }
}

// An image past a skin picture's limit is never decoded: the box keeps the size it is given and
// shows the translucent white stand-in.
TEST_F(LixAboutTest, AnImageTooLargeToDecodeGivesTheStandIn)
{
    const CString folder = TestPaths::MakeTempFolder("abouthuge");
    ASSERT_TRUE(PictureFiles::WritePlainPng(folder + "\\about.png", 16384, 16384, RGB(0, 0, 255)));
    CLixAbout about(250, 120, folder + "\\about.png", "");
    EXPECT_EQ(IDOK, Run(about, &ClickAnywhere));
    EXPECT_EQ(250, shown.width);
    EXPECT_EQ(120, shown.height);
    EXPECT_TRUE(Near(kPlainWhite, shown.Pixel(3, 117))) << std::hex << shown.Pixel(3, 117);
    TestPaths::RemoveTree(folder);
}

// The box takes its cut margins as left, right, top, bottom: the top band keeps its 30 rows and
// the left band its 40 columns while the rest stretches.
TEST_F(LixAboutTest, BackgroundIsLaidOutByTheCutMargins)
{
    CLixAbout about(400, 100, *background, "");
    about.SetBackgroundCut(kLeftBand, 0, kTopBand, 0);
    EXPECT_EQ(IDOK, Run(about, &ClickAnywhere));
    ASSERT_EQ(400, shown.width);

    EXPECT_TRUE(Near(kTopColour, shown.Pixel(300, kTopBand - 4))) << std::hex << shown.Pixel(300, kTopBand - 4);
    EXPECT_TRUE(Near(kMiddleColour, shown.Pixel(300, kTopBand + 4))) << std::hex << shown.Pixel(300, kTopBand + 4);
    EXPECT_TRUE(Near(kLeftColour, shown.Pixel(kLeftBand - 4, 80))) << std::hex << shown.Pixel(kLeftBand - 4, 80);
    EXPECT_TRUE(Near(kMiddleColour, shown.Pixel(kLeftBand + 4, 80))) << std::hex << shown.Pixel(kLeftBand + 4, 80);
}

TEST_F(LixAboutTest, EmptyTextShowsTheSystemName)
{
    std::vector<DWORD> pictures[2];
    const char* texts[] = {"", "Kavri"};
    for (int i = 0; i < 2; ++i) {
        CLixAbout about(160, 60, "", texts[i]);
        EXPECT_EQ(IDOK, Run(about, &ClickAnywhere));
        pictures[i] = shown.pixels;
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
    int textPixels = 0;
    for (DWORD pixel : pictures[0]) textPixels += Near(kPlainWhite, pixel) ? 0 : 1;
    EXPECT_GT(textPixels, 20);
}

TEST_F(LixAboutTest, ClickAndEnterGiveOkEscapeGivesCancelEachAfterAZoomOut)
{
    struct Case
    {
        const char* name;
        std::function<void(HWND)> close;
        INT_PTR result;
    } cases[] = {
        {"click", &ClickAnywhere, IDOK},
        {"enter", [](HWND window) { ModalDriver::PressKey(window, VK_RETURN); }, IDOK},
        {"escape", &PressEscape, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pushes = 0;
        CLixAbout about(200, 80, *background, "");
        EXPECT_EQ(c.result, Run(about, c.close));
        EXPECT_GT(shown.pushesBeforeClosing, 1);  // the first empty picture, then the zoom-in
        EXPECT_GT(pushes, shown.pushesBeforeClosing);
    }
}

TEST_F(LixAboutTest, PictureForReview)
{
    CLixAbout about(0, 0, *background,
                    "<font size=14pt color=white><b>Kavri</b></font><br>"
                    "<font color=#88EEFF>Desktop widgets</font><br><i>about box</i>");
    about.SetBackgroundCut(kLeftBand, 0, kTopBand, 0);
    about.SetTextMargins(kLeftBand, 0, kTopBand, 0);
    EXPECT_EQ(IDCANCEL, Run(about, &PressEscape));
    CString path = PngWriter::SaveArgb("LixAbout.png", shown.pixels.data(), shown.width, shown.height);
    EXPECT_FALSE(path.IsEmpty());

    // The bands stay clear of the text; the text stands in the middle, its white title included.
    ASSERT_EQ(kImageWidth, shown.width);
    ASSERT_EQ(kImageHeight, shown.height);
    EXPECT_TRUE(Near(kMiddleColour, shown.Pixel(290, 190))) << std::hex << shown.Pixel(290, 190);
    int bandTextPixels = 0, textPixels = 0, whitePixels = 0;
    RECT text = { kImageWidth, kImageHeight, 0, 0 };
    for (int y = 0; y < kImageHeight; ++y)
        for (int x = 0; x < kImageWidth; ++x) {
            DWORD pixel = shown.Pixel(x, y);
            if (y < kTopBand || x < kLeftBand) {
                bandTextPixels += !Near(y < kTopBand ? kTopColour : kLeftColour, pixel);
                continue;
            }
            if (Near(kMiddleColour, pixel)) continue;
            ++textPixels;
            whitePixels += (pixel & 0xFFFFFF) == 0xFFFFFF;
            text = { std::min<LONG>(text.left, x), std::min<LONG>(text.top, y), std::max<LONG>(text.right, x + 1),
                     std::max<LONG>(text.bottom, y + 1) };
        }
    EXPECT_EQ(0, bandTextPixels);
    EXPECT_GT(textPixels, 100);
    EXPECT_GT(whitePixels, 10);
    // Centred in what the margins leave, not in the whole box.
    EXPECT_NEAR((kLeftBand + kImageWidth) / 2, (text.left + text.right) / 2, 6);
    EXPECT_NEAR((kTopBand + kImageHeight) / 2, (text.top + text.bottom) / 2, 6);
}

// The about boxes of the host and of the clock with their shipped English texts: the heading is
// taller than the body text under it, as the mark-up's font sizes say; both are saved.
TEST_F(LixAboutTest, ShippedTextsShowTheirHeadingLargerThanTheBody)
{
    struct Case
    {
        const char *picture, *trad, *key, *image;
        int width, height, cut, left, right, top, bottom, hPosition, vPosition;
    } cases[] = {
        { "about-kavri.png", "/Kavri.Trad", "MsgAbout", "/KavriAbout.png", 230, 230, 10, 10, 10, 10, 70, 0, 0 },
        { "about-pellarn.png", "/PlugLix/Pellarn/Trad/Pellarn.Trad", "AboutTextHTML",
          "/PlugLix/Pellarn/Skin/Default/About.png", 230, 110, 14, 14, 14, 14, 14, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        CString trad = TestPaths::FromUnixPath(CString(KAVRI_APP_SOURCE) + c.trad);
        CString text;
        for (int n = 1; n <= 5; ++n) {
            char line[258] = {};
            CString key;
            key.Format("%s%d", c.key, n);
            ::GetPrivateProfileStringA("EN", key, "", line, sizeof(line), trad);
            text += line;
        }

        CHtmlPainter painter;
        painter.SetMaxWidth(c.width - c.left - c.right);
        HDC dc = ::CreateCompatibleDC(nullptr);
        SIZE size;
        painter.PrepareText(dc, text, &size);
        ::DeleteDC(dc);
        const std::vector<HtmlLineRecord>& lines = painter.GetLineRecords();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_GT(lines[0].lineHeight, lines[1].lineHeight);

        CLixAbout about(c.width, c.height, TestPaths::FromUnixPath(CString(KAVRI_APP_SOURCE) + c.image), text);
        about.SetBackgroundCut(c.cut, c.cut, c.cut, c.cut);
        about.SetTextMargins(c.left, c.right, c.top, c.bottom);
        about.SetTextPosition(c.hPosition, c.vPosition);
        EXPECT_EQ(IDCANCEL, Run(about, &PressEscape));
        EXPECT_FALSE(PngWriter::SaveArgb(c.picture, shown.pixels.data(), shown.width, shown.height).IsEmpty());
    }
}

} // namespace
