// Setters: clamps, the redraw mark, and the switches each loader leaves behind.
#include "LayerImageFixture.h"

using namespace Gdiplus;

namespace {

// A rendered, valid picture: any later setter that marks it makes Render answer TRUE.
struct FreshPicture
{
    CLayerImage image;
    explicit FreshPicture(int width = 40, int height = 30) : image(width, height, TRUE)
    {
        image.Render();
    }
};

} // namespace

// Every picture waits for its first drawing to make its bitmap (a layer never shown holds none);
// a kept one holds it from then on.
TEST_F(LayerImageTest, TheBitmapIsMadeAtTheFirstDrawingAndKeptOrReleased)
{
    CLayerImage kept(20, 10, TRUE);
    EXPECT_EQ(nullptr, kept.GetBitmap());
    EXPECT_FALSE(kept.IsValid());
    kept.Resize(30, 10);
    EXPECT_EQ(nullptr, kept.GetBitmap()) << "nor does a resize make one";

    CLayerImage loose(20, 10, FALSE);
    EXPECT_EQ(nullptr, loose.GetBitmap());
    EXPECT_TRUE(loose.Render());
    ASSERT_NE(nullptr, loose.GetBitmap());
    EXPECT_FALSE(loose.Render()) << "a valid picture is not drawn again";
    loose.ReleaseBitmap();
    EXPECT_EQ(nullptr, loose.GetBitmap());
    EXPECT_FALSE(loose.IsValid());

    kept.Render();
    ASSERT_NE(nullptr, kept.GetBitmap());
    EXPECT_EQ(30u, kept.GetBitmap()->GetWidth());
    kept.ReleaseBitmap();
    EXPECT_NE(nullptr, kept.GetBitmap()) << "a kept bitmap is never released";
    EXPECT_TRUE(kept.IsValid());
}

TEST_F(LayerImageTest, FramesClampWidthAndIgnoreZero)
{
    FreshPicture p(100, 100);
    p.image.SetFocusFrame(-3, 255, 0, 0, 0);
    p.image.SetBorder(0, 255, 0, 0, 0);
    EXPECT_TRUE(p.image.IsValid()) << "a frame of no width changes nothing";

    p.image.SetBorder(25, 255, 300, -4, 0);
    ASSERT_TRUE(p.image.Render());
    EXPECT_EQ(0xFFFF0000u, PixelAt(p.image, 19, 50)) << "width clamped to 20, colour to 0..255";
    EXPECT_EQ(0, AlphaAt(p.image, 21, 50));

    p.image.SetFocusFrame(4, 255, 0, 0, 255);
    p.image.Render();
    EXPECT_TRUE(MatchingBounds(p.image.GetBitmap(), [](ARGB v) { return v == 0xFF0000FF; }).IsEmpty())
        << "configured but not shown";
    p.image.ShowFocusFrame(TRUE);
    p.image.Render();
    PixelBox blue = MatchingBounds(p.image.GetBitmap(), [](ARGB v) { return v == 0xFF0000FF; });
    EXPECT_EQ(0, blue.left);
    EXPECT_EQ(100, blue.right);
    EXPECT_EQ(0xFFFF0000u, PixelAt(p.image, 10, 50)) << "the dotted frame lies over the border";
}

TEST_F(LayerImageTest, BackgroundColourWithNoAlphaKeepsThePictureAsItWas)
{
    FreshPicture p;
    p.image.SetBackgroundColor(200, 10, 20, 30);
    ASSERT_TRUE(p.image.Render());
    EXPECT_EQ(Color::MakeARGB(200, 10, 20, 30), PixelAt(p.image, 5, 5));
    p.image.SetBackgroundColor(0, 1, 2, 3);
    EXPECT_TRUE(p.image.IsValid());
    p.image.SetMeterLevel(50); // no bar: changes the level only, yet marks for redraw
    p.image.Render();
    EXPECT_EQ(0, AlphaAt(p.image, 5, 5)) << "the stored colour with alpha 0 is drawn at the next redraw";
}

TEST_F(LayerImageTest, RedrawMarksFollowChanges)
{
    struct Case
    {
        const char* name;
        std::function<void(CLayerImage&)> first, again;
        bool marksAgain;
    };
    const Case cases[] = {
        {"zoom", [](CLayerImage& i) { i.SetImageZoomPercent(250); },
         [](CLayerImage& i) { i.SetImageZoomPercent(200); }, false},
        {"angle", [](CLayerImage& i) { i.SetAngle(-90); },
         [](CLayerImage& i) { i.SetAngle(0); }, false},
        {"cursor percent", [](CLayerImage& i) { i.SetCursorPercent(120); },
         [](CLayerImage& i) { i.SetCursorPercent(100); }, false},
        {"cursor horizontal", [](CLayerImage& i) { i.SetCursorHorizontal(1); },
         [](CLayerImage& i) { i.SetCursorHorizontal(2); }, false},
        {"image last", [](CLayerImage& i) { i.SetImageLast(TRUE); },
         [](CLayerImage& i) { i.SetImageLast(FALSE); }, false},
        {"luminosity back to 100", [](CLayerImage& i) { i.SetImageLumPercent(150); },
         [](CLayerImage& i) { i.SetImageLumPercent(100); }, true},
        {"same luminosity", [](CLayerImage& i) { i.SetImageLumPercent(150); },
         [](CLayerImage& i) { i.SetImageLumPercent(150); }, false},
        {"image alpha", [](CLayerImage& i) { i.SetImageAlphaPercent(40); },
         [](CLayerImage& i) { i.SetImageAlphaPercent(40); }, false},
        {"same text", [](CLayerImage& i) { i.UpdateText("abc"); },
         [](CLayerImage& i) { i.UpdateText("abc"); }, false},
        {"background alpha", [](CLayerImage& i) { i.SetBackgroundAlphaPercent(40); },
         [](CLayerImage& i) { i.SetBackgroundAlphaPercent(40); }, true},
    };
    for (const Case& c : cases) {
        FreshPicture p;
        c.first(p.image);
        p.image.Render();
        c.again(p.image);
        EXPECT_EQ(c.marksAgain, !p.image.IsValid()) << c.name;
    }
}

TEST_F(LayerImageTest, TextMarginsWithoutRoomSwitchTheLabelOffForGood)
{
    FreshPicture p(40, 30);
    p.image.SetText("W", "Tahoma", 20, 0, 0, 0, 0, 255, 0, 0, 0);
    p.image.SetTextMargins(20, 0, 20, 0);
    p.image.Render();
    EXPECT_TRUE(OpaqueBounds(p.image).IsEmpty());
    p.image.SetTextMargins(1, 1, 1, 1);
    p.image.Render();
    EXPECT_TRUE(OpaqueBounds(p.image).IsEmpty()) << "only SetText switches the label on again";
    p.image.SetText("W", "Tahoma", 20, 0, 0, 0, 0, 255, 0, 0, 0);
    p.image.Render();
    EXPECT_FALSE(OpaqueBounds(p.image).IsEmpty());
}

TEST_F(LayerImageTest, LoadersRejectMissingFilesAndCutsWithoutRoom)
{
    CString image = MakeSolidImage("solid.png", 10, 10, 0xFF00FF00);
    FreshPicture p(40, 30);
    p.image.SetBackgroundImage(m_folder + "\\missing.png", 0, 0, 0, 0);
    EXPECT_TRUE(p.image.IsValid()) << "a missing background image leaves the picture as it was";
    p.image.SetBackgroundImage(image, 5, 0, 5, 0);
    p.image.Render();
    EXPECT_TRUE(OpaqueBounds(p.image).IsEmpty()) << "cuts as wide as the image leave no centre";

    p.image.SetCursorImage(image, 0, 10, 0, 0, 0, 0);
    p.image.SetCursorVisible(TRUE);
    p.image.Render();
    EXPECT_EQ(1, OpaqueBounds(p.image).Width()) << "a cursor of width 0 is one pixel wide";
    p.image.SetCursorImage(image, 4, 10, 2, 0, 2, 0);
    EXPECT_TRUE(p.image.IsValid()) << "the unload waits for another redraw";
    p.image.SetBackgroundAlphaPercent(100);
    p.image.Render();
    EXPECT_TRUE(OpaqueBounds(p.image).IsEmpty()) << "cuts filling the cursor unload it";
}

TEST_F(LayerImageTest, CursorMarginsWithoutRoomUnloadTheCursor)
{
    CString image = MakeSolidImage("cursor.png", 4, 4, 0xFF0000FF);
    FreshPicture p(20, 20);
    p.image.SetCursorImage(image, 4, 4, 0, 0, 0, 0);
    p.image.SetCursorVisible(TRUE);
    p.image.Render();
    p.image.SetCursorMargins(-5, 10, 0, 10);
    EXPECT_TRUE(p.image.IsValid()) << "the unload does not mark for redraw";
    p.image.SetCursorPercent(50);
    p.image.Render();
    EXPECT_TRUE(OpaqueBounds(p.image).IsEmpty());
}

TEST_F(LayerImageTest, FileImageAfterShellItemShowsTheFile)
{
    CString file = MakeSolidImage("file.png", 8, 8, 0xFFFF0000);
    CLayerImage image(16, 16, TRUE);
    HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
    image.SetImageFromIcon(icon, 0, 0, 0, 0);
    image.SetImage(file, 0, 0, 0, 0);
    image.Render();
    EXPECT_EQ(0xFFFF0000u, PixelAt(image, 8, 8));
    image.SetImage(m_folder + "\\gone.png", 0, 0, 0, 0);
    EXPECT_FALSE(image.IsValid()) << "dropping a file image marks for redraw";
    image.Render();
    EXPECT_TRUE(OpaqueBounds(image).IsEmpty());
}

TEST_F(LayerImageTest, EmptyHtmlTextSwitchesOffWithoutRedraw)
{
    FreshPicture p;
    p.image.SetHtmlText("", 0, 0, 0, 0);
    EXPECT_TRUE(p.image.IsValid());
}
