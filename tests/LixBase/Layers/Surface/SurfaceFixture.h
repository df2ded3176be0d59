#pragma once
// A real layered owner window with its surface, a recorder of every push, a test clock for
// the animations, and a reader of the messages the controls post to the owner.
#include <gtest/gtest.h>
#include <windows.h>
#include <gdiplus.h>
#include <string>
#include <vector>
#include "CWnd.h"
#include "LayerElement.h"
#include "LayerSurface.h"

struct RecordedPush
{
    POINT position;
    SIZE size;
    int alpha;
    DWORD centre; // pixel at the centre of the pushed picture
};

// A plain owner window (a widget window stands here).
class CTestOwner : public CWnd
{
public:
    BOOL CreateLayered(int x, int y, int width, int height);
};

// An element that fills its rectangle with one colour and counts what the surface asks of it.
class CFakeElement : public CLayerElement
{
public:
    CFakeElement(CLayerSurface* surface, int x, int y, int width, int height, DWORD argb,
                 BOOL fixed = TRUE);
    ~CFakeElement() override;

    BOOL Paint(Gdiplus::Graphics* graphics) override;
    BOOL Move(int x, int y, BOOL redraw) override;
    BOOL Destroy() override;
    BOOL Show(BOOL show) override;
    BOOL Park() override;
    BOOL EnableTabStop() override { return TRUE; }
    BOOL DisableTabStop() override { return TRUE; }
    BOOL HighlightOn() override { return TRUE; }
    BOOL HighlightOff() override { return TRUE; }
    BOOL Resize(int width, int height) override;
    // The colour of the next paints.
    void Recolour(DWORD argb) { m_argb = argb; }

    int paints = 0;
    int parks = 0;
    int* destroyed = nullptr; // counts deletions through Destroy when set

private:
    DWORD m_argb;
};

class SurfaceTest : public testing::Test
{
protected:
    static constexpr int kX = 40, kY = 30, kWidth = 200, kHeight = 150;

    void SetUp() override;
    void TearDown() override;

    // The widget's own set-up order, then the first picture.
    void BuildSurface(int width = kWidth, int height = kHeight);
    void FirstPicture() { surface->ResizeAndRender(surface->GetWidth(), surface->GetHeight(), TRUE, 255); }
    int PushCount() const { return static_cast<int>(pushes.size()); }
    void ForgetPushes() { pushes.clear(); }
    DWORD Pixel(int x, int y) const { return surface->GetBuffer().GetPixel(x, y); }

    // The messages posted to the owner since the last call, as "cmd <id>" for WM_COMMAND and
    // "msg <number>" (with " x,y" when wParam or lParam is set) for the others.
    std::vector<std::string> TakePosted();
    // Makes the owner the active foreground window (controls keep the focus only then).
    void Activate();

    // One owner window for all tests: under Wine without a window manager, hiding or
    // destroying a shown top-level window waits two seconds for a state change that never
    // comes, so the window lives until the process ends.
    static CTestOwner& SharedOwner();

    CTestOwner& owner = SharedOwner();
    CLayerSurface* surface = nullptr;
    std::vector<RecordedPush> pushes;
    DWORD clockNow = 1000;
    DWORD clockStep = 0; // added at every reading of the test clock
    std::function<void()> duringPush; // runs inside every push, before the real one
};

// Packs a colour the way the buffers hold it.
constexpr DWORD Argb(int a, int r, int g, int b)
{
    return (DWORD(a) << 24) | (DWORD(r) << 16) | (DWORD(g) << 8) | DWORD(b);
}
