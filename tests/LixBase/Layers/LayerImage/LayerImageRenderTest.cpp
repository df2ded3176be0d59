// Rendering passes: fitting, zoom and alignment, nine slices, colour matrices, rotation, bar,
// cursor, pass order and icons.
#include "LayerImageFixture.h"
#include "EasyPidl.h"
#include "LayerImageSupport.h"
#include "LayerTurnedImage.h"
#include "PictureBytes.h"
#include "TestPaths.h"

using namespace Gdiplus;

namespace {

bool SameBox(const PixelBox& a, const PixelBox& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Scaled images have soft edge rows where they start between pixels: one pixel of slack.
bool NearBox(const PixelBox& a, const PixelBox& b)
{
    return abs(a.left - b.left) <= 1 && abs(a.top - b.top) <= 1 && abs(a.right - b.right) <= 1 &&
           abs(a.bottom - b.bottom) <= 1;
}

std::string Describe(const PixelBox& box)
{
    char text[80];
    sprintf(text, "(%d, %d)-(%d, %d)", box.left, box.top, box.right, box.bottom);
    return text;
}

// A 32 x 32 icon made from a colour bitmap and a mask; alpha 0 everywhere means "no alpha".
HICON MakeIcon(const std::function<DWORD(int, int)>& pixel, const std::function<bool(int, int)>& masked)
{
    BITMAPV5HEADER header = {};
    header.bV5Size = sizeof(header);
    header.bV5Width = 32;
    header.bV5Height = -32;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen, (BITMAPINFO*)&header, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            ((DWORD*)bits)[y * 32 + x] = pixel(x, y);
    WORD maskRows[32 * 2] = {};
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            if (masked(x, y))
                ((BYTE*)maskRows)[y * 4 + x / 8] |= (BYTE)(0x80 >> (x % 8));
    HBITMAP mask = CreateBitmap(32, 32, 1, 1, maskRows);
    ICONINFO info = {TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(color);
    DeleteObject(mask);
    return icon;
}

} // namespace

TEST_F(LayerImageTest, ImageIsFittedZoomedAndAligned)
{
    CString bar = MakeSolidImage("wide.png", 64, 32, 0xFF202020);
    struct Case
    {
        int zoom, hAlign, vAlign, margin;
        PixelBox expected;
    };
    const Case cases[] = {
        {100, 0, 0, 0, {0, 25, 100, 75}},  {100, 0, 3, 0, {0, 12, 100, 62}},
        {100, 0, 4, 0, {0, 37, 100, 87}},  {50, 0, 0, 0, {25, 37, 75, 62}},
        {50, 1, 0, 0, {0, 37, 50, 62}},    {50, 2, 0, 0, {50, 37, 100, 62}},
        {50, 0, 1, 0, {25, 0, 75, 25}},    {50, 0, 2, 0, {25, 75, 75, 100}},
        {100, 0, 0, 10, {10, 30, 90, 70}}, {100, 9, 9, 0, {0, 25, 100, 75}},
    };
    for (BOOL keep : {TRUE, FALSE})
        for (const Case& c : cases) {
            CLayerImage image(100, 100, keep);
            image.SetImage(bar, c.margin, c.margin, c.margin, c.margin);
            image.SetImageZoomPercent(c.zoom);
            image.SetImageHAlign(c.hAlign);
            image.SetImageVAlign(c.vAlign);
            image.Render();
            PixelBox drawn = OpaqueBounds(image, 127);
            EXPECT_TRUE(NearBox(c.expected, drawn))
                << "zoom " << c.zoom << " align " << c.hAlign << "/" << c.vAlign << " margin "
                << c.margin << " kept " << keep << ": " << Describe(drawn);
        }
}

TEST_F(LayerImageTest, AnImageFileIsDecodedOnceForEveryPictureUntilItChanges)
{
    CString path = MakeSolidImage("shared.png", 16, 16, 0xFFFF0000);
    CLayerImage first(32, 32, TRUE), second(32, 32, TRUE), unkept(32, 32, FALSE);
    for (CLayerImage* image : { &first, &second, &unkept })
        image->SetImage(path, 0, 0, 0, 0);
    std::shared_ptr<Bitmap> decoded = LayerImageSupport::LoadImageFile(path);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(3, decoded.use_count()) << "both kept pictures hold the one decoded picture";
    unkept.Render();
    EXPECT_EQ(decoded, LayerImageSupport::LoadImageFile(path)) << "rendering decodes nothing again";

    MakeSolidImage("shared.png", 16, 16, 0xFF0000FF);
    EXPECT_NE(decoded, LayerImageSupport::LoadImageFile(path)) << "a changed file is decoded again";
    unkept.SetAngle(90);  // a square turned a quarter: the same shape, drawn again
    unkept.Render();
    EXPECT_EQ(0xFF0000FFu, PixelAt(unkept, 16, 16));
    second.SetImage(path, 0, 0, 0, 0);
    second.Render();
    EXPECT_EQ(0xFF0000FFu, PixelAt(second, 16, 16));
}

// A skin's picture or an icon file is decoded from the image it draws alone: a picture carrying
// thousands of texts, or an icon file whose other image is made to hold its decoder, shows.
TEST_F(LayerImageTest, AnImageFileIsDecodedFromTheImageItDraws)
{
    using namespace PictureBytes;
    PictureFolder folder("layerdrawn");
    const Bytes hostile = Png({ 32, 32, 8, 6, false }, Deflated(Bytes(16 << 20, '\0')), 8192);
    const CString paths[] = { folder.Write("texts.png", IconPng(16, 0xFFFF0000, Carried(1000))),
                              folder.Write("images.ico", IconFile({ { 16, IconDib(16, 32, 0xFFFF0000) }, { 32, hostile } })) };
    for (const CString& path : paths) {
        SCOPED_TRACE(static_cast<const char*>(path));
        const std::shared_ptr<Bitmap> decoded = LayerImageSupport::LoadImageFile(path);
        ASSERT_TRUE(decoded);
        Color pixel;
        decoded->GetPixel(8, 8, &pixel);
        EXPECT_EQ(0xFFFF0000u, pixel.GetValue());
    }
}

// The widgets of one kind and skin share their backgrounds' nine-slice drawings: one per file,
// size and cuts, drawn again after the file changed. A picture holds no bitmap before it is
// first drawn (a layer never shown costs nothing).
TEST_F(LayerImageTest, NineSliceDrawingsAreSharedUntilTheFileChanges)
{
    CString path = MakeSolidImage("frame.png", 30, 30, 0xFFFF0000);
    CLayerImage first(100, 60, TRUE), second(100, 60, TRUE);
    for (CLayerImage* image : { &first, &second }) {
        image->SetBackgroundImage(path, 10, 10, 10, 10);
        EXPECT_EQ(nullptr, image->GetBitmap()) << "nothing drawn yet";
    }
    EXPECT_EQ(3, LayerImageSupport::LoadImageFile(path).use_count())
        << "both pictures hold the decoded file: the next one set decodes nothing";
    using LayerImageSupport::SharedNineSlice;
    first.Render();
    std::shared_ptr<Bitmap> drawn = SharedNineSlice(path, 100, 60, 10, 10, 10, 10);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(2, drawn.use_count()) << "the drawn picture holds it";
    second.Render();
    EXPECT_EQ(3, drawn.use_count()) << "the second picture shares it";
    struct Other { const char* what; int width, height, cut; } others[] = {
        { "another size", 120, 60, 10 }, { "other cuts", 100, 60, 5 },
    };
    for (const Other& o : others)
        EXPECT_NE(drawn, SharedNineSlice(path, o.width, o.height, o.cut, o.cut, o.cut, o.cut)) << o.what;

    MakeSolidImage("frame.png", 30, 30, 0xFF0000FF);
    std::shared_ptr<Bitmap> redrawn = SharedNineSlice(path, 100, 60, 10, 10, 10, 10);
    EXPECT_NE(drawn, redrawn) << "a changed file is drawn again";
    first.Resize(100, 60);
    first.Render();
    EXPECT_EQ(0xFF0000FFu, PixelAt(first, 50, 30));
    EXPECT_EQ(0xFFFF0000u, PixelAt(second, 50, 30)) << "a picture already drawn keeps its look";
}

TEST_F(LayerImageTest, NineSliceKeepsCornersAndStretchesTheRest)
{
    // Corners carry a checkerboard, so any scaling of them would show.
    auto pattern = [](int x, int y) -> ARGB {
        bool cornerX = x < 10 || x >= 20, cornerY = y < 10 || y >= 20;
        if (cornerX && cornerY)
            return ((x + y) % 2) ? 0xFFFF0000 : 0xFF00FFFF;
        if (cornerX || cornerY)
            return 0xFF00C000;
        return 0x800000FF;
    };
    CString skin = MakeImage("slices.png", 30, 30, pattern);
    for (BOOL keep : {TRUE, FALSE}) {
        CLayerImage image(100, 60, keep);
        image.SetBackgroundImage(skin, 10, 10, 10, 10);
        image.Render();
        for (int y = 0; y < 10; y++)
            for (int x = 0; x < 10; x++) {
                ASSERT_EQ(pattern(x, y), PixelAt(image, x, y)) << x << "," << y << " kept " << keep;
                ASSERT_EQ(pattern(20 + x, 20 + y), PixelAt(image, 90 + x, 50 + y));
                ASSERT_EQ(pattern(20 + x, y), PixelAt(image, 90 + x, y));
            }
        EXPECT_EQ(0xFF00C000u, PixelAt(image, 50, 5)) << "top edge stretched";
        EXPECT_EQ(0xFF00C000u, PixelAt(image, 5, 30)) << "left edge stretched";
        EXPECT_EQ(0x800000FFu, PixelAt(image, 50, 30) & 0xF0FFFFFF) << "centre stretched";
        for (int x = 0; x < 100; x++) ASSERT_GT(AlphaAt(image, x, 30), 0) << "no seam at column " << x;
        for (int y = 0; y < 60; y++) ASSERT_GT(AlphaAt(image, 50, y), 0) << "no seam at row " << y;
        if (keep)
            SavePicture("layerimage-nine-slice.png", image);
    }
}

TEST_F(LayerImageTest, ColourMatrixScalesAlphaAndLuminosity)
{
    struct Case
    {
        ARGB source;
        int lum, alpha;
        int red, green, blue, outAlpha;
    };
    const Case cases[] = {
        {0xFFFF0000, 200, 100, 255, 255, 255, 255}, {0xFF646464, 200, 100, 255, 255, 255, 255},
        {0xFFC86400, 50, 100, 100, 50, 0, 255},     {0xFF646464, 150, 100, 200, 200, 200, 255},
        {0xFF646464, 0, 100, 0, 0, 0, 255},         {0xFF646464, 100, 50, 100, 100, 100, 127},
        {0xFF646464, -20, 100, 0, 0, 0, 255},       {0xFF646464, 300, 100, 255, 255, 255, 255},
    };
    for (const Case& c : cases) {
        CString path = MakeSolidImage("tone.png", 8, 8, c.source);
        CLayerImage image(8, 8, TRUE);
        image.SetBackgroundImage(path, 0, 0, 0, 0);
        image.SetBackgroundLumPercent(c.lum);
        image.SetBackgroundAlphaPercent(c.alpha);
        image.Render();
        ARGB pixel = PixelAt(image, 4, 4);
        EXPECT_NEAR(c.outAlpha, Channel(pixel, 24), 1) << "lum " << c.lum << " alpha " << c.alpha;
        EXPECT_NEAR(c.red, Channel(pixel, 16), 2) << "lum " << c.lum;
        EXPECT_NEAR(c.green, Channel(pixel, 8), 2) << "lum " << c.lum;
        EXPECT_NEAR(c.blue, Channel(pixel, 0), 2) << "lum " << c.lum;
    }
}

TEST_F(LayerImageTest, TurnedVerticalBarLiesHorizontal)
{
    CString bar = MakeSolidImage("tall.png", 10, 40, 0xFF000080);
    CLayerImage image(60, 60, TRUE);
    image.SetImage(bar, 0, 0, 0, 0);
    image.Render();
    PixelBox upright = OpaqueBounds(image, 127);
    EXPECT_TRUE(NearBox({22, 0, 37, 60}, upright)) << Describe(upright);
    image.SetAngle(90);
    ASSERT_TRUE(image.Render());
    PixelBox turned = OpaqueBounds(image, 127);
    EXPECT_NEAR(60, turned.Width(), 1) << Describe(turned);
    EXPECT_NEAR(15, turned.Height(), 1) << Describe(turned);
    EXPECT_NEAR(30, (turned.top + turned.bottom) / 2, 1) << "turned about its centre";
    SavePicture("layerimage-turned-bar.png", image);
}

// Clocks of one skin show the same hands at the same angles: each turn is drawn once for all.
TEST_F(LayerImageTest, LayersTurnedAlikeShareOneTurnedPicture)
{
    CString hand = MakeSolidImage("hand.png", 6, 40, 0xFF800000);
    CLayerImage first(60, 60, TRUE), second(60, 60, TRUE), other(60, 60, TRUE), faint(60, 60, TRUE);
    for (CLayerImage* image : { &first, &second, &other, &faint }) {
        image->SetImage(hand, 0, 0, 0, 0);
        image->SetAngle(30);
    }
    other.SetAngle(60);
    faint.SetImageAlphaPercent(50);
    const int before = TurnedImageDrawCount();
    for (CLayerImage* image : { &first, &second, &other, &faint })
        image->Render();
    EXPECT_EQ(3, TurnedImageDrawCount() - before) << "one turn for the two alike, one each for the others";
    for (int y = 0; y < 60; y += 3)
        for (int x = 0; x < 60; x += 3)
            ASSERT_EQ(PixelAt(first, x, y), PixelAt(second, x, y)) << x << ", " << y;
    EXPECT_NE(PixelAt(first, 38, 12), PixelAt(other, 38, 12));
    EXPECT_NE(PixelAt(first, 38, 12), PixelAt(faint, 38, 12)) << "another tone is another picture";

    first.SetImageLumPercent(100);  // the tone it has: a redraw with nothing changed
    first.Render();
    EXPECT_EQ(3, TurnedImageDrawCount() - before) << "a redraw at an unchanged angle turns nothing";
    first.SetAngle(60);
    first.Render();
    EXPECT_EQ(3, TurnedImageDrawCount() - before) << "the turn the other layer holds";
    SavePicture("layerimage-shared-turn.png", first);
}

TEST_F(LayerImageTest, BarGrowsAlongItsTrack)
{
    struct Case
    {
        int width, height, direction, level;
        int left, top, right, bottom;
        PixelBox expected;
    };
    const Case cases[] = {
        {100, 20, 0, 100, 0, 0, 0, 0, {0, 0, 99, 20}},
        {100, 20, 0, 50, 0, 0, 0, 0, {0, 0, 49, 20}},
        {100, 20, 0, 1, 0, 0, 0, 0, {0, 0, 0, 0}},
        {100, 20, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}},
        {100, 20, 0, 100, 5, 4, 3, 2, {5, 4, 96, 18}},
        {20, 100, 1, 50, 0, 0, 0, 0, {0, 51, 20, 100}},
        {20, 100, 7, 100, 2, 3, 4, 5, {2, 4, 16, 95}},
    };
    for (const Case& c : cases) {
        CLayerImage image(c.width, c.height, TRUE);
        image.SetMeter(c.direction, 255, 0, 0, 255);
        image.SetMeterMargins(c.left, c.top, c.right, c.bottom);
        image.SetMeterLevel(c.level);
        image.Render();
        PixelBox bar = OpaqueBounds(image);
        if (c.expected.IsEmpty())
            EXPECT_TRUE(bar.IsEmpty()) << "level " << c.level;
        else
            EXPECT_TRUE(SameBox(c.expected, bar)) << "level " << c.level << ": " << Describe(bar);
    }
}

TEST_F(LayerImageTest, CursorRunsAlongItsTrack)
{
    CString knob = MakeSolidImage("knob.png", 10, 10, 0xFF00FF00);
    struct Case
    {
        int width, height, horizontal, percent, trackNear;
        int x, y;
    };
    const Case cases[] = {
        {20, 110, 0, 50, 0, 5, 50},  {20, 110, 0, 100, 0, 5, 100}, {20, 110, 0, 0, 0, 5, 0},
        {110, 20, 1, 50, 0, 50, 5},  {20, 110, 0, 100, 6, 5, 100}, {110, 20, 1, 0, 6, 6, 5},
    };
    for (const Case& c : cases) {
        CLayerImage image(c.width, c.height, TRUE);
        image.SetCursorImage(knob, 10, 10, 0, 0, 0, 0);
        image.SetCursorHorizontal(c.horizontal);
        image.SetCursorMargins(c.trackNear, c.trackNear, 0, 0);
        image.SetCursorPercent(c.percent);
        image.Render();
        EXPECT_TRUE(OpaqueBounds(image).IsEmpty()) << "a loaded cursor waits to be shown";
        image.SetCursorVisible(TRUE);
        image.Render();
        PixelBox cursor = OpaqueBounds(image);
        EXPECT_TRUE(SameBox({c.x, c.y, c.x + 10, c.y + 10}, cursor))
            << c.percent << "%: " << Describe(cursor);
        EXPECT_TRUE(image.IsCursorVisible());
        EXPECT_EQ(c.percent, image.GetCursorPercent());
    }
}

TEST_F(LayerImageTest, ImageLastPutsTheBackgroundOnTop)
{
    CString cover = MakeSolidImage("cover.png", 20, 20, 0xFFFF0000);
    CString picture = MakeSolidImage("front.png", 4, 4, 0xFF00FF00);
    CLayerImage image(20, 20, TRUE);
    image.SetBackgroundImage(cover, 0, 0, 0, 0);
    image.SetImage(picture, 0, 0, 0, 10);
    image.SetMeter(0, 255, 0, 0, 255);
    image.SetMeterMargins(0, 15, 0, 0);
    image.Render();
    EXPECT_EQ(0xFF00FF00u, PixelAt(image, 10, 5));
    EXPECT_EQ(0xFF0000FFu, PixelAt(image, 10, 17));
    image.SetImageLast(TRUE);
    image.SetMeterLevel(99);
    image.Render();
    EXPECT_EQ(0xFFFF0000u, PixelAt(image, 10, 5));
    EXPECT_EQ(0xFFFF0000u, PixelAt(image, 10, 17));
}

TEST_F(LayerImageTest, IconsKeepTheirAlphaOrTheirMask)
{
    // Soft icon: alpha falls from left to right; the mask is empty.
    HICON soft = MakeIcon([](int x, int) { return ((DWORD)(x * 8) << 24) | 0x0000FF00; },
                          [](int, int) { return false; });
    // Plain icon: no alpha bytes, the right half masked out.
    HICON plain = MakeIcon([](int, int) { return 0x00FF0000u; }, [](int x, int) { return x >= 16; });
    CLayerImage image(32, 32, TRUE);
    image.SetImageFromIcon(soft, 0, 0, 0, 0);
    image.Render();
    SavePicture("layerimage-soft-icon.png", image);
    EXPECT_NEAR(0, AlphaAt(image, 0, 16), 8);
    EXPECT_NEAR(128, AlphaAt(image, 16, 16), 12);
    EXPECT_NEAR(248, AlphaAt(image, 31, 16), 12);
    image.SetImageFromIcon(plain, 0, 0, 0, 0);
    image.Render();
    EXPECT_EQ(255, AlphaAt(image, 4, 16));
    EXPECT_EQ(0, AlphaAt(image, 28, 16));
    DestroyIcon(soft);
    DestroyIcon(plain);
}

TEST_F(LayerImageTest, ShellItemOfAnUnkeptPictureIgnoresItsMargins)
{
    CoInitialize(nullptr);
    CString file = m_folder + "\\item.txt";
    TestPaths::WriteFileBytes(file, "x", 1);
    {
        CEasyPidl item(file, FALSE);
        HICON probe = item.GetShellIcon();
        if (!probe) {
            CoUninitialize();
            GTEST_SKIP() << "the shell gives no icon here";
        }
        DestroyIcon(probe);
        CLayerImage kept(64, 64, TRUE), loose(64, 64, FALSE);
        kept.SetImageFromShellItem(&item, 10, 10, 10, 10);
        loose.SetImageFromShellItem(&item, 10, 10, 10, 10);
        kept.Render();
        loose.Render();
        PixelBox placed = OpaqueBounds(kept), corner = OpaqueBounds(loose);
        ASSERT_FALSE(corner.IsEmpty());
        EXPECT_NEAR(10, placed.left - corner.left, 1);
        EXPECT_NEAR(10, placed.top - corner.top, 1);
        EXPECT_EQ(placed.Width(), corner.Width()) << "the fitted size still applies";
    }
    CoUninitialize();
}

TEST_F(LayerImageTest, ComposedLayerStacksItsPasses)
{
    CString knob = MakeImage("knob.png", 12, 12, [](int x, int y) {
        return (x - 6) * (x - 6) + (y - 6) * (y - 6) <= 30 ? 0xFFF0F0F0 : 0x00000000;
    });
    CLayerImage image(160, 40, TRUE);
    image.SetBackgroundColor(160, 20, 40, 90);
    image.SetBorder(2, 255, 200, 200, 255);
    image.SetMeter(0, 200, 60, 180, 60);
    image.SetMeterMargins(4, 26, 4, 6);
    image.SetMeterLevel(70);
    image.SetCursorImage(knob, 12, 12, 0, 0, 0, 0);
    image.SetCursorHorizontal(1);
    image.SetCursorMargins(4, 0, 4, 0);
    image.SetCursorPercent(70);
    image.SetCursorVisible(TRUE);
    image.SetText("Volume", "Tahoma", 13, 2, 1, 0, 0, 255, 255, 255, 255);
    image.SetTextMargins(0, 3, 0, 0);
    image.SetTextShadowed(TRUE);
    image.Render();
    SavePicture("layerimage-composed.png", image);
    EXPECT_EQ(Color::MakeARGB(160, 20, 40, 90), PixelAt(image, 150, 10)) << "background";
    EXPECT_EQ(0xFFC8C8FFu, PixelAt(image, 0, 20)) << "border";
    ARGB bar = PixelAt(image, 20, 30);
    EXPECT_GT(Channel(bar, 8), Channel(bar, 16) + 60) << "the green bar over the background";
    EXPECT_EQ(0xFFF0F0F0u, PixelAt(image, 4 + (160 - 8 - 12) * 70 / 100 + 6, 20)) << "cursor on top";
}

TEST_F(LayerImageTest, MarginsWithoutRoomDrawNoImage)
{
    CString bar = MakeSolidImage("room.png", 64, 32, 0xFF202020);
    struct Case
    {
        int left, top, right, bottom;
    };
    const Case cases[] = {{60, 0, 60, 0}, {0, 70, 0, 70}, {100, 0, 0, 0}, {0, 0, 0, 100}};
    for (BOOL keep : {TRUE, FALSE}) {
        for (const Case& c : cases) {
            CLayerImage image(100, 100, keep);
            image.SetImage(bar, c.left, c.top, c.right, c.bottom);
            image.Render();
            EXPECT_TRUE(OpaqueBounds(image).IsEmpty())
                << c.left << "," << c.top << "," << c.right << "," << c.bottom << " kept " << keep;
        }
    }
}

// Unequal cuts keep each corner at its own size, and a resize rebuilds the stretched skin.
TEST_F(LayerImageTest, NineSliceWithUnequalCutsFollowsResizes)
{
    const int cutLeft = 4, cutTop = 6, cutRight = 8, cutBottom = 10, side = 30;
    auto pattern = [=](int x, int y) -> ARGB {
        bool cornerX = x < cutLeft || x >= side - cutRight;
        bool cornerY = y < cutTop || y >= side - cutBottom;
        if (cornerX && cornerY) return 0xFF000000 | (x * 8 << 16) | (y * 8 << 8) | 0x40;
        return cornerX || cornerY ? 0xFF00C000 : 0xFF0000FF;
    };
    CString skin = MakeImage("unequal.png", side, side, pattern);
    for (BOOL keep : {TRUE, FALSE}) {
        CLayerImage image(100, 60, keep);
        image.SetBackgroundImage(skin, cutLeft, cutTop, cutRight, cutBottom);
        for (SIZE size : {SIZE{100, 60}, SIZE{140, 90}}) {
            if (size.cx != 100) {
                ASSERT_TRUE(image.Resize(size.cx, size.cy));
            }
            image.Render();
            const int w = size.cx, h = size.cy;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    bool cornerX = x < cutLeft || x >= side - cutRight;
                    bool cornerY = y < cutTop || y >= side - cutBottom;
                    if (!cornerX || !cornerY) continue;
                    int atX = x < cutLeft ? x : w - (side - x);
                    int atY = y < cutTop ? y : h - (side - y);
                    ASSERT_EQ(pattern(x, y), PixelAt(image, atX, atY))
                        << "corner pixel " << x << "," << y << " at " << w << "x" << h
                        << " kept " << keep;
                }
            EXPECT_EQ(0xFF00C000u, PixelAt(image, w / 2, cutTop - 1)) << "top edge";
            EXPECT_EQ(0xFF00C000u, PixelAt(image, w - cutRight, h / 2)) << "right edge";
            EXPECT_EQ(0xFF00C000u, PixelAt(image, w / 2, h - cutBottom)) << "bottom edge";
            EXPECT_EQ(0xFF0000FFu, PixelAt(image, w / 2, h / 2)) << "centre";
        }
    }
}
