#pragma once
// Plays the frames of one surface animation: a snapshot of the whole picture drawn scaled,
// squeezed or turned into the surface's buffer and pushed, frame after frame, paced by a
// millisecond clock so that a slow machine skips steps and every animation lasts about as long.
#include <windows.h>
#include <gdiplus.h>
#include <functional>
#include "LayerBuffer.h"

using LayerClockFunction = std::function<DWORD()>;

class CLayerAnimator
{
public:
    CLayerAnimator(CLayerBuffer& buffer, HWND window, POINT position, int width, int height,
                   int alpha, const LayerClockFunction& clock);

    // Step counts for a surface of the given size, each clamped to 10..30.
    static int ZoomSteps(int surfaceWidth, int surfaceHeight);
    static int RollSteps(int side, int surfaceWidth, int surfaceHeight);

    // Smooth scaling, fast everything else: the settings of every frame and of the tab.
    static void SetFrameQuality(Gdiplus::Graphics* graphics);

    void SetSnapshot(Gdiplus::Bitmap* snapshot) { m_snapshot = snapshot; }

    void Show(int steps);
    // One frame of the show: step 1 to steps - 1 grows the picture from the centre, any later
    // step draws it whole.
    void ShowFrame(int step, int steps);
    void Hide(int steps);
    // One frame of the hide: step 1 draws the picture whole, each later one smaller, step
    // `steps` the smallest.
    void HideFrame(int step, int steps);
    void Roll(int side, int steps);
    void Unroll(int side, int steps);
    void Spin(int steps);

private:
    using Transform = std::function<void(Gdiplus::Graphics&)>;

    // Draws one frame and pushes it; returns the elapsed milliseconds divided by 10.
    int Frame(const Transform& transform, const Gdiplus::Rect& destination);
    int CentredFrame(double scale);
    int RollFrame(int side, double scale);
    void FullFrame();
    void PushEmpty();

    CLayerBuffer& m_buffer;
    HWND m_window;
    POINT m_position;
    int m_width;
    int m_height;
    int m_alpha;
    const LayerClockFunction& m_clock;
    Gdiplus::Bitmap* m_snapshot = nullptr;
};
