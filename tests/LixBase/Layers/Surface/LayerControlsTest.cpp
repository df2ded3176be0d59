#include "SurfaceFixture.h"
#include "LayerControls.h"
#include "LayerImage.h"
#include "LayerWiring.h"
#include "PngWriter.h"
#include "SolidIcon.h"

namespace {

const UINT kClickMessage = WM_APP + 1;
const UINT kDblClickMessage = WM_APP + 2;
const UINT kRightMessage = WM_APP + 3;
const UINT kEnterMessage = WM_APP + 4;
const UINT kMoveMessage = WM_APP + 5;
const UINT kClickCommand = 6001;
const UINT kRightCommand = 6002;

// Every owner message of a control's element.
constexpr CLayerWiring kEveryMessage = CLayerWiring()
                                           .Click(kClickMessage)
                                           .ClickCommand(kClickCommand)
                                           .DblClick(kDblClickMessage)
                                           .RightClick(kRightMessage)
                                           .RightClickCommand(kRightCommand)
                                           .Enter(kEnterMessage)
                                           .Move(kMoveMessage);

std::string Msg(UINT message)
{
    return "msg " + std::to_string(message);
}

std::string Cmd(UINT id)
{
    return "cmd " + std::to_string(id);
}

using Posts = std::vector<std::string>;

// Counts the position changes of one window, seen by a hook on the thread's window procedures.
HWND g_watched = nullptr;
int g_positionChanges = 0;

LRESULT CALLBACK CountPositionChanges(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->hwnd == g_watched && call->message == WM_WINDOWPOSCHANGING)
        ++g_positionChanges;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

class ControlsTest : public SurfaceTest
{
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        BuildSurface();
        surface->SetContainerRect(0, 0, kWidth, kHeight);
    }

    static void Wire(CLayerElement* element) { kEveryMessage.ApplyTo(element); }

    static LRESULT Send(CWnd* control, UINT message, int x = 5, int y = 5, WPARAM wParam = 0)
    {
        return ::SendMessageA(control->GetSafeHwnd(), message, wParam, MAKELPARAM(x, y));
    }
};

TEST_F(ControlsTest, WithoutTabStopAButtonClicksOnPressAndNeverKeepsTheFocus)
{
    auto* button = new CLayerButton(surface, 10, 10, 40, 20);
    Wire(button->GetElement());
    TakePosted();

    Send(button, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    EXPECT_EQ((Posts{Cmd(kClickCommand), Msg(kClickMessage)}), TakePosted());
    Send(button, WM_LBUTTONUP);
    Send(button, WM_LBUTTONDBLCLK, 5, 5, MK_LBUTTON);
    Send(button, WM_LBUTTONUP);
    EXPECT_EQ((Posts{Msg(kDblClickMessage)}), TakePosted())
        << "a double click gives one click (on the first press) and one double-click message";

    Activate();
    ::SetFocus(owner.GetSafeHwnd());
    ::SetFocus(button->GetSafeHwnd());
    EXPECT_EQ(owner.GetSafeHwnd(), ::GetFocus()) << "the focus goes back where it came from";
}

TEST_F(ControlsTest, WithTabStopAButtonClicksOnReleaseAndKeepsTheFocus)
{
    auto* button = new CLayerButton(surface, 10, 10, 40, 20);
    CLayerWiring(kEveryMessage).TabStop(TRUE, FALSE).ApplyTo(button->GetElement());
    EXPECT_TRUE(::GetWindowLongA(button->GetSafeHwnd(), GWL_STYLE) & WS_TABSTOP);
    Activate();
    TakePosted();

    Send(button, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    EXPECT_EQ(Posts{}, TakePosted());
    Send(button, WM_LBUTTONUP);
    EXPECT_EQ((Posts{Cmd(kClickCommand), Msg(kClickMessage)}), TakePosted());
    EXPECT_EQ(button->GetSafeHwnd(), ::GetFocus());

    button->GetElement()->SetTabStop(FALSE, FALSE);
    EXPECT_FALSE(::GetWindowLongA(button->GetSafeHwnd(), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ControlsTest, ANewWiringLeavesNothingOfTheLastOne)
{
    auto* button = new CLayerButton(surface, 10, 10, 40, 20);
    CLayerWiring(kEveryMessage).TabStop(TRUE, FALSE).ApplyTo(button->GetElement());
    CLayerWiring().Click(kClickMessage).ApplyTo(button->GetElement());
    EXPECT_FALSE(button->GetElement()->HasTabStop());
    EXPECT_FALSE(::GetWindowLongA(button->GetSafeHwnd(), GWL_STYLE) & WS_TABSTOP);
    TakePosted();

    Send(button, WM_MOUSEMOVE, 5, 5);
    Send(button, WM_RBUTTONDOWN, 5, 5, MK_RBUTTON);
    Send(button, WM_RBUTTONUP);
    Send(button, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    Send(button, WM_LBUTTONUP);
    Send(button, WM_LBUTTONDBLCLK, 5, 5, MK_LBUTTON);
    Send(button, WM_LBUTTONUP);
    EXPECT_EQ((Posts{Msg(kClickMessage)}), TakePosted());
}

TEST_F(ControlsTest, RightClickOrderDiffersByControl)
{
    struct Case
    {
        const char* what;
        CLayerControlCore* control;
        CWnd* window;
        Posts expected;
    };
    auto* button = new CLayerButton(surface, 0, 0, 20, 20);
    auto* link = new CLayerLink(surface, 30, 0, 20, 20);
    auto* icon = new CLayerIcon(surface, 60, 0, 20, 20);
    const Case cases[] = {
        {"button: message, then command", button, button, {Msg(kRightMessage), Cmd(kRightCommand)}},
        {"link: command, then message", link, link, {Cmd(kRightCommand), Msg(kRightMessage)}},
        {"icon: the message only", icon, icon, {Msg(kRightMessage)}},
    };
    for (const Case& c : cases) {
        Wire(c.control->GetElement());
        TakePosted();
        Send(c.window, WM_RBUTTONDOWN, 5, 5, MK_RBUTTON);
        EXPECT_EQ(c.expected, TakePosted()) << c.what;
    }
}

TEST_F(ControlsTest, EnterIsPostedOncePerVisitAndMoveAtEveryNewPosition)
{
    auto* link = new CLayerLink(surface, 10, 10, 40, 20);
    Wire(link->GetElement());
    TakePosted();

    Send(link, WM_MOUSEMOVE, 5, 6);
    Send(link, WM_MOUSEMOVE, 5, 6);
    Send(link, WM_MOUSEMOVE, 7, 6);
    EXPECT_EQ((Posts{Msg(kEnterMessage), Msg(kMoveMessage) + " 5,6", Msg(kMoveMessage) + " 7,6"}),
              TakePosted());
    EXPECT_TRUE(surface->HasDirtyRegion()) << "the hover look asks for a redraw";

    Send(link, WM_MOUSELEAVE, 0, 0);
    Send(link, WM_MOUSEMOVE, 8, 6);
    EXPECT_EQ((Posts{Msg(kEnterMessage), Msg(kMoveMessage) + " 8,6"}), TakePosted());
}

TEST_F(ControlsTest, TargetDecidesTheCursorAndNullOpensNothing)
{
    auto* link = new CLayerLink(surface, 10, 10, 40, 20);
    auto* button = new CLayerButton(surface, 60, 10, 40, 20);
    const HCURSOR hand = ::LoadCursor(nullptr, IDC_HAND);
    const LPARAM hit = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    HWND linkWindow = link->GetSafeHwnd();

    ::SetCursor(nullptr);
    ::SendMessageA(linkWindow, WM_SETCURSOR, (WPARAM)linkWindow, hit);
    EXPECT_NE(hand, ::GetCursor()) << "no target: the default cursor";

    link->SetTarget("NULL");
    EXPECT_EQ(0, ::SendMessageA(linkWindow, WM_SETCURSOR, (WPARAM)linkWindow, hit));
    EXPECT_EQ(hand, ::GetCursor());

    ::SetCursor(nullptr);
    EXPECT_EQ(TRUE, ::SendMessageA(button->GetSafeHwnd(), WM_SETCURSOR,
                                   (WPARAM)button->GetSafeHwnd(), hit));
    EXPECT_EQ(hand, ::GetCursor());

    link->GetElement()->SetClickMessage(kClickMessage);
    TakePosted();
    Send(link, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    EXPECT_EQ((Posts{Msg(kClickMessage)}), TakePosted()) << "\"NULL\" opens nothing but clicks";
}

TEST_F(ControlsTest, NewIconIsParkedUntilPaintedInsideTheContainer)
{
    auto* icon = new CLayerIcon(surface, 10, 20, 40, 30);
    icon->SetBackgroundColor(255, 0, 128, 0);
    RECT rect;
    ::GetWindowRect(icon->GetSafeHwnd(), &rect);
    EXPECT_EQ(0, rect.right - rect.left);
    EXPECT_EQ(0, rect.bottom - rect.top);
    EXPECT_TRUE(icon->GetElement()->IsParked());

    FirstPicture();
    ::GetWindowRect(icon->GetSafeHwnd(), &rect);
    EXPECT_EQ(40, rect.right - rect.left);
    EXPECT_EQ(30, rect.bottom - rect.top);
    EXPECT_EQ(Argb(255, 0, 128, 0), Pixel(15, 25));

    icon->GetElement()->Show(FALSE);
    EXPECT_EQ(nullptr, icon->GetPicture()->GetBitmap()) << "a hidden icon keeps no bitmap";
    EXPECT_FALSE(::IsWindowVisible(icon->GetSafeHwnd()));
}

TEST_F(ControlsTest, ScrollingControlWindowCoversOnlyItsVisiblePart)
{
    surface->SetContainerRect(0, 50, kWidth, 60);
    auto* button = new CLayerButton(surface, 0, 90, 50, 40);
    button->GetElement()->SetFixed(FALSE);
    FirstPicture();
    RECT rect;
    ::GetWindowRect(button->GetSafeHwnd(), &rect);
    EXPECT_EQ(kY + 90, rect.top);
    EXPECT_EQ(20, rect.bottom - rect.top) << "mouse input only where it is seen";

    surface->SetScrollY(-100);
    surface->Render();
    EXPECT_TRUE(button->GetElement()->IsParked());
    ::GetWindowRect(button->GetSafeHwnd(), &rect);
    EXPECT_EQ(0, rect.bottom - rect.top);
}

TEST_F(ControlsTest, StaticIsTransparentToTheMouse)
{
    auto* label = new CLayerStatic(surface, 10, 10, 60, 20);
    POINT inside = {kX + 15, kY + 15};
    EXPECT_EQ(HTTRANSPARENT, ::SendMessageA(label->GetSafeHwnd(), WM_NCHITTEST, 0,
                                            MAKELPARAM(inside.x, inside.y)));
}

TEST_F(ControlsTest, DestroyThroughTheElementDeletesTheControlAndItsWindow)
{
    auto* button = new CLayerButton(surface, 10, 10, 40, 20);
    HWND window = button->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(window));
    EXPECT_TRUE(surface->IsFrontElement(button->GetElement()));
    button->GetElement()->Destroy();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(surface->IsFrontElement(surface->GetTabLabel()->GetElement()));
}

TEST_F(ControlsTest, ImageOnlyOnHoverShowsTheImageWhileThePointerIsOver)
{
    std::vector<DWORD> blue(10 * 10, Argb(255, 0, 0, 255));
    const CString image = PngWriter::SaveArgb("surface-hover-image.png", blue.data(), 10, 10);
    ASSERT_FALSE(image.IsEmpty());
    auto* button = new CLayerButton(surface, 10, 10, 40, 20);
    button->SetImage(image, 0, 0, 0, 0);
    button->SetImageOnlyOnHover(TRUE);
    FirstPicture();
    EXPECT_EQ(0u, Pixel(30, 20));

    Send(button, WM_MOUSEMOVE, 3, 3);
    surface->Refresh();
    EXPECT_EQ(Argb(255, 0, 0, 255), Pixel(30, 20));
    Send(button, WM_MOUSELEAVE, 0, 0);
    surface->Refresh();
    EXPECT_EQ(0u, Pixel(30, 20));
}

// A row of a long list renders its picture in milliseconds: a paint whose hover look is the
// one already set must only copy it.
TEST_F(ControlsTest, AHoverLuminosityRendersThePictureAgainOnlyWhenTheHoverChanges)
{
    auto* link = new CLayerLink(surface, 10, 10, 40, 20);
    link->SetRollLumPercent(60);
    FirstPicture();
    CLayerImage* picture = link->GetPicture();
    const auto lookStays = [&](const char* when) {
        link->ApplyHoverLook();
        EXPECT_TRUE(picture->IsValid()) << when;
        picture->Render();
    };
    const auto lookChanges = [&](const char* when) {
        link->ApplyHoverLook();
        EXPECT_FALSE(picture->IsValid()) << when;
        picture->Render();
    };
    lookStays("drawn, not hovered");
    Send(link, WM_MOUSEMOVE, 3, 3);
    lookChanges("hovered");
    lookStays("drawn hovered");
    Send(link, WM_MOUSELEAVE, 0, 0);
    lookChanges("left");
    lookStays("drawn after the pointer left");
}

TEST_F(ControlsTest, RepaintingAControlLeavesItsWindowWhereItIsUntilTheControlMoves)
{
    auto* button = new CLayerButton(surface, 10, 10, 40, 20);
    FirstPicture();
    g_watched = button->GetSafeHwnd();
    g_positionChanges = 0;
    HHOOK hook = ::SetWindowsHookExA(WH_CALLWNDPROC, CountPositionChanges, nullptr, ::GetCurrentThreadId());
    button->GetElement()->Invalidate();
    surface->Refresh();
    surface->Render();
    const int repainted = g_positionChanges;
    button->GetElement()->Move(60, 10, FALSE);
    surface->Render();
    const int moved = g_positionChanges;
    ::UnhookWindowsHookEx(hook);
    EXPECT_EQ(0, repainted);
    EXPECT_EQ(1, moved);
    RECT rect;
    ::GetWindowRect(button->GetSafeHwnd(), &rect);
    EXPECT_EQ(kX + 60, rect.left);
}

TEST_F(ControlsTest, AHiddenControlIsNeitherDrawnNorMoved)
{
    auto* button = new CLayerButton(surface, 10, 10, 40, 20);
    button->SetBackgroundColor(255, 0, 0, 255);
    FirstPicture();
    EXPECT_EQ(Argb(255, 0, 0, 255), Pixel(20, 20));

    button->GetElement()->Show(FALSE);
    button->GetElement()->Move(100, 100, FALSE);
    surface->Render();
    EXPECT_EQ(0u, Pixel(20, 20));
    EXPECT_EQ(0u, Pixel(110, 110));
    RECT rect;
    ::GetWindowRect(button->GetSafeHwnd(), &rect);
    EXPECT_EQ(kX + 10, rect.left) << "the window keeps its last place";

    button->GetElement()->Show(TRUE);
    surface->Render();
    EXPECT_EQ(Argb(255, 0, 0, 255), Pixel(110, 110));
    ::GetWindowRect(button->GetSafeHwnd(), &rect);
    EXPECT_EQ(kX + 100, rect.left);
}

TEST_F(ControlsTest, FocusWithTabStopScrollsTheRowIntoViewAndShowsTheFrame)
{
    surface->SetContainerRect(0, 0, kWidth, 100);
    std::vector<CLayerButton*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(new CLayerButton(surface, 0, i * 40, kWidth, 40));
        rows.back()->GetElement()->SetFixed(FALSE);
        rows.back()->GetElement()->SetTabStop(TRUE, TRUE);
        rows.back()->SetFocusFrame(2, 255, 255, 255, 0);
    }
    FirstPicture();
    Activate();
    ::SetFocus(rows[2]->GetSafeHwnd());
    ASSERT_EQ(rows[2]->GetSafeHwnd(), ::GetFocus());
    POINT offset;
    surface->GetScrollOffset(&offset);
    EXPECT_EQ(-20, offset.y);
    EXPECT_TRUE(surface->IsFrontElement(rows[2]->GetElement()));
    surface->Refresh();
    // The focused row is drawn at 60..100 now; only its dotted frame has pixels.
    int framePixels = 0;
    for (int y = 58; y < 64; ++y)
        for (int x = 0; x < kWidth; ++x)
            framePixels += (Pixel(x, y) >> 24) != 0;
    EXPECT_GT(framePixels, kWidth / 4) << "the focus frame is drawn along the row's top";
}

namespace {

std::vector<DWORD> RenderedPixels(CLayerImage& picture)
{
    picture.Render();
    Gdiplus::Bitmap* bitmap = picture.GetBitmap();
    std::vector<DWORD> pixels;
    if (!bitmap)
        return pixels;
    Gdiplus::Rect all(0, 0, bitmap->GetWidth(), bitmap->GetHeight());
    Gdiplus::BitmapData data;
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) !=
        Gdiplus::Ok)
        return pixels;
    for (int y = 0; y < all.Height; ++y) {
        const DWORD* row = reinterpret_cast<const DWORD*>(static_cast<BYTE*>(data.Scan0) +
                                                          y * data.Stride);
        pixels.insert(pixels.end(), row, row + all.Width);
    }
    bitmap->UnlockBits(&data);
    return pixels;
}

struct BarStyle
{
    const char* what;
    BOOL imageLast;
    int direction, margin, level, imageAlpha;
    const char* updatedText;
};

// The same calls on a control and on a bare picture: one template, so neither side can drift.
template <class Target>
void ApplyBarStyle(Target& target, const BarStyle& style, const CString& cover,
                   const CString& picture)
{
    target.SetBackgroundImage(cover, 0, 0, 0, 0);
    target.SetImage(picture, 0, 0, 0, 0);
    target.SetImageLast(style.imageLast);
    target.SetMeter(style.direction, 255, 0, 0, 255);
    target.SetMeterMargins(style.margin, style.margin, style.margin * 2, style.margin);
    target.SetMeterLevel(style.level);
    target.SetImageAlphaPercent(style.imageAlpha);
    target.SetText("first", "Tahoma", 12, 2, 0, 0, FALSE, 255, 255, 255, 255);
    if (style.updatedText)
        target.UpdateText(style.updatedText);
}

} // namespace

TEST_F(ControlsTest, StaticForwardersDrawAsThePictureItself)
{
    const int w = 60, h = 30;
    // A cover opaque on its left half only, so drawing it last visibly hides part of the bar.
    std::vector<DWORD> cover(w * h);
    for (int i = 0; i < w * h; ++i)
        cover[i] = i % w < w / 2 ? Argb(255, 0, 160, 0) : 0;
    std::vector<DWORD> yellow(10 * 10, Argb(255, 255, 255, 0));
    const CString coverPath = PngWriter::SaveArgb("forwarders-cover.png", cover.data(), w, h);
    const CString picturePath = PngWriter::SaveArgb("forwarders-picture.png", yellow.data(), 10, 10);
    ASSERT_FALSE(coverPath.IsEmpty());
    ASSERT_FALSE(picturePath.IsEmpty());

    const BarStyle plain = {"plain", FALSE, 0, 0, 0, 100, nullptr};
    const BarStyle styles[] = {
        {"bar from the left at 40", FALSE, 0, 2, 40, 100, nullptr},
        {"upright bar, level clamped", FALSE, 1, 3, 150, 100, nullptr},
        {"cover drawn after the bar", TRUE, 0, 0, 100, 100, nullptr},
        {"faded picture", FALSE, 0, 0, 0, 30, nullptr},
        {"title updated", FALSE, 0, 0, 0, 100, "second"},
    };
    CLayerImage reference(w, h, TRUE);
    ApplyBarStyle(reference, plain, coverPath, picturePath);
    const std::vector<DWORD> plainPixels = RenderedPixels(reference);
    for (const BarStyle& style : styles) {
        SCOPED_TRACE(style.what);
        auto* control = new CLayerStatic(surface, 0, 0, w, h);
        CLayerImage bare(w, h, TRUE);
        ApplyBarStyle(*control, style, coverPath, picturePath);
        ApplyBarStyle(bare, style, coverPath, picturePath);
        const std::vector<DWORD> expected = RenderedPixels(bare);
        ASSERT_EQ(size_t(w * h), expected.size());
        EXPECT_NE(plainPixels, expected) << "the case draws something of its own";
        EXPECT_TRUE(expected == RenderedPixels(*control->GetPicture()));
        control->GetElement()->Destroy();
    }
}

TEST_F(ControlsTest, AnIconImageKeepsTheButtonsZoom)
{
    HICON icon = SolidIcon(16, Argb(255, 200, 0, 0));
    ASSERT_NE(nullptr, icon);
    struct { int zoom; DWORD atEdge; } cases[] = {{100, Argb(255, 200, 0, 0)}, {50, 0u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        auto* button = new CLayerButton(surface, 0, 0, 40, 40);
        button->GetPicture()->SetImageZoomPercent(c.zoom);
        EXPECT_TRUE(button->SetIconImage(icon, 0, 0, 0, 0));
        EXPECT_EQ(c.zoom, button->GetPicture()->GetImageZoomPercent());
        const std::vector<DWORD> pixels = RenderedPixels(*button->GetPicture());
        ASSERT_EQ(size_t(40 * 40), pixels.size());
        EXPECT_EQ(Argb(255, 200, 0, 0), pixels[20 * 40 + 20]);
        EXPECT_EQ(c.atEdge, pixels[4 * 40 + 4]);
        button->GetElement()->Destroy();
    }
    ::DestroyIcon(icon);
}
