// A widget's initialisation interleaves the framework's steps with the kind's hooks in one fixed
// order; the container lays out the kind's scrolling layers on its grid and scrolls by the wheel.
#include "WidgetFixture.h"
#include <algorithm>
#include "COleDropTarget.h"
#include "LayerStatic.h"
#include "LayerSurface.h"

#include <map>
#include <string>
#include <vector>

namespace {

// A scrolling layer of the kind's content, owned by the widget's surface.
CLayerElement* AddContent(CLixObject* widget, int x, int y, int width, int height)
{
    CLayerElement* element = (new CLayerStatic(widget->GetSurface(), x, y, width, height))->GetElement();
    element->SetFixed(FALSE);
    return element;
}

CPoint PositionOf(CLayerElement* element)
{
    Gdiplus::Rect rect;
    element->GetRect(&rect);
    return CPoint(rect.X, rect.Y);
}

int ScrollY(CLixObject* widget)
{
    POINT offset = {};
    widget->GetSurface()->GetScrollOffset(&offset);
    return offset.y;
}

// Whether another drop target can register with the window, i.e. no one holds it.
bool IsDropFree(HWND window)
{
    COleDropTarget probe;
    HRESULT registered = RegisterDragDrop(window, probe.GetDropTargetInterface());
    if (SUCCEEDED(registered)) RevokeDragDrop(window);
    return registered == S_OK;
}

WNDPROC g_widgetProc = nullptr;
bool g_dropFreeAtTheEnd = false;

LRESULT CALLBACK WatchTheEnd(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCDESTROY) g_dropFreeAtTheEnd = IsDropFree(window);
    return CallWindowProcA(g_widgetProc, window, message, wParam, lParam);
}

void Wheel(HWND window, short delta) { SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0); }

} // namespace

using WidgetLife = WidgetFixture;

TEST_F(WidgetLife, InitialisationCallsTheHooksInTheirOrder)
{
    // The menus exist before the skin, the first file is written before the skin is applied,
    // the content comes after every text and before the first layout.
    const std::vector<std::string> fresh = {
        "OnInitBegin", "OnLoadMenuTexts", "OnCreateToolTips", "OnBuildMenu", "OnAppendMenu", "OnLoadSkin",
        "OnCreateLayers", "SaveLixLines", "OnApplySkin", "OnUpdateMenu", "OnLoadToolTipTexts", "OnInitLix",
        "OnSkinSize", "OnLayout",
    };
    NewWidget();
    EXPECT_EQ(fresh, widget->Hooks());
    EXPECT_FALSE(widget->IsInitializing());
    RECT window = WindowRect();  // centred on the primary screen at the skin's initial size
    EXPECT_EQ(CPoint((GetSystemMetrics(SM_CXSCREEN) - 170) / 2, (GetSystemMetrics(SM_CYSCREEN) - 110) / 2),
              CRect(window).TopLeft());
    EXPECT_EQ(CSize(170, 110), CRect(window).Size());
    CString id = widget->GetId();
    DestroyWidget();

    // A restored widget reads only the header before its chrome, then everything; the skin it
    // named there is loaded once, the kind's part too.
    const std::vector<std::string> restored = {
        "OnInitBegin", "OnLoadMenuTexts", "OnCreateToolTips", "OnBuildMenu", "OnAppendMenu", "OnLoadSkin",
        "OnCreateLayers", "LoadLixLines", "OnApplySkin", "OnUpdateMenu", "OnLoadToolTipTexts",
        "OnInitLix", "OnSkinSize", "OnLayout",
    };
    NewWidget(id);
    EXPECT_EQ(restored, widget->Hooks());
    // Both loads of the start give the same values: the framework reads them once.
    EXPECT_EQ(1, widget->SkinLoads());
}

TEST_F(WidgetLife, ASkinChangeReadsTheNewSkin)
{
    WriteSkinFile("Wide", "InitialWidth=200\r\nMinimumWidth=190\r\n");
    NewWidget();
    EXPECT_EQ(1, widget->SkinLoads());
    auto kindLoads = [this] { return std::count(widget->Hooks().begin(), widget->Hooks().end(), "OnLoadSkin"); };
    EXPECT_EQ(1, kindLoads());
    Command(SkinCommand("Wide"));
    EXPECT_EQ(2, widget->SkinLoads());
    EXPECT_EQ(2, kindLoads()) << "the kind reads its part of the new skin";
    EXPECT_EQ(200, widget->GetInitialWidth());
    Command(SkinCommand("Default"));
    EXPECT_EQ(3, widget->SkinLoads());
    EXPECT_EQ(170, widget->GetInitialWidth());
}

TEST_F(WidgetLife, UpdateLayoutSnapsToCellsPutsTheNewestFirstAndGrowsTheContainer)
{
    NewWidget();
    CLayerElement* oldest = AddContent(widget, 0, 0, 10, 10);
    CLayerElement* middle = AddContent(widget, 0, 0, 10, 10);
    CLayerElement* newest = AddContent(widget, 0, 0, 10, 10);
    widget->SetQuantizeReverse(TRUE);
    widget->UpdateLayout();

    // Skin: initial 170 x 110, container (8, 26) 154 x 76, cells 10 + 5 both ways.
    EXPECT_EQ(161, widget->GetWidth());   // 10 columns of 15 + 170 - 5 - 154
    EXPECT_EQ(104, widget->GetHeight());  // 5 rows of 15 + 110 - 5 - 76
    EXPECT_EQ(161, widget->GetSurface()->GetWidth());
    EXPECT_EQ(CPoint(8, 26), PositionOf(newest));
    EXPECT_EQ(CPoint(23, 26), PositionOf(middle));
    EXPECT_EQ(CPoint(38, 26), PositionOf(oldest));
    Gdiplus::Rect container;
    widget->GetSurface()->GetContainerRect(&container);
    EXPECT_EQ(CRect(8, 26, 8 + 154 + 161 - 170, 26 + 76 + 104 - 110),
              CRect(container.X, container.Y, container.GetRight(), container.GetBottom()));
    EXPECT_EQ("OnLayout", widget->Hooks().back());

    // Nothing to change: no new layout.
    size_t hooks = widget->Hooks().size();
    widget->UpdateLayout();
    EXPECT_EQ(hooks, widget->Hooks().size());
}

TEST_F(WidgetLife, WheelScrollsTallContentWithinItsEnds)
{
    NewWidget();
    Wheel(Window(), -120);
    EXPECT_EQ(0, ScrollY(widget));  // the content fits: nothing moves

    AddContent(widget, 8, 26, 20, 300);  // 300 high in a container 76 high
    Wheel(Window(), -120);
    EXPECT_EQ(-24, ScrollY(widget));
    for (int notch = 0; notch < 20; ++notch) Wheel(Window(), -120);
    EXPECT_EQ(76 - 300, ScrollY(widget));
    Wheel(Window(), 60);
    EXPECT_EQ(76 - 300 + 12, ScrollY(widget));
    for (int notch = 0; notch < 20; ++notch) Wheel(Window(), 120);
    EXPECT_EQ(0, ScrollY(widget));
}

TEST_F(WidgetLife, TheDropRegistrationEndsWithTheWindow)
{
    NewWidget();
    ASSERT_FALSE(IsDropFree(Window()));  // the widget's own drop target holds it
    g_dropFreeAtTheEnd = false;
    g_widgetProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(Window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchTheEnd)));
    DestroyWidget();
    EXPECT_TRUE(g_dropFreeAtTheEnd);
}

TEST_F(WidgetLife, EnterAndEscapeLeaveTheWidgetOpen)
{
    NewWidget();
    for (WPARAM key : { VK_RETURN, VK_ESCAPE }) {
        MSG press = { Window(), WM_KEYDOWN, key, 0, 0, {} };
        IsDialogMessageA(Window(), &press);
    }
    Command(IDOK);
    Command(IDCANCEL);
    EXPECT_TRUE(IsWindow(Window()));
    EXPECT_TRUE(IsWindowVisible(Window()));
}

namespace {

std::vector<std::pair<UINT_PTR, UINT>> g_starts;  // every framework timer started: id, period
void RecordTimer(HWND, UINT_PTR id, UINT period) { g_starts.emplace_back(id, period); }

} // namespace

// Every framework timer runs at its own period: saving every 10 s, the tab every second, the
// show's steps every 10 ms, the picture every 30 ms, the alarm every 990 ms, the circle every 50 ms
// and the watch of a drag or grip drag for a lost release every 100 ms. The alarm's timer starts when the alarm is set and when a widget
// comes back with its alarm on.
TEST_F(WidgetLife, FrameworkTimersRunAtTheirPeriods)
{
    g_starts.clear();
    AfxTimerWatch previous = AfxSetTimerWatch(RecordTimer);
    NewWidget();
    widget->SetTabMode(TRUE);
    widget->SetTabMode(FALSE);
    widget->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(165, 105));  // the grip
    widget->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(165, 105));
    widget->AnimateLixAround();
    widget->AnimateLixAround();
    widget->SetAlarm(TRUE, "20991231120000");
    DestroyWidget();
    driver->WriteInstance("20250101090000", "A\r\n20250101090000\r\nGadget\r\nTNNAN20991231120000\r\nDefault\r\n"
                                            "40\r\n300\r\n170\r\n110\r\nRinging\r\n");
    NewWidget("20250101090000");
    AfxSetTimerWatch(previous);

    const std::map<UINT_PTR, UINT> expected = {
        { IDT_LIX_SAVE, 10000 }, { IDT_LIX_TAB, 1000 }, { IDT_LIX_SHOW, 10 }, { IDT_LIX_REFRESH, 30 },
        { IDT_LIX_ALARM, 990 }, { IDT_LIX_SHAKE, 50 }, { IDT_LIX_RESIZE, 100 },
    };
    std::map<UINT_PTR, int> startCount;
    for (const auto& started : g_starts) {
        auto period = expected.find(started.first);
        ASSERT_NE(expected.end(), period) << "timer " << started.first;
        EXPECT_EQ(period->second, started.second) << "timer " << started.first;
        ++startCount[started.first];
    }
    for (UINT_PTR driven : { IDT_LIX_TAB, IDT_LIX_SHAKE, IDT_LIX_RESIZE }) EXPECT_LE(1, startCount[driven]) << driven;
    EXPECT_EQ(2, startCount[IDT_LIX_ALARM]);
}
