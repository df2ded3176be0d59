// HTML text: the painter's colours with the alpha of its white mask pass, placed in the margins.
#include "LayerImageFixture.h"

using namespace Gdiplus;

namespace {

const char* const kMarkup = "<font color=red><b>Hello</b></font>";

PixelBox HtmlBounds(BOOL keep, int hPosition, int vPosition)
{
    CLayerImage image(160, 60, keep);
    image.SetHtmlText(kMarkup, 4, 4, 4, 4);
    image.SetHtmlHPosition(hPosition);
    image.SetHtmlVPosition(vPosition);
    image.Render();
    return OpaqueBounds(image);
}

} // namespace

TEST_F(LayerImageTest, HtmlTextTakesItsAlphaFromTheMask)
{
    CLayerImage image(160, 60, TRUE);
    image.SetHtmlText(kMarkup, 0, 0, 0, 0);
    image.Render();
    SavePicture("layerimage-html.png", image);
    PixelBox text = OpaqueBounds(image);
    ASSERT_FALSE(text.IsEmpty());
    PixelBox solid = OpaqueBounds(image, 200);
    ASSERT_FALSE(solid.IsEmpty()) << "the glyph cores are opaque";
    PixelBox reddish = MatchingBounds(image.GetBitmap(), [](ARGB v) {
        return Channel(v, 24) > 200 && Channel(v, 16) > 200 && Channel(v, 8) < 60;
    });
    EXPECT_FALSE(reddish.IsEmpty()) << "mark-up colours survive";
    EXPECT_EQ(0, AlphaAt(image, 0, 0)) << "the rest stays transparent";

    image.SetHtmlAlphaPercent(50);
    image.Render();
    EXPECT_TRUE(OpaqueBounds(image, 130).IsEmpty());
    EXPECT_FALSE(OpaqueBounds(image, 100).IsEmpty());
}

TEST_F(LayerImageTest, HtmlTextIsPlacedInsideItsMargins)
{
    for (BOOL keep : {TRUE, FALSE}) {
        PixelBox centred = HtmlBounds(keep, 0, 0);
        PixelBox left = HtmlBounds(keep, 1, 1);
        PixelBox right = HtmlBounds(keep, 2, 2);
        ASSERT_FALSE(centred.IsEmpty());
        // The ink lies somewhere inside the text's box; the box moves, so do its relations.
        EXPECT_GE(left.left, 4);
        EXPECT_GE(left.top, 4);
        EXPECT_LE(right.right, 156);
        EXPECT_LE(right.bottom, 56);
        EXPECT_EQ(centred.Width(), left.Width());
        EXPECT_NEAR(centred.left - left.left, right.left - centred.left, 1) << "kept " << keep;
        EXPECT_NEAR(centred.top - left.top, right.top - centred.top, 1) << "kept " << keep;
        PixelBox quarter = HtmlBounds(keep, 0, 3), threeQuarters = HtmlBounds(keep, 0, 4);
        int room = right.top - left.top;
        EXPECT_NEAR(room / 4, quarter.top - left.top, 1);
        EXPECT_NEAR(3 * room / 4, threeQuarters.top - left.top, 1);
    }
}

TEST_F(LayerImageTest, KeptHtmlFollowsAResize)
{
    CLayerImage image(160, 60, TRUE);
    image.SetHtmlText(kMarkup, 0, 0, 0, 0);
    image.Render();
    PixelBox before = OpaqueBounds(image);
    image.Resize(200, 100);
    ASSERT_TRUE(image.Render());
    PixelBox after = OpaqueBounds(image);
    EXPECT_EQ(200u, image.GetBitmap()->GetWidth());
    EXPECT_EQ(before.Width(), after.Width());
    EXPECT_NEAR(20, after.left - before.left, 1) << "still centred";
    EXPECT_NEAR(20, after.top - before.top, 1);
}
