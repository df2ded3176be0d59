// Renders a balloon with an HTML text, a link, a gradient fill and a soft shadow into a PNG
// under the build tree, for a reviewer to look at.
#include "ToolTipFixture.h"
#include "EffectTestSupport.h"

using EffectTest::Rgb;

class ToolTipRender : public ToolTipFixture
{
};

TEST_F(ToolTipRender, WritesAPngOfABalloonWithHtmlTextAndALink)
{
    tip.SetShadowParams(6, 6, 50, TRUE, 7, 7);
    tip.SetBorderColor(RGB(90, 90, 120), 1, 1);
    TipToolInfo tool;
    tool.text = "<b>Kavri</b> balloon tip<br>with <font color=#c00000>HTML</font> text and "
                "<a href=\"http://example.com/kavri\">a link</a>";
    tool.overrideMask = TIP_OVERRIDE_FILL_EFFECT | TIP_OVERRIDE_FILL_COLORS;
    tool.fillEffect = EFFECT_VGRADIENT;
    tool.fill[0] = RGB(255, 255, 255);
    tool.fill[1] = RGB(255, 250, 220);
    tool.fill[2] = RGB(255, 236, 170);
    tip.AddToolInfo(CWnd::FromHandle(button), &tool);
    ShowAt({ 150, 125 });
    ASSERT_TRUE(IsTipVisible());

    const RECT window = tip.GetTipRect();
    const int margin = 10;
    CPixelBuffer canvas;
    EffectTest::MakeCanvas(canvas, window.right + 2 * margin, window.bottom + 2 * margin,
                           0x00ffffff);
    SetViewportOrgEx(canvas.GetDC(), margin, margin, nullptr);
    tip.DrawTip(canvas.GetDC(), 0);
    SetViewportOrgEx(canvas.GetDC(), 0, 0, nullptr);
    EffectTest::SavePng("tooltip-balloon.png", canvas);

    const RECT body = tip.GetBodyRect();
    EXPECT_EQ(0xffffffu, Rgb(canvas, margin, margin));  // outside the rounded corner
    EXPECT_EQ(0x5a5a78u, Rgb(canvas, margin + (body.left + body.right) / 2, margin + body.top));
    // The shadow darkens the ground right of and below the balloon.
    const DWORD shadow = Rgb(canvas, margin + body.right + 3, margin + (body.top + body.bottom) / 2);
    EXPECT_LT(shadow & 0xff, 0xf0u);
    EXPECT_EQ(0u, EffectTest::CountChangedOutside(canvas, { margin, margin, margin + window.right,
                                                            margin + window.bottom },
                                                  0x00ffffff));

    // Half transparent: the body blends with the white ground.
    CPixelBuffer faded;
    EffectTest::MakeCanvas(faded, window.right, window.bottom, 0x00000000);
    tip.DrawTip(faded.GetDC(), 50);
    const DWORD inside = Rgb(faded, body.left + 4, (body.top + body.bottom) / 2);
    EXPECT_NEAR(0x7f, (int)((inside >> 16) & 0xff), 1);
}

// The shadow fades with the tip: at full opacity the ground takes the shadow's darkness (50 %:
// half its light), at 60 % transparency 60 % of the rest of the light comes back.
TEST_F(ToolTipRender, ShadowFadesWithTheTip)
{
    tip.SetShadowParams(6, 6, 50, FALSE, 0, 0);
    tip.AddTool(CWnd::FromHandle(button), "A shadowed tip");
    ShowAt({ 150, 125 });
    ASSERT_TRUE(IsTipVisible());
    const RECT window = tip.GetTipRect(), body = tip.GetBodyRect();
    struct Case { int transparency; int light; } cases[] = { { 0, 128 }, { 60, 128 + 127 * 60 / 100 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transparency);
        CPixelBuffer canvas;
        EffectTest::MakeCanvas(canvas, window.right, window.bottom, 0x00ffffff);
        tip.DrawTip(canvas.GetDC(), c.transparency);
        // Right of the body, where only the shadow falls.
        const DWORD shadow = Rgb(canvas, body.right + 3, (body.top + body.bottom) / 2);
        EXPECT_NEAR(c.light, static_cast<int>(shadow & 0xff), 3);
    }
}
