#include "SurfaceFixture.h"
#include "LayerImage.h"
#include "LayerScrollV.h"
#include "PngWriter.h"

namespace {

const DWORD kRow = Argb(255, 200, 200, 200);

} // namespace

// A list of rows 40 pixels high in a container 100 pixels high, with its bar on the right.
class ScrollBarTest : public SurfaceTest
{
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        BuildSurface();
        surface->SetContainerRect(0, 0, 180, 100);
        bar = new CLayerScrollV(surface, 180, 0, 20, 100);
    }

    void AddRows(int count)
    {
        for (int i = 0; i < count; ++i)
            rows.push_back(new CFakeElement(surface, 0, 40 * static_cast<int>(rows.size()), 180,
                                            40, kRow, FALSE));
    }

    void GiveThumb(int height)
    {
        std::vector<DWORD> thumb(20 * height, Argb(255, 90, 90, 90));
        const CString path = PngWriter::SaveArgb("surface-thumb.png", thumb.data(), 20, height);
        bar->SetCursorImage(path, 20, height, 0, 0, 0, 0);
    }

    int OffsetY() const
    {
        POINT offset;
        surface->GetScrollOffset(&offset);
        return offset.y;
    }

    void Move(int y)
    {
        ::SendMessageA(bar->GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, y));
    }

    CLayerScrollV* bar = nullptr;
    std::vector<CFakeElement*> rows;
};

TEST_F(ScrollBarTest, SurfaceOffsetAndBarPositionFollowEachOther)
{
    AddRows(10); // content 400, 300 to scroll
    surface->SetScrollY(-150);
    EXPECT_FLOAT_EQ(50.0f, bar->GetPos());
    EXPECT_TRUE(bar->GetPicture()->IsCursorVisible());

    surface->ScrollToPercentY(25.0f);
    EXPECT_EQ(-75, OffsetY());
    EXPECT_TRUE(surface->HasContainerRequest());
    EXPECT_FLOAT_EQ(50.0f, bar->GetPos()) << "the bar moved the surface; it is not moved back";
}

TEST_F(ScrollBarTest, ShortContentHidesTheThumbAndPutsTheBarAtTheTop)
{
    AddRows(10);
    surface->SetScrollY(-150);
    while (rows.size() > 2) {
        delete rows.back();
        rows.pop_back();
    }
    surface->SetScrollY(0);
    EXPECT_FALSE(bar->GetPicture()->IsCursorVisible());
    EXPECT_FLOAT_EQ(0.0f, bar->GetPos());

    bar->OnMouseWheel(0, -120, CPoint(0, 0));
    EXPECT_EQ(0, OffsetY()) << "no wheel effect";
    ::SetCursor(nullptr);
    ::SendMessageA(bar->GetSafeHwnd(), WM_SETCURSOR, (WPARAM)bar->GetSafeHwnd(),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(::LoadCursor(nullptr, IDC_SIZENS), ::GetCursor());
}

TEST_F(ScrollBarTest, DraggingKeepsTheThumbCentreUnderThePointerWithinTheTrack)
{
    AddRows(10);
    GiveThumb(20);
    surface->SetScrollY(0);
    Activate();
    ::SendMessageA(bar->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ASSERT_TRUE(bar->IsDragging());

    struct Step
    {
        int y;
        float position;
    };
    // Track: 100 - 20 = 80 pixels; the thumb's top is the pointer less half the thumb. The
    // first move only starts the hover.
    const Step steps[] = {{11, 0.0f}, {-50, 0.0f}, {500, 100.0f}, {50, 50.0f}, {30, 25.0f}};
    for (const Step& step : steps) {
        Move(step.y);
        EXPECT_FLOAT_EQ(step.position, bar->GetPos()) << "pointer at " << step.y;
    }
    EXPECT_EQ(-75, OffsetY());

    ::SendMessageA(bar->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(10, 30));
    EXPECT_FALSE(bar->IsDragging());
    Move(90);
    EXPECT_FLOAT_EQ(25.0f, bar->GetPos()) << "no drag after release";
}

TEST_F(ScrollBarTest, ABarWithoutTrackNeverMovesByDragging)
{
    AddRows(10);
    GiveThumb(20);
    bar->SetCursorMargins(0, 45, 0, 40);
    surface->SetScrollY(0);
    Activate();
    ::SendMessageA(bar->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    Move(11);
    Move(90);
    EXPECT_FLOAT_EQ(0.0f, bar->GetPos());
    EXPECT_EQ(0, OffsetY());
}

TEST_F(ScrollBarTest, WheelMovesByTheVisibleFractionAndStopsAtTheEnds)
{
    AddRows(10); // a quarter of the content is visible: one notch moves 60 x 0.25 = 15 percent
    surface->SetScrollY(0);
    bar->OnMouseWheel(0, -120, CPoint(0, 0));
    EXPECT_FLOAT_EQ(15.0f, bar->GetPos());
    EXPECT_EQ(-45, OffsetY());

    bar->OnMouseWheel(0, 120, CPoint(0, 0));
    EXPECT_FLOAT_EQ(0.0f, bar->GetPos());
    surface->Refresh();
    bar->OnMouseWheel(0, 120, CPoint(0, 0));
    EXPECT_FLOAT_EQ(0.0f, bar->GetPos());
    EXPECT_FALSE(surface->HasContainerRequest()) << "a turn past the top asks for no redraw";
    EXPECT_FALSE(surface->HasDirtyRegion());

    bar->OnMouseWheel(0, -120 * 10, CPoint(0, 0));
    EXPECT_FLOAT_EQ(100.0f, bar->GetPos());
    EXPECT_EQ(-300, OffsetY());
}

TEST_F(ScrollBarTest, PressingWhereTheThumbIsHiddenClicksButStartsNoDrag)
{
    bar->GetElement()->SetClickCommand(6010);
    bar->GetElement()->SetClickMessage(WM_APP + 9);
    surface->SetScrollY(0);
    TakePosted();
    ::SendMessageA(bar->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ((std::vector<std::string>{"cmd 6010", "msg " + std::to_string(WM_APP + 9)}),
              TakePosted());
    EXPECT_FALSE(bar->IsDragging());
}

TEST_F(ScrollBarTest, RemovingTheBarMakesTheSurfaceForgetIt)
{
    AddRows(10);
    bar->GetElement()->Destroy();
    surface->SetScrollY(-40);
    surface->ScrollToPercentY(50.0f);
    EXPECT_EQ(-40, OffsetY()) << "without a bar, percentages do nothing";
}

TEST_F(ScrollBarTest, WithTabStopTheBarTakesTheFocusOnlyWhenItCanScroll)
{
    bar->GetElement()->SetTabStop(TRUE, FALSE);
    surface->SetScrollY(0);
    Activate();
    ::SetFocus(owner.GetSafeHwnd());
    Move(20);
    EXPECT_EQ(owner.GetSafeHwnd(), ::GetFocus()) << "nothing to scroll: the focus is refused";

    AddRows(10);
    ::SendMessageA(bar->GetSafeHwnd(), WM_MOUSELEAVE, 0, 0);
    Move(30);
    EXPECT_EQ(bar->GetSafeHwnd(), ::GetFocus());
}

TEST_F(ScrollBarTest, HorizontalPercentScrollsOnlyWithItsBarAndByWholePixels)
{
    // One row 513 wide in a container 180 wide: 333 to scroll, so 50 percent is -166.5.
    rows.push_back(new CFakeElement(surface, 0, 0, 513, 40, kRow, FALSE));
    auto offsetX = [this] {
        POINT offset;
        surface->GetScrollOffset(&offset);
        return offset.x;
    };
    surface->Refresh();
    surface->ScrollToPercentX(50.0f);
    EXPECT_EQ(0, offsetX()) << "no horizontal bar";
    EXPECT_FALSE(surface->HasContainerRequest());

    auto* across = new CLayerScrollV(surface, 0, 100, 180, 20);
    surface->SetScrollBarV(bar);
    surface->SetScrollBarH(across);
    surface->ScrollToPercentX(50.0f);
    EXPECT_EQ(-166, offsetX());
    EXPECT_TRUE(surface->HasContainerRequest());

    surface->Refresh();
    surface->ScrollToPercentX(50.0f);
    EXPECT_EQ(-166, offsetX());
    EXPECT_FALSE(surface->HasContainerRequest()) << "the same offset asks for no redraw";
}
