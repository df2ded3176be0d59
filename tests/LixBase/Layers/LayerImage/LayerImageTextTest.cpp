// Label text: shadow, outline, text box and vertical text; measuring.
#include "LayerImageFixture.h"

using namespace Gdiplus;

namespace {

// Strong pixels only: the soft edge (a tenth of the text alpha) stays out of the bounds.
const int kStrong = 40;

// Pixels where only the grey shadow (alpha 50) lies: neither text nor outline covers them.
bool ShadowOnly(ARGB v)
{
    int a = Channel(v, 24), r = Channel(v, 16), g = Channel(v, 8), b = Channel(v, 0);
    return a >= 30 && a <= 70 && r == g && g == b && r >= 40 && r <= 60;
}

struct Label
{
    CLayerImage image;
    Label(int fontSize, BOOL shadowed, int outlineAlpha) : image(120, 50, TRUE)
    {
        image.SetText("H", "Tahoma", fontSize, 0, 0, 0, 0, 255, 0, 0, 0);
        image.SetTextShadowed(shadowed);
        image.SetTextOutline(outlineAlpha, 255, 0, 0);
        image.Render();
    }
};

} // namespace

TEST_F(LayerImageTest, LabelShadowSitsBelowRightOfTheText)
{
    struct Case
    {
        int fontSize, outlineAlpha;
        int first, last; // shadow offsets of its nearest and farthest copy
    };
    const Case cases[] = {
        {14, 0, 1, 1},   // one copy at (1, 1)
        {14, 255, 2, 2}, // an outline pushes the shadow to (2, 2)
        {15, 0, 1, 2},   // above 14 pixels four copies from (1, 1) to (2, 2)
        {15, 255, 2, 3},
    };
    for (const Case& c : cases) {
        PixelBox bare = OpaqueBounds(Label(c.fontSize, FALSE, 0).image, 128);
        Label shadowed(c.fontSize, TRUE, c.outlineAlpha);
        PixelBox shadow = MatchingBounds(shadowed.image.GetBitmap(), ShadowOnly);
        ASSERT_FALSE(shadow.IsEmpty()) << c.fontSize;
        EXPECT_EQ(bare.right + c.last, shadow.right) << c.fontSize << " outline " << c.outlineAlpha;
        EXPECT_EQ(bare.bottom + c.last, shadow.bottom) << c.fontSize << " outline " << c.outlineAlpha;
        if (c.outlineAlpha == 0) {
            EXPECT_EQ(bare.left + c.first, shadow.left) << c.fontSize;
        }
    }
    Label big(30, TRUE, 255);
    SavePicture("layerimage-label-shadow-outline.png", big.image);
}

TEST_F(LayerImageTest, LabelOutlineRingsTheTextInItsColour)
{
    CLayerImage image(120, 50, TRUE);
    image.SetText("H", "Tahoma", 20, 0, 0, 0, 0, 255, 0, 0, 0);
    image.Render();
    PixelBox bare = OpaqueBounds(image, 200);
    image.SetTextOutline(255, 255, 0, 0);
    image.Render();
    int middle = (bare.top + bare.bottom) / 2;
    ARGB ring = PixelAt(image, bare.left - 1, middle);
    EXPECT_EQ(255, Channel(ring, 24));
    EXPECT_GT(Channel(ring, 16), 200) << "outline red";
    EXPECT_LT(Channel(PixelAt(image, bare.left, middle), 16), 60) << "text stays black";
}

TEST_F(LayerImageTest, LabelTextBoxIsOnePixelShortOfTheMeasure)
{
    CLayerImage image(200, 60, TRUE);
    image.SetText("Box", "Tahoma", 16, 0, 1, 1, 0, 255, 0, 0, 0);
    image.SetTextBox(255, 0, 255, 0);
    image.Render();
    PixelBox box = MatchingBounds(image.GetBitmap(), [](ARGB v) { return v == 0xFF00FF00; });
    CSize measured = CLayerImage::MeasureText(200, "Box", "Tahoma", 16, 0, 1, 1, 0);
    EXPECT_EQ(0, box.left);
    EXPECT_EQ(0, box.top);
    EXPECT_NEAR(measured.cx - 2, box.Width(), 1);
    EXPECT_NEAR(measured.cy - 2, box.Height(), 1);
}

TEST_F(LayerImageTest, VerticalLabelRunsDownThePicture)
{
    CLayerImage image(40, 160, TRUE);
    image.SetText("Vertical", "Tahoma", 16, 0, 0, 0, 1, 255, 0, 0, 128);
    image.Render();
    SavePicture("layerimage-vertical-label.png", image);
    PixelBox text = OpaqueBounds(image, kStrong);
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_GT(text.Height(), 3 * text.Width());
    EXPECT_NEAR(80, (text.top + text.bottom) / 2, 3) << "centred along the box";

    CSize across = CLayerImage::MeasureText(1000, "Vertical", "Tahoma", 16, 0, 0, 0, 0);
    CSize down = CLayerImage::MeasureTextForHeight(1000, "Vertical", "Tahoma", 16, 0, 0, 0, 1);
    EXPECT_EQ(across.cx, down.cy);
    EXPECT_EQ(across.cy, down.cx);
}

TEST_F(LayerImageTest, MeasuringWrapsInItsBoxAndAnswersOneForNothing)
{
    EXPECT_EQ(CSize(1, 1), CLayerImage::MeasureText(100, "", "Tahoma", 12, 0, 0, 0, 0));
    EXPECT_EQ(CSize(1, 1), CLayerImage::MeasureText(100, "Text", "No Such Family", 12, 0, 0, 0, 0));
    CSize line = CLayerImage::MeasureText(1000, "one two three", "Tahoma", 12, 0, 0, 0, 0);
    CSize wrapped = CLayerImage::MeasureText(40, "one two three", "Tahoma", 12, 0, 0, 0, 0);
    EXPECT_GT(line.cx, 40);
    EXPECT_LE(wrapped.cx, 41);
    EXPECT_GE(wrapped.cy, 2 * line.cy - 2);
    CSize bold = CLayerImage::MeasureText(1000, "one two three", "Tahoma", 12, 2, 0, 0, 0);
    EXPECT_GT(bold.cx, line.cx);
    EXPECT_EQ(line, CLayerImage::MeasureTextForHeight(100, "one two three", "Tahoma", 12, 0, 0, 0, 0));
}
