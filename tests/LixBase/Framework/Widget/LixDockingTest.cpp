// Where a widget may sit: the taskbar's band, the 5-pixel snap, Tab mode's docking to the nearer
// edge of the quadrant and the tab side, as tables on a 1024 x 768 monitor; and a restored place
// brought back onto a monitor.
#include <gtest/gtest.h>
#include "LixDocking.h"
#include "LixReachablePlace.h"

namespace {

const RECT kMonitor = { 0, 0, 1024, 768 };
const RECT kBottomBar = { 0, 738, 1024, 768 };
const RECT kTopBar = { 0, 0, 1024, 30 };

LixFreeArea Area(const RECT* taskbar) { return CLixDocking::FreeArea(kMonitor, taskbar); }

} // namespace

TEST(LixDocking, TaskbarGivesOneBand)
{
    struct Case { const char* name; RECT bar; int left, right, top, bottom; } cases[] = {
        { "bottom", kBottomBar, 0, 1024, 0, 738 },
        { "top", kTopBar, 0, 1024, 30, 768 },
        { "left", { 0, 0, 60, 768 }, 60, 1024, 0, 768 },
        { "right", { 964, 0, 1024, 768 }, 0, 964, 0, 768 },
        { "bottom, reaching past the edges", { -2, 736, 1026, 770 }, 0, 1024, 0, 734 },
        { "floating away from the top-left", { 300, 300, 400, 330 }, 100, 1024, 0, 768 },
    };
    for (const Case& c : cases) {
        LixFreeArea a = Area(&c.bar);
        EXPECT_EQ(c.left, a.left) << c.name;
        EXPECT_EQ(c.right, a.right) << c.name;
        EXPECT_EQ(c.top, a.top) << c.name;
        EXPECT_EQ(c.bottom, a.bottom) << c.name;
    }
    LixFreeArea none = Area(nullptr);
    EXPECT_EQ(0, none.left);
    EXPECT_EQ(1024, none.right);
    EXPECT_EQ(0, none.top);
    EXPECT_EQ(768, none.bottom);
}

TEST(LixDocking, SnapsWithinFivePixelsOfTheFreeArea)
{
    struct Case { const char* name; const RECT* bar; POINT from, to; } cases[] = {
        { "bottom edge at 736 over a bottom bar", &kBottomBar, { 400, 636 }, { 400, 638 } },
        { "bottom edge at 744 stays", &kBottomBar, { 400, 644 }, { 400, 644 } },
        { "bottom edge at 733 snaps", &kBottomBar, { 400, 633 }, { 400, 638 } },
        { "bottom edge at 732 stays", &kBottomBar, { 400, 632 }, { 400, 632 } },
        { "under a top bar from -4", &kTopBar, { 400, -4 }, { 400, 30 } },
        { "under a top bar from 35", &kTopBar, { 400, 35 }, { 400, 30 } },
        { "under a top bar from 36 stays", &kTopBar, { 400, 36 }, { 400, 36 } },
        { "above the monitor by 6 stays", &kTopBar, { 400, -6 }, { 400, -6 } },
        { "left from -5", nullptr, { -5, 300 }, { 0, 300 } },
        { "left from 6 stays", nullptr, { 6, 300 }, { 6, 300 } },
        { "right edge at 1029", nullptr, { 929, 300 }, { 924, 300 } },
        { "right edge at 1030 stays", nullptr, { 930, 300 }, { 930, 300 } },
        { "into a corner", &kBottomBar, { 921, 640 }, { 924, 638 } },
    };
    for (const Case& c : cases) {
        POINT p = CLixDocking::Snap(Area(c.bar), c.from, 100, 100);
        EXPECT_EQ(c.to.x, p.x) << c.name;
        EXPECT_EQ(c.to.y, p.y) << c.name;
    }
}

TEST(LixDocking, TabModeDocksToTheNearerEdgeOfTheQuadrant)
{
    // Centre (512, 384); a 100 x 100 widget unless said otherwise.
    struct Case { const char* name; const RECT* bar; POINT from; int w, h; POINT to; int side; } cases[] = {
        { "top-left, nearer the left", nullptr, { 50, 200 }, 100, 100, { 0, 200 }, kTabLeft },
        { "top-left, nearer the top", nullptr, { 200, 50 }, 100, 100, { 200, 0 }, kTabTop },
        { "top-left, off the screen", nullptr, { -30, 100 }, 100, 100, { 0, 100 }, kTabLeft },
        { "top-right, nearer the top", nullptr, { 700, 40 }, 100, 100, { 700, 0 }, kTabTop },
        { "top-right, nearer the right", nullptr, { 900, 300 }, 100, 100, { 924, 300 }, kTabRight },
        { "bottom-left, nearer the left", nullptr, { 30, 600 }, 100, 100, { 0, 600 }, kTabLeft },
        { "bottom-left, over a bottom bar", &kBottomBar, { 300, 620 }, 100, 100, { 300, 638 }, kTabBottom },
        { "bottom-right, nearer the bottom", nullptr, { 900, 650 }, 100, 100, { 900, 668 }, kTabBottom },
        { "bottom-right, past the right", nullptr, { 980, 500 }, 100, 100, { 924, 500 }, kTabRight },
        { "under a top bar", &kTopBar, { 300, 10 }, 100, 100, { 300, 30 }, kTabTop },
        // A tall widget docked to the bottom ends in the top half: no second check moves it.
        { "tall, bottom-left", nullptr, { 100, 400 }, 100, 500, { 100, 268 }, kTabLeft },
    };
    for (const Case& c : cases) {
        LixFreeArea area = Area(c.bar);
        POINT p = CLixDocking::Dock(area, c.from, c.w, c.h);
        EXPECT_EQ(c.to.x, p.x) << c.name;
        EXPECT_EQ(c.to.y, p.y) << c.name;
        EXPECT_EQ(c.side, CLixDocking::TabSide(area, p, c.w, c.h)) << c.name;
    }
}

TEST(LixDocking, TabSideByQuadrantAndNearerEdge)
{
    struct Case { POINT at; int side; } cases[] = {
        { { 10, 100 }, kTabLeft },   { { 100, 10 }, kTabTop },     { { 100, 100 }, kTabTop },
        { { 10, 600 }, kTabLeft },   { { 300, 660 }, kTabBottom }, { { 910, 100 }, kTabRight },
        { { 600, 10 }, kTabTop },    { { 910, 600 }, kTabRight },  { { 700, 660 }, kTabBottom },
        { { 512, 384 }, kTabTop },   // the centre counts to the top-left quadrant
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.side, CLixDocking::TabSide(Area(nullptr), c.at, 100, 100)) << c.at.x << "," << c.at.y;
}

// A place restored from a file: kept while a monitor shows 32 x 32 pixels of the widget's top,
// otherwise brought into the work area of the nearest of two monitors side by side.
TEST(LixReachablePlace, OnlyAnUnreachableTopMovesToTheNearestMonitor)
{
    const std::vector<LixMonitorArea> monitors = {
        { { 0, 0, 1024, 768 }, { 0, 0, 1024, 738 } },
        { { 1024, 0, 2304, 1024 }, { 1024, 0, 2304, 1024 } },
    };
    const SIZE size = { 150, 172 };
    struct Case { POINT saved; POINT placed; } cases[] = {
        { { 40, 300 }, { 40, 300 } },        // wholly shown
        { { -100, 300 }, { -100, 300 } },    // partly off the left edge: 50 columns of its top show
        { { 40, -245 }, { 40, 0 } },         // above the first monitor
        { { 40, 750 }, { 40, 566 } },        // only 18 rows of its top show: into the work area
        { { 2290, 500 }, { 2154, 500 } },    // 14 columns show on the second monitor
        { { 1500, 1100 }, { 1500, 852 } },   // below the second, taller monitor
        { { -900, 200 }, { 0, 200 } },       // left of everything
    };
    for (const Case& c : cases) {
        POINT placed = CLixReachablePlace::Place(c.saved, size, monitors);
        EXPECT_EQ(c.placed.x, placed.x) << c.saved.x << ", " << c.saved.y;
        EXPECT_EQ(c.placed.y, placed.y) << c.saved.x << ", " << c.saved.y;
    }
}
