#include "SurfaceFixture.h"
#include "EasyPidl.h"
#include "LayerStatic.h"
#include <algorithm>
#include "PngWriter.h"
#include "TestPaths.h"

namespace {

const DWORD kRed = Argb(255, 255, 0, 0);

struct AnimationCase
{
    const char* what;
    int width, height;
    DWORD clockStart, clockStep;
    std::function<void(CLayerSurface*)> run;
    int expectedPushes;
};

} // namespace

// Frame counts follow the step counts (clamped to 10..30) and the elapsed time between the
// clock readings of each frame.
TEST_F(SurfaceTest, AnimationFrameCounts)
{
    auto show = [](CLayerSurface* s) { s->AnimateShow(); };
    auto hide = [](CLayerSurface* s) { s->AnimateHide(); };
    auto roll = [](CLayerSurface* s) { s->AnimateRoll(0); };
    auto unroll = [](CLayerSurface* s) { s->AnimateUnroll(3); };
    const AnimationCase cases[] = {
        {"show 40x40: 30 steps", 40, 40, 1000, 0, show, 29 + 1},
        {"show 10x10: raised to 10 steps", 10, 10, 1000, 0, show, 9 + 1},
        {"hide 40x40", 40, 40, 1000, 0, hide, 30},
        {"roll 40x40: 8 raised to 10, two by two", 40, 40, 1000, 0, roll, 5},
        {"unroll: empty picture, frames, full picture", 40, 40, 1000, 0, unroll, 1 + 5 + 1},
        {"slow machine skips steps", 40, 40, 1000, 100, show, 3 + 1},
        {"the clock wraps during the animation", 40, 40, 0xFFFFFFF0u, 5, show, 29 + 1},
    };
    for (const AnimationCase& c : cases) {
        BuildSurface(c.width, c.height);
        new CFakeElement(surface, 0, 0, c.width, c.height, kRed);
        FirstPicture();
        ForgetPushes();
        clockNow = c.clockStart;
        clockStep = c.clockStep;
        c.run(surface);
        EXPECT_EQ(c.expectedPushes, PushCount()) << c.what;
        delete surface;
        surface = nullptr;
        clockStep = 0;
    }
}

// A surface shown whole with one red element, its pushes forgotten, its refresh timer's switches
// recorded: where a show in steps begins.
class ShowInStepsTest : public SurfaceTest {
protected:
    CFakeElement* BuildShownSurface()
    {
        BuildSurface();
        auto* element = new CFakeElement(surface, 0, 0, kWidth, kHeight, kRed);
        surface->ResizeAndRender(kWidth, kHeight, TRUE, 0);
        surface->SetAlpha(255);
        surface->SetRefreshTimer([this](BOOL on) { switches.push_back(on); });
        ForgetPushes();
        return element;
    }

    std::vector<BOOL> switches;
};

TEST_F(ShowInStepsTest, FollowsTheClockHoldsRefreshesAndEndsWhole)
{
    CFakeElement* element = BuildShownSurface();

    ASSERT_TRUE(surface->BeginShow());
    EXPECT_EQ(0, PushCount()) << "the first frame comes with the first step";
    element->Invalidate();
    surface->Refresh();
    EXPECT_EQ(0, PushCount()) << "refreshes wait for the show";
    EXPECT_TRUE(switches.empty()) << "without a timer";

    clockNow += 100;
    EXPECT_TRUE(surface->StepShow());
    EXPECT_EQ(1, PushCount());
    EXPECT_EQ(kRed, Pixel(kWidth / 2, kHeight / 2));
    EXPECT_EQ(0u, Pixel(1, 1)) << "ten steps later the picture is still growing";
    clockNow += 1000;
    EXPECT_FALSE(surface->StepShow()) << "a late step ends the show";
    EXPECT_EQ(2, PushCount());
    EXPECT_EQ(kRed, Pixel(1, 1));
    EXPECT_EQ(std::vector<BOOL>({ TRUE }), switches) << "the waiting request gets its timer now";
    surface->Refresh();
    EXPECT_EQ(3, PushCount());

    ASSERT_TRUE(surface->BeginShow());
    surface->UpdateAlpha(0);  // a widget hidden while it grows
    EXPECT_FALSE(surface->IsShowing());
    EXPECT_EQ(kRed, Pixel(1, 1)) << "another drawing ends the show with the whole picture";
    EXPECT_FALSE(surface->StepShow());
}

// Widgets restored together begin their shows one after the other while the thread is busy:
// a show whose first step comes after its length draws the whole picture once, with the
// requests that waited for it, and grows no frame.
TEST_F(ShowInStepsTest, FirstSteppedAfterItsLengthDrawsTheWholePictureOnce)
{
    CFakeElement* element = BuildShownSurface();
    const int paints = element->paints;

    ASSERT_TRUE(surface->BeginShow());
    element->Invalidate();
    surface->Refresh();
    clockNow += 1000;
    EXPECT_FALSE(surface->StepShow());
    EXPECT_FALSE(surface->IsShowing());
    ASSERT_EQ(1, PushCount());
    EXPECT_EQ(255, pushes[0].alpha);
    EXPECT_EQ(kRed, pushes[0].centre);
    EXPECT_EQ(kRed, Pixel(1, 1));
    EXPECT_EQ(paints + 1, element->paints) << "one drawing of the picture, none of a snapshot";
    EXPECT_TRUE(switches.empty()) << "the push answered the waiting request";
    surface->Refresh();
    EXPECT_EQ(1, PushCount());
    EXPECT_FALSE(surface->StepShow());
}

// A window closing while the thread goes on answering: its hide shrinks with the clock, holds
// the refreshes and ends after its length, leaving the owner to take the picture away.
TEST_F(ShowInStepsTest, HideInStepsShrinksWithTheClockAndEndsAfterItsLength)
{
    CFakeElement* element = BuildShownSurface();

    ASSERT_TRUE(surface->BeginHide());
    EXPECT_TRUE(surface->IsShowing());
    element->Invalidate();
    surface->Refresh();
    EXPECT_EQ(0, PushCount()) << "refreshes wait for the hide";

    EXPECT_TRUE(surface->StepHide());
    EXPECT_EQ(kRed, Pixel(1, 1)) << "its first frame is the whole picture";
    EXPECT_FALSE(surface->StepShow()) << "a hide is not a show";
    clockNow += 150;
    EXPECT_TRUE(surface->StepHide());
    EXPECT_EQ(kRed, Pixel(kWidth / 2, kHeight / 2));
    EXPECT_EQ(0u, Pixel(1, 1)) << "fifteen steps later the picture has shrunk";
    const int frames = PushCount();
    clockNow += 1000;
    EXPECT_FALSE(surface->StepHide()) << "a late step ends the hide";
    EXPECT_EQ(frames, PushCount()) << "and draws nothing";
    EXPECT_FALSE(surface->IsShowing());
    EXPECT_FALSE(surface->StepHide());
}

TEST_F(SurfaceTest, ShowEndsWithTheFullPictureAndHideOnTheSmallestFrame)
{
    BuildSurface();
    new CFakeElement(surface, 0, 0, kWidth, kHeight, kRed);
    FirstPicture();
    ForgetPushes();

    surface->AnimateShow();
    ASSERT_FALSE(pushes.empty());
    EXPECT_EQ(kRed, pushes.back().centre);
    EXPECT_EQ(kRed, Pixel(0, 0)) << "the last frame is unscaled";
    EXPECT_EQ(kX, pushes.back().position.x);

    surface->AnimateHide();
    EXPECT_EQ(kRed, pushes.back().centre) << "the smallest frame still shows the centre";
    EXPECT_EQ(0u, Pixel(0, 0));
    surface->UpdateAlpha(0);
    EXPECT_EQ(0, pushes.back().alpha);
}

TEST_F(SurfaceTest, SpinShrinksTurnsAndGrowsBack)
{
    BuildSurface(100, 100);
    new CFakeElement(surface, 0, 0, 100, 100, kRed);
    FirstPicture();
    ForgetPushes();
    surface->AnimateSpin();
    // 30 steps down to two thirds (10 frames), 72 turning frames, 10 growing frames, 1 final.
    EXPECT_EQ(10 + 72 + 10 + 1, PushCount());
    EXPECT_EQ(kRed, Pixel(0, 0));
}

TEST_F(SurfaceTest, RollToTabPlacesTheTabAtTheEdgeAndUnrollGivesTheSizeBack)
{
    BuildSurface();
    new CFakeElement(surface, 0, 0, kWidth, kHeight, kRed);
    surface->SetTabSize(60, 20);
    surface->SetTabBackground(0, 2, "", 0, 0, 0, 0);
    surface->SetTabTextStyle("Clock", "Tahoma", 11, 0, 255, 255, 255, 255);
    FirstPicture();
    ForgetPushes();

    ASSERT_TRUE(surface->RollToTab(1));
    EXPECT_TRUE(surface->IsRolled());
    const RecordedPush tab = pushes.back();
    EXPECT_EQ(kX + kWidth - 20, tab.position.x);
    EXPECT_EQ(kY, tab.position.y);
    EXPECT_EQ(20, tab.size.cx);
    EXPECT_EQ(60, tab.size.cy);
    RECT rect;
    ::GetWindowRect(owner.GetSafeHwnd(), &rect);
    EXPECT_EQ(20, rect.right - rect.left);

    const int before = PushCount();
    surface->RollToTab(3);
    EXPECT_EQ(before, PushCount()) << "rolling a rolled surface only stores the side";
    EXPECT_EQ(3, surface->GetSide());

    surface->UnrollTab(1);
    EXPECT_FALSE(surface->IsRolled());
    EXPECT_EQ(kX, pushes.back().position.x);
    EXPECT_EQ(kWidth, pushes.back().size.cx);
    EXPECT_EQ(kHeight, pushes.back().size.cy);
    const int after = PushCount();
    surface->UnrollTab(2);
    EXPECT_EQ(after, PushCount());
    EXPECT_EQ(2, surface->GetSide());
}

TEST_F(SurfaceTest, TabTextChangesDrawOnlyWhileRolled)
{
    BuildSurface();
    surface->SetTabSize(80, 24);
    surface->SetTabTextStyle("Notes", "Tahoma", 11, 0, 255, 255, 255, 255);
    FirstPicture();
    ForgetPushes();
    surface->SetTabText("Other");
    surface->RedrawTab();
    EXPECT_EQ(0, PushCount());
    EXPECT_STREQ("Other", surface->GetTabText());

    surface->RollToTab(2);
    const int rolled = PushCount();
    surface->SetTabText("Third");
    EXPECT_EQ(rolled + 1, PushCount());
    surface->SetTabText("Third");
    EXPECT_EQ(rolled + 1, PushCount()) << "the same text draws the same tab";
    surface->RedrawTab();
    EXPECT_EQ(rolled + 2, PushCount());
}

TEST_F(SurfaceTest, WithoutTabLabelTheTabOperationsDoNothing)
{
    surface = new CLayerSurface;
    surface->SetOwner(&owner);
    EXPECT_FALSE(surface->RollToTab(0));
    surface->SetTabText("x");
    EXPECT_STREQ("", surface->GetTabText());
    EXPECT_FALSE(surface->IsRolled());
}

TEST_F(SurfaceTest, TabTextIsCutToTheLongestBeginningThatFits)
{
    struct Case
    {
        const char* what;
        int side, length, weight;
        const char* text;
        bool whole;
    };
    const Case cases[] = {
        {"fits on a side tab", 0, 200, 24, "Clock", true},
        {"fits on a top tab", 2, 200, 24, "Clock", true},
        {"too long for a side tab", 1, 60, 24, "A rather long widget title", false},
        {"too long for a bottom tab", 3, 60, 24, "A rather long widget title", false},
    };
    for (const Case& c : cases) {
        BuildSurface();
        surface->SetTabSize(c.length, c.weight);
        surface->SetTabBackground(0, 2, "", 0, 0, 0, 0);
        surface->SetTabTextStyle(c.text, "Tahoma", 11, 0, 255, 255, 255, 255);
        FirstPicture();
        surface->RollToTab(c.side);
        const CString shown = surface->GetTabShownText();
        if (c.whole) {
            EXPECT_STREQ(c.text, shown) << c.what;
        } else {
            ASSERT_GT(shown.GetLength(), 3) << c.what;
            EXPECT_LT(shown.GetLength(), CString(c.text).GetLength()) << c.what;
            EXPECT_STREQ("...", shown.Right(3)) << c.what;
            EXPECT_STREQ(CString(c.text).Left(shown.GetLength() - 3), shown.Left(shown.GetLength() - 3))
                << c.what;
        }
        surface->UnrollTab(c.side);
        surface->SetTabSize(c.length, 4);
        surface->RollToTab(c.side);
        EXPECT_STREQ("...", surface->GetTabShownText()) << c.what << ": no room for any character";
        delete surface;
        surface = nullptr;
    }
}

TEST_F(SurfaceTest, TabIconIsWhicheverOfShellItemAndImageWasSetLast)
{
    CoInitialize(nullptr);
    std::vector<DWORD> red(16 * 16, kRed);
    const CString image = PngWriter::SaveArgb("tab-icon.png", red.data(), 16, 16);
    const CString folder = TestPaths::MakeTempFolder("tab");
    {
        CEasyPidl item(folder, FALSE);
        ASSERT_FALSE(item.IsEmpty());
        struct Case
        {
            const char* what;
            bool itemLast, showsImage;
        };
        const Case cases[] = {
            {"shell item, then image path", false, true},
            {"image path, then shell item", true, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            BuildSurface();
            surface->SetTabSize(80, 24);
            surface->SetTabBackground(0, 2, "", 0, 0, 0, 0);
            surface->SetTabTextStyle("", "Tahoma", 11, 0, 255, 255, 255, 255);
            FirstPicture();
            if (c.itemLast) {
                surface->SetTabImage(image);
                surface->SetTabShellItem(&item);
            } else {
                surface->SetTabShellItem(&item);
                surface->SetTabImage(image);
            }
            ASSERT_TRUE(surface->RollToTab(2));
            int redPixels = 0, drawn = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 80; ++x) {
                    redPixels += Pixel(x, y) == kRed;
                    drawn += (Pixel(x, y) >> 24) != 0;
                }
            EXPECT_GT(drawn, 0) << "an icon is drawn";
            EXPECT_EQ(c.showsImage, redPixels > 0);
            delete surface;  // before the item it shows
            surface = nullptr;
        }
    }
    TestPaths::RemoveTree(folder);
    CoUninitialize();
}

// The tab label on each side: it reaches past the screen edge by the offset, and the icon comes
// before the text along the tab (above it on a vertical tab, left of it on a horizontal one).
TEST_F(SurfaceTest, TabLabelPlaceAndItsIconAndTextOnEachSide)
{
    std::vector<DWORD> red(16 * 16, kRed);
    const CString icon = PngWriter::SaveArgb("tab-side-icon.png", red.data(), 16, 16);
    const int o = 6, m = 2;  // the offset past the edge, the margin
    struct Case
    {
        int side;
        Gdiplus::Rect label;  // in the tab window, W x H = 24 x 90 on the sides, 90 x 24 otherwise
        bool vertical;
    } cases[] = {
        {0, {-o, 0, 24 + o, 90}, true},
        {1, {0, 0, 24 + o, 90}, true},
        {2, {0, -o, 90, 24 + o}, false},
        {3, {0, 0, 90, 24 + o}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        BuildSurface();
        surface->SetTabSize(90, 24);
        surface->SetTabBackground(o, m, "", 0, 0, 0, 0);
        surface->SetTabTextStyle("Tab", "Tahoma", 11, 0, 255, 255, 255, 255);
        surface->SetTabImage(icon);
        FirstPicture();
        ASSERT_TRUE(surface->RollToTab(c.side));
        Gdiplus::Rect label;
        surface->GetTabLabel()->GetElement()->GetRect(&label);
        EXPECT_TRUE(label.Equals(c.label)) << label.X << "," << label.Y << " " << label.Width << "x" << label.Height;

        // Along the tab: the last red (icon) pixel comes before the first white (text) one.
        int lastIcon = -1, firstText = 1000;
        const int width = c.vertical ? 24 : 90, height = c.vertical ? 90 : 24;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int along = c.vertical ? y : x;
                if (Pixel(x, y) == kRed) lastIcon = std::max(lastIcon, along);
                if (Pixel(x, y) == Argb(255, 255, 255, 255)) firstText = std::min(firstText, along);
            }
        EXPECT_GE(lastIcon, 0) << "the icon is drawn";
        EXPECT_LT(firstText, 1000) << "the text is drawn";
        EXPECT_LT(lastIcon, firstText);
        delete surface;
        surface = nullptr;
    }
}

// Halfway through a roll the whole picture is squeezed toward the side it rolls to: the seam
// between its two halves lies in the middle of what the frame draws.
TEST_F(SurfaceTest, MidRollFrameHoldsTheWholePictureSqueezedTowardItsSide)
{
    const DWORD kBlue = Argb(255, 0, 0, 255);
    for (int side = 0; side < 4; ++side) {
        SCOPED_TRACE(side);
        const bool across = side < 2;  // squeezed across the width
        BuildSurface(100, 100);
        // The first half red, the second blue, along the squeezed direction.
        new CFakeElement(surface, 0, 0, across ? 50 : 100, across ? 100 : 50, kRed);
        new CFakeElement(surface, across ? 50 : 0, across ? 0 : 50, across ? 50 : 100, across ? 100 : 50, kBlue);
        FirstPicture();
        ForgetPushes();
        // The drawn span along the squeezed direction of each frame, at the middle line.
        std::vector<std::pair<int, int>> spans;
        std::vector<std::vector<DWORD>> lines;
        duringPush = [&] {
            std::vector<DWORD> line;
            for (int i = 0; i < 100; ++i) line.push_back(across ? Pixel(i, 50) : Pixel(50, i));
            lines.push_back(line);
        };
        surface->AnimateRoll(side);
        duringPush = nullptr;
        const std::vector<DWORD>* middle = nullptr;
        int best = 1000, first = 0, last = 0;
        for (const auto& line : lines) {
            int begin = -1, end = -1;
            for (int i = 0; i < 100; ++i)
                if (line[i] >> 24) {
                    if (begin < 0) begin = i;
                    end = i + 1;
                }
            if (begin < 0) continue;
            if (std::abs((end - begin) - 50) < best) {
                best = std::abs((end - begin) - 50);
                middle = &line;
                first = begin;
                last = end;
            }
        }
        ASSERT_NE(nullptr, middle);
        EXPECT_LE(best, 10) << "a frame near half the size";
        const bool towardStart = side == 0 || side == 2;
        EXPECT_EQ(towardStart ? 0 : 100, towardStart ? first : last) << "held against its side";
        const int seam = (first + last) / 2;
        EXPECT_EQ(kRed, (*middle)[seam - 3]);
        EXPECT_EQ(kBlue, (*middle)[seam + 3]);
        delete surface;
        surface = nullptr;
    }
}
