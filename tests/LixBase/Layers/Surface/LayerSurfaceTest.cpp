#include "SurfaceFixture.h"
#include <functional>

namespace {

const DWORD kRed = Argb(255, 255, 0, 0);
const DWORD kBlue = Argb(255, 0, 0, 255);

} // namespace

TEST_F(SurfaceTest, RefreshPushesOncePerPendingRequestAndNeverWhenIdle)
{
    BuildSurface();
    auto* element = new CFakeElement(surface, 10, 10, 50, 40, kRed);
    surface->Refresh();
    EXPECT_EQ(0, PushCount()) << "partial redraws wait for the first full picture";

    FirstPicture();
    ASSERT_EQ(1, PushCount());
    EXPECT_EQ(kRed, Pixel(20, 20));
    EXPECT_EQ(0u, Pixel(100, 100)) << "uncovered pixels stay transparent";

    ForgetPushes();
    surface->Refresh();
    EXPECT_EQ(0, PushCount());
    element->Invalidate();
    element->Invalidate();
    surface->Refresh();
    EXPECT_EQ(1, PushCount());
    surface->Refresh();
    EXPECT_EQ(1, PushCount());
    surface->InvalidateContainer();
    surface->Refresh();
    EXPECT_EQ(2, PushCount());
}

// A widget dresses its layers (each asking for a redraw) before its first picture, and may
// draw everything again later: a drawing of every element answers what was asked before it.
TEST_F(SurfaceTest, AWholePictureAnswersTheRequestsMadeBeforeIt)
{
    BuildSurface();
    auto* element = new CFakeElement(surface, 10, 10, 50, 40, kRed);
    std::vector<BOOL> switches;
    surface->SetRefreshTimer([&switches](BOOL on) { switches.push_back(on); });
    struct Case { const char* what; std::function<void()> draw; } cases[] = {
        { "first picture", [this] { FirstPicture(); } },
        { "render", [this] { surface->Render(); } },
    };
    for (const Case& c : cases) {
        element->Invalidate();
        surface->InvalidateContainer();
        ForgetPushes();
        switches.clear();
        c.draw();
        EXPECT_EQ(1, PushCount()) << c.what;
        EXPECT_EQ(std::vector<BOOL>({ FALSE }), switches) << c.what << ": the timer stops";
        surface->Refresh();
        EXPECT_EQ(1, PushCount()) << c.what << ": the same picture is not pushed again";
    }
}

TEST_F(SurfaceTest, RefreshTimerRunsOnlyWhileARequestWaitsAndATransparentSurfaceDrawsNothing)
{
    BuildSurface();
    auto* element = new CFakeElement(surface, 10, 10, 50, 40, kRed);
    FirstPicture();
    surface->Refresh();
    std::vector<BOOL> switches;
    surface->SetRefreshTimer([&switches](BOOL on) { switches.push_back(on); });
    ForgetPushes();

    surface->Refresh();
    EXPECT_TRUE(switches.empty()) << "an idle surface has no timer";
    element->Invalidate();
    element->Invalidate();
    surface->InvalidateContainer();
    EXPECT_EQ(std::vector<BOOL>({ TRUE }), switches) << "switched on once for all the requests";
    surface->Refresh();
    EXPECT_EQ(1, PushCount());
    EXPECT_EQ(std::vector<BOOL>({ TRUE, FALSE }), switches) << "and off by the refresh";
    surface->Refresh();
    EXPECT_EQ(1, PushCount());

    surface->UpdateAlpha(0);  // how a widget hides
    ForgetPushes();
    const int paints = element->paints;
    element->Invalidate();
    surface->Refresh();
    EXPECT_EQ(0, PushCount()) << "a transparent surface pushes nothing";
    EXPECT_EQ(paints, element->paints) << "and draws nothing";
    EXPECT_EQ(2u, switches.size()) << "its requests wait without a timer";
    EXPECT_TRUE(surface->HasDirtyRegion());

    surface->SetAlpha(255);
    EXPECT_EQ(std::vector<BOOL>({ TRUE, FALSE, TRUE }), switches);
    surface->Refresh();
    EXPECT_EQ(1, PushCount());
    EXPECT_EQ(paints + 1, element->paints);
    EXPECT_FALSE(surface->IsRefreshTimerOn());
}

TEST_F(SurfaceTest, DirtyRegionRepaintsOnlyWhatItMeetsAndScrollMakesItOneFullRender)
{
    BuildSurface();
    surface->SetContainerRect(0, 60, 200, 90);
    auto* top = new CFakeElement(surface, 0, 0, 50, 50, kRed);
    auto* other = new CFakeElement(surface, 100, 0, 50, 50, kBlue);
    auto* row = new CFakeElement(surface, 0, 60, 200, 30, kBlue, FALSE);
    FirstPicture();
    ForgetPushes();

    top->Invalidate();
    surface->Refresh();
    EXPECT_EQ(1, PushCount());
    EXPECT_EQ(2, top->paints);
    EXPECT_EQ(1, other->paints) << "a partial redraw leaves elements outside the dirty box";
    EXPECT_EQ(1, row->paints);

    top->Invalidate();
    surface->SetScrollY(-10);
    surface->InvalidateContainer();
    surface->Refresh();
    EXPECT_EQ(2, PushCount()) << "dirty plus scroll is one redraw, not two";
    EXPECT_EQ(2, other->paints) << "and that redraw is a full one";
    EXPECT_EQ(3, top->paints);
    EXPECT_FALSE(surface->HasDirtyRegion());
    EXPECT_FALSE(surface->HasContainerRequest());
}

// The pixels of a partial redraw: what was invalidated shows its new look, a scrolling element
// only inside the container, a fixed one on both sides of its edge; the rest stays as it was.
TEST_F(SurfaceTest, DirtyRegionRedrawsItsPixelsAndClipsScrollingElementsToTheContainer)
{
    BuildSurface();
    surface->SetContainerRect(0, 60, 200, 90);
    auto* fixed = new CFakeElement(surface, 0, 40, 50, 40, kRed);               // across the edge
    auto* scrolling = new CFakeElement(surface, 100, 40, 50, 40, kRed, FALSE);  // across it too
    auto* untouched = new CFakeElement(surface, 60, 0, 30, 30, kRed);
    FirstPicture();
    const DWORD outside = Pixel(120, 50);
    EXPECT_NE(kRed, outside);  // the first picture clips it too
    ASSERT_EQ(kRed, Pixel(120, 70));

    for (CFakeElement* element : {fixed, scrolling, untouched}) element->Recolour(kBlue);
    fixed->Invalidate();
    scrolling->Invalidate();
    surface->Refresh();
    EXPECT_EQ(kBlue, Pixel(20, 50));
    EXPECT_EQ(kBlue, Pixel(20, 70));
    EXPECT_EQ(outside, Pixel(120, 50));
    EXPECT_EQ(kBlue, Pixel(120, 70));
    EXPECT_EQ(kRed, Pixel(75, 15));  // outside the dirty box
}

TEST_F(SurfaceTest, RequestsRaisedWhileRolledAreDroppedAndUnrollRebuildsThePicture)
{
    BuildSurface();
    auto* element = new CFakeElement(surface, 0, 0, kWidth, kHeight, kRed);
    surface->SetTabSize(60, 20);
    FirstPicture();
    ASSERT_TRUE(surface->RollToTab(0));
    ASSERT_TRUE(surface->IsRolled());
    ForgetPushes();

    element->Invalidate();
    surface->InvalidateContainer();
    surface->Refresh();
    surface->Render();
    EXPECT_EQ(0, PushCount());
    EXPECT_FALSE(surface->HasDirtyRegion());
    EXPECT_FALSE(surface->HasContainerRequest());
    EXPECT_TRUE(surface->ResizeAndRender(300, 300, TRUE, 255));
    EXPECT_EQ(0, PushCount()) << "no resize while rolled";

    surface->UnrollTab(0);
    ASSERT_FALSE(pushes.empty());
    EXPECT_EQ(kWidth, pushes.back().size.cx);
    EXPECT_EQ(kHeight, pushes.back().size.cy);
    EXPECT_EQ(kRed, pushes.back().centre);
}

TEST_F(SurfaceTest, ScrolledOutElementIsParkedOnceUntilPaintedAgain)
{
    BuildSurface();
    surface->SetContainerRect(0, 50, 200, 100);
    auto* row = new CFakeElement(surface, 0, 300, 200, 20, kRed, FALSE);
    FirstPicture();
    EXPECT_EQ(1, row->parks);
    EXPECT_EQ(0, row->paints);
    surface->Render();
    surface->InvalidateContainer();
    surface->Refresh();
    EXPECT_EQ(1, row->parks);

    surface->SetScrollY(-250);
    surface->Render();
    EXPECT_EQ(1, row->paints);
    EXPECT_FALSE(row->IsParked());
    EXPECT_EQ(kRed, Pixel(10, 55));

    surface->SetScrollY(0);
    surface->Render();
    surface->Render();
    EXPECT_EQ(2, row->parks);
}

TEST_F(SurfaceTest, AlphaRules)
{
    BuildSurface();
    new CFakeElement(surface, 0, 0, kWidth, kHeight, kRed);
    FirstPicture();

    surface->SetAlpha(-5);
    EXPECT_EQ(0, surface->GetAlpha());
    surface->SetAlpha(300);
    EXPECT_EQ(255, surface->GetAlpha());

    struct Case
    {
        const char* what;
        std::function<void(CLayerSurface*)> call;
        int expected;
    };
    const Case cases[] = {
        {"UpdateAlpha(-5) keeps", [](CLayerSurface* s) { s->UpdateAlpha(-5); }, 128},
        {"UpdateAlpha(300)", [](CLayerSurface* s) { s->UpdateAlpha(300); }, 255},
        {"UpdateAlpha(40)", [](CLayerSurface* s) { s->UpdateAlpha(40); }, 40},
        {"forced resize, -5 keeps", [](CLayerSurface* s) { s->ResizeAndRender(kWidth, kHeight, TRUE, -5); }, 128},
        {"forced resize, 300", [](CLayerSurface* s) { s->ResizeAndRender(kWidth, kHeight, TRUE, 300); }, 255},
    };
    for (const Case& c : cases) {
        surface->SetAlpha(128);
        ForgetPushes();
        c.call(surface);
        EXPECT_EQ(c.expected, surface->GetAlpha()) << c.what;
        ASSERT_EQ(1, PushCount()) << c.what;
        EXPECT_EQ(c.expected, pushes.back().alpha) << c.what;
    }

    surface->SetAlpha(128);
    ForgetPushes();
    surface->ResizeAndRender(kWidth, kHeight, FALSE, 10);
    EXPECT_EQ(0, PushCount()) << "same size without force changes nothing";
    EXPECT_EQ(128, surface->GetAlpha()) << "not even the alpha";
}

// A layered window shows nothing before its first picture: a transparent first one (a widget
// drawn before its show, or restored hidden) is drawn but not pushed. Once a picture showed,
// making it transparent (hiding) pushes.
TEST_F(SurfaceTest, ATransparentFirstPictureIsDrawnButNotPushed)
{
    BuildSurface();
    new CFakeElement(surface, 10, 10, 50, 40, kRed);
    surface->ResizeAndRender(kWidth, kHeight, TRUE, 0);
    EXPECT_EQ(0, PushCount());
    EXPECT_TRUE(surface->IsRendered());
    EXPECT_EQ(kRed, Pixel(20, 20));

    surface->UpdateAlpha(255);
    ASSERT_EQ(1, PushCount());
    EXPECT_EQ(255, pushes.back().alpha);
    surface->UpdateAlpha(0);
    ASSERT_EQ(2, PushCount());
    EXPECT_EQ(0, pushes.back().alpha);
    surface->ResizeAndRender(kWidth, kHeight, TRUE, 0);
    EXPECT_EQ(3, PushCount()) << "a window that showed a picture is pushed at every alpha";
}

TEST_F(SurfaceTest, ResizeAndRenderGivesTheNewSizeAndResizePushesAnEmptyPicture)
{
    BuildSurface();
    new CFakeElement(surface, 0, 0, 400, 400, kRed);
    FirstPicture();
    ForgetPushes();
    surface->ResizeAndRender(120, 80, FALSE, -1);
    ASSERT_EQ(1, PushCount());
    EXPECT_EQ(120, pushes[0].size.cx);
    EXPECT_EQ(80, pushes[0].size.cy);
    EXPECT_EQ(kRed, pushes[0].centre);
    RECT rect;
    ::GetWindowRect(owner.GetSafeHwnd(), &rect);
    EXPECT_EQ(120, rect.right - rect.left);

    surface->Resize(5, 6, 30, 20);
    ASSERT_EQ(2, PushCount());
    EXPECT_EQ(5, pushes[1].position.x);
    EXPECT_EQ(6, pushes[1].position.y);
    EXPECT_EQ(0u, pushes[1].centre);
    surface->Resize(5, 6, 0, 20);
    surface->ResizeAndRender(-3, 20, TRUE, 255);
    EXPECT_EQ(2, PushCount()) << "sizes of 0 or less do nothing";
}

TEST_F(SurfaceTest, ResizeDuringAPushReturnsBeforeFreeingTheBuffers)
{
    BuildSurface();
    new CFakeElement(surface, 0, 0, kWidth, kHeight, kRed);
    int reentered = 0;
    duringPush = [&] {
        if (reentered++)
            return;
        // A handler that reacts to the push by resizing: the buffers in use must survive.
        surface->ResizeAndRender(90, 90, TRUE, 255);
        surface->Resize(0, 0, 50, 50);
        surface->Render();
        surface->UpdateAlpha(10);
        EXPECT_TRUE(surface->IsReady());
        EXPECT_EQ(kWidth, surface->GetBuffer().GetWidth());
    };
    FirstPicture();
    EXPECT_EQ(1, reentered);
    EXPECT_EQ(1, PushCount());
    EXPECT_EQ(kRed, pushes[0].centre);
}

TEST_F(SurfaceTest, ElementListOrderIteratorsAndMoves)
{
    BuildSurface();
    int destroyed = 0;
    auto make = [&](BOOL fixed) {
        auto* e = new CFakeElement(surface, 0, 0, 10, 10, kRed, fixed);
        e->destroyed = &destroyed;
        return e;
    };
    CFakeElement* fixedOld = make(TRUE);
    CFakeElement* r1 = make(FALSE);
    CFakeElement* r2 = make(FALSE);
    CFakeElement* r3 = make(FALSE);
    using Rows = std::vector<CLayerElement*>;
    auto rows = [&] {
        Rows out;
        for (CLayerElement* e = surface->GetFirstScrolling(); e; e = surface->GetNextScrolling())
            out.push_back(e);
        return out;
    };
    auto rowsBackward = [&] {
        Rows out;
        for (CLayerElement* e = surface->GetLastScrolling(); e; e = surface->GetPrevScrolling())
            out.push_back(e);
        return out;
    };

    EXPECT_EQ(3, surface->GetScrollingCount());
    EXPECT_EQ((Rows{r1, r2, r3}), rows()) << "the oldest row comes first";
    EXPECT_EQ((Rows{r3, r2, r1}), rowsBackward());
    EXPECT_TRUE(surface->IsFrontElement(r3));

    surface->MoveElementPrevious(r1);
    EXPECT_EQ((Rows{r1, r2, r3}), rows()) << "only fixed elements are older: nothing moves";
    surface->MoveElementPrevious(r3);
    EXPECT_EQ((Rows{r1, r3, r2}), rows());
    surface->MoveElementNext(r2);
    EXPECT_EQ((Rows{r1, r3, r2}), rows()) << "the head does not move";
    surface->MoveElementNext(r1);
    EXPECT_EQ((Rows{r3, r1, r2}), rows());

    surface->BringToFront(fixedOld);
    EXPECT_TRUE(surface->IsFrontElement(fixedOld));
    EXPECT_EQ((Rows{r3, r1, r2}), rows());

    CFakeElement stranger(nullptr, 0, 0, 1, 1, kRed, FALSE);
    surface->RemoveElement(&stranger);
    EXPECT_EQ(3, surface->GetScrollingCount());

    delete r1;
    EXPECT_EQ((Rows{r3, r2}), rows());
    delete surface;
    surface = nullptr;
    EXPECT_EQ(3, destroyed) << "the surface destroys every element still registered";
}

TEST_F(SurfaceTest, InvalidatingScrollingElementsAddsWholeRectanglesOnlyWhenTheyOverlap)
{
    BuildSurface();
    surface->SetContainerRect(0, 50, 200, 100);
    auto* outside = new CFakeElement(surface, 0, 200, 100, 20, kRed, FALSE);
    auto* half = new CFakeElement(surface, 0, 140, 100, 20, kRed, FALSE);
    FirstPicture();

    outside->Invalidate();
    EXPECT_TRUE(outside->IsDirty());
    EXPECT_FALSE(surface->HasDirtyRegion());
    half->Invalidate();
    ASSERT_TRUE(surface->HasDirtyRegion());
    const Gdiplus::Rect bounds = surface->GetDirtyBounds();
    EXPECT_EQ(140, bounds.Y);
    EXPECT_EQ(20, bounds.Height) << "the whole rectangle, not only its visible part";
}

TEST_F(SurfaceTest, ScrollIntoViewMovesJustEnoughAndNeverPushesShortContentDown)
{
    BuildSurface();
    surface->SetContainerRect(0, 0, 200, 100);
    std::vector<CFakeElement*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(new CFakeElement(surface, 0, i * 40, 200, 40, kRed, FALSE));
        rows.back()->SetTabStop(TRUE, FALSE);
    }
    POINT offset;
    rows[2]->ScrollIntoView(rows[2]);
    surface->GetScrollOffset(&offset);
    EXPECT_EQ(-20, offset.y) << "bottom edge brought to the container's bottom";
    EXPECT_TRUE(surface->HasContainerRequest());

    surface->SetScrollY(-30);
    rows[0]->ScrollIntoView(rows[0]);
    surface->GetScrollOffset(&offset);
    EXPECT_EQ(0, offset.y) << "top edge brought to the container's top";

    delete rows[2];
    delete rows[1];
    rows[0]->SetPos(0, -10);
    rows[0]->ScrollIntoView(rows[0]);
    surface->GetScrollOffset(&offset);
    EXPECT_EQ(0, offset.y) << "content shorter than its container stays at the top";
}

TEST_F(SurfaceTest, ScrollIntoViewBringsToFrontUnlessAskedNotTo)
{
    BuildSurface();
    auto* a = new CFakeElement(surface, 0, 0, 10, 10, kRed);
    auto* b = new CFakeElement(surface, 20, 0, 10, 10, kRed);
    a->SetTabStop(TRUE, FALSE);
    a->ScrollIntoView(a);
    EXPECT_TRUE(surface->IsFrontElement(b));
    EXPECT_TRUE(surface->HasDirtyRegion()) << "a fixed element adds its rectangle";
    a->SetTabStop(FALSE, FALSE);
    a->ScrollIntoView(a);
    EXPECT_TRUE(surface->IsFrontElement(a)) << "no tab stop forces bring-to-front back on";
}

TEST(SurfaceOwner, EveryRenderShowsAHiddenOwner)
{
    CTestOwner hidden;
    ASSERT_TRUE(hidden.CreateEx(WS_EX_TOOLWINDOW, nullptr, "plain", WS_POPUP, 300, 300, 50, 40,
                                nullptr, nullptr));
    ASSERT_FALSE(::IsWindowVisible(hidden.GetSafeHwnd()));
    {
        CLayerSurface surface;
        surface.SetOwner(&hidden);
        surface.SetPushFunction([](HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                   BLENDFUNCTION*, DWORD) { return TRUE; });
        surface.ResizeAndRender(50, 40, TRUE, 255);
    }
    EXPECT_TRUE(::IsWindowVisible(hidden.GetSafeHwnd()));
    EXPECT_TRUE(::GetWindowLongA(hidden.GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
}

TEST_F(SurfaceTest, MoveWithRedrawPushesOnlyWhatWasInvalidated)
{
    BuildSurface();
    auto* element = new CFakeElement(surface, 0, 0, 20, 20, kRed);
    FirstPicture();
    ForgetPushes();
    element->Move(50, 50, TRUE);
    EXPECT_EQ(0, PushCount()) << "the move itself invalidates nothing";
    element->Invalidate();
    element->Move(60, 60, TRUE);
    EXPECT_EQ(1, PushCount());
}

TEST_F(SurfaceTest, EraseBackgroundCopiesThePictureAndSyncTakesTheWindowRectangle)
{
    BuildSurface();
    new CFakeElement(surface, 0, 0, 30, 30, kBlue);
    FirstPicture();

    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP target = ::CreateCompatibleBitmap(screen, kWidth, kHeight);
    HGDIOBJ previous = ::SelectObject(memory, target);
    surface->EraseBackground(memory);
    EXPECT_EQ(RGB(0, 0, 255), ::GetPixel(memory, 10, 10));
    ::SelectObject(memory, previous);
    ::DeleteObject(target);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);

    ::SetWindowPos(owner.GetSafeHwnd(), nullptr, 70, 80, 90, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    surface->SyncWithWindow();
    POINT position;
    surface->GetPosition(&position);
    EXPECT_EQ(70, position.x);
    EXPECT_EQ(80, position.y);
    EXPECT_EQ(90, surface->GetWidth());
    EXPECT_EQ(60, surface->GetHeight());
}
