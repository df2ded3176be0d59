// Where a widget's dialog opens: beside the widget on the first side with room, moved along that
// side into the work area of the widget's monitor, never off it.
#include <gtest/gtest.h>
#include "LixDialogPlacement.h"

TEST(LixDialogPlacement, BesideTheWidgetInsideItsMonitor)
{
    const RECT primary = { 0, 0, 1280, 1024 };
    const RECT second = { 1280, 0, 2304, 768 };  // a monitor right of the primary one
    const SIZE dialog = { 300, 100 };
    struct Case
    {
        const char* where;
        RECT work, widget;
        POINT corner;
    } cases[] = {
        { "below", primary, { 500, 400, 650, 550 }, { 500, 554 } },
        { "below, moved left off the right edge", primary, { 1100, 400, 1250, 550 }, { 980, 554 } },
        { "above, at the bottom edge", primary, { 500, 900, 650, 1020 }, { 500, 796 } },
        { "right, as tall as the screen", primary, { 100, 20, 250, 1000 }, { 254, 20 } },
        { "left, tall at the right edge", primary, { 1100, 20, 1270, 1000 }, { 796, 20 } },
        { "on the second monitor", second, { 1300, 700, 1450, 760 }, { 1300, 596 } },
        { "pushed in when no side has room", { 0, 0, 400, 300 }, { 20, 20, 380, 280 }, { 20, 200 } },
        { "widget partly off the left edge", primary, { -60, 300, 90, 450 }, { 0, 454 } },
    };
    for (const Case& c : cases) {
        POINT corner = CLixDialogPlacement::Beside(c.widget, dialog, c.work);
        EXPECT_EQ(c.corner.x, corner.x) << c.where;
        EXPECT_EQ(c.corner.y, corner.y) << c.where;
    }
}

TEST(LixDialogPlacement, CentredInTheWorkArea)
{
    const RECT second = { 1280, 0, 2304, 768 };
    struct Case
    {
        const char* what;
        SIZE window;
        POINT corner;
    } cases[] = {
        { "smaller", { 224, 100 }, { 1680, 334 } },
        { "wider than the area", { 1100, 100 }, { 1280, 334 } },
        { "taller than the area", { 200, 800 }, { 1692, 0 } },
    };
    for (const Case& c : cases) {
        POINT corner = CLixDialogPlacement::Centred(c.window, second);
        EXPECT_EQ(c.corner.x, corner.x) << c.what;
        EXPECT_EQ(c.corner.y, corner.y) << c.what;
    }
}
