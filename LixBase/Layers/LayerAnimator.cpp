#include "LayerAnimator.h"
#include <algorithm>

namespace {

int ClampSteps(int steps)
{
    return std::min(std::max(steps, 10), 30);
}

} // namespace

CLayerAnimator::CLayerAnimator(CLayerBuffer& buffer, HWND window, POINT position, int width,
                               int height, int alpha, const LayerClockFunction& clock)
    : m_buffer(buffer), m_window(window), m_position(position), m_width(width),
      m_height(height), m_alpha(alpha), m_clock(clock)
{
    SetFrameQuality(m_buffer.GetGraphics());
}

void CLayerAnimator::SetFrameQuality(Gdiplus::Graphics* graphics)
{
    graphics->SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics->SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed);
    graphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighSpeed);
    graphics->SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
}

int CLayerAnimator::ZoomSteps(int surfaceWidth, int surfaceHeight)
{
    return ClampSteps(surfaceWidth * surfaceHeight / 25);
}

int CLayerAnimator::RollSteps(int side, int surfaceWidth, int surfaceHeight)
{
    return ClampSteps((side == 0 || side == 1) ? surfaceWidth / 5 : surfaceHeight / 5);
}

int CLayerAnimator::Frame(const Transform& transform, const Gdiplus::Rect& destination)
{
    const DWORD start = m_clock();
    Gdiplus::Graphics* graphics = m_buffer.GetGraphics();
    graphics->ResetClip();
    graphics->ResetTransform();
    m_buffer.ClearAll();
    if (transform) {
        transform(*graphics);
        if (m_snapshot)
            graphics->DrawImage(m_snapshot, destination);
    }
    graphics->ResetTransform();
    m_buffer.Push(m_window, m_position, m_alpha);
    // Unsigned subtraction stays right when the tick count wraps around.
    const DWORD elapsed = m_clock() - start;
    return static_cast<int>(elapsed / 10);
}

int CLayerAnimator::CentredFrame(double scale)
{
    auto centre = [this, scale](Gdiplus::Graphics& g) {
        g.TranslateTransform(m_width * 0.5f, m_height * 0.5f, Gdiplus::MatrixOrderPrepend);
        g.ScaleTransform(static_cast<float>(scale), static_cast<float>(scale),
                         Gdiplus::MatrixOrderPrepend);
    };
    return Frame(centre, Gdiplus::Rect(-(m_width / 2), -(m_height / 2), m_width, m_height));
}

int CLayerAnimator::RollFrame(int side, double scale)
{
    const float s = static_cast<float>(scale);
    Transform squeeze;
    switch (side) {
    case 0:
        squeeze = [s](Gdiplus::Graphics& g) { g.ScaleTransform(s, 1.0f, Gdiplus::MatrixOrderPrepend); };
        break;
    case 1:
        squeeze = [this, s](Gdiplus::Graphics& g) {
            g.TranslateTransform(m_width - m_width * s, 0.0f, Gdiplus::MatrixOrderPrepend);
            g.ScaleTransform(s, 1.0f, Gdiplus::MatrixOrderPrepend);
        };
        break;
    case 2:
        squeeze = [s](Gdiplus::Graphics& g) { g.ScaleTransform(1.0f, s, Gdiplus::MatrixOrderPrepend); };
        break;
    case 3:
        squeeze = [this, s](Gdiplus::Graphics& g) {
            g.TranslateTransform(0.0f, m_height - m_height * s, Gdiplus::MatrixOrderPrepend);
            g.ScaleTransform(1.0f, s, Gdiplus::MatrixOrderPrepend);
        };
        break;
    default:
        break; // an unknown side gives empty frames
    }
    return Frame(squeeze, Gdiplus::Rect(0, 0, m_width, m_height));
}

void CLayerAnimator::FullFrame()
{
    Frame([](Gdiplus::Graphics&) {}, Gdiplus::Rect(0, 0, m_width, m_height));
}

void CLayerAnimator::PushEmpty()
{
    Frame(Transform(), Gdiplus::Rect());
}

void CLayerAnimator::Show(int steps)
{
    for (int k = 1; k < steps;)
        k += 1 + CentredFrame(static_cast<double>(k) / steps);
    FullFrame();
}

void CLayerAnimator::ShowFrame(int step, int steps)
{
    if (step < steps)
        CentredFrame(static_cast<double>(step) / steps);
    else
        FullFrame();
}

void CLayerAnimator::Hide(int steps)
{
    for (int k = steps; k > 0;)
        k -= 1 + CentredFrame(static_cast<double>(k) / steps);
}

void CLayerAnimator::HideFrame(int step, int steps)
{
    CentredFrame(static_cast<double>(steps - step + 1) / steps);
}

void CLayerAnimator::Roll(int side, int steps)
{
    for (int k = steps; k > 0;)
        k -= 2 + RollFrame(side, static_cast<double>(k) / steps);
}

void CLayerAnimator::Unroll(int side, int steps)
{
    PushEmpty();
    for (int k = 1; k < steps;)
        k += 2 + RollFrame(side, static_cast<double>(k) / steps);
    FullFrame();
}

void CLayerAnimator::Spin(int steps)
{
    const double ratio = m_width > m_height ? static_cast<double>(m_height) / m_width
                                            : static_cast<double>(m_width) / m_height;
    const double smallest = ratio * 0.6666667;
    for (int k = steps; static_cast<double>(k) > steps * smallest;)
        k -= 1 + CentredFrame(static_cast<double>(k) / steps);

    const float m = static_cast<float>(smallest);
    const Gdiplus::Rect centred(-(m_width / 2), -(m_height / 2), m_width, m_height);
    for (int angle = 0; angle < 360;) {
        auto turn = [this, m, angle](Gdiplus::Graphics& g) {
            g.TranslateTransform(m_width * 0.5f, m_height * 0.5f, Gdiplus::MatrixOrderPrepend);
            g.ScaleTransform(m, m, Gdiplus::MatrixOrderPrepend);
            g.RotateTransform(static_cast<float>(angle), Gdiplus::MatrixOrderPrepend);
        };
        angle += 5 + Frame(turn, centred);
    }

    for (int k = static_cast<int>(steps * smallest); k < steps;)
        k += 1 + CentredFrame(static_cast<double>(k) / steps);
    FullFrame();
}
