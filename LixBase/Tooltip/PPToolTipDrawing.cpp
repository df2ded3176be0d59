// CPPToolTip: preparing a tip (defaults, display notification, measuring, placement inside
// the virtual screen, balloon region, background) and drawing it with shadow and transparency.
#include "PPToolTip.h"
#include "PixelBuffer.h"
#include <algorithm>

namespace {

const int FillBlend = 5;

int EdgeOf(int direction) { return direction & TIP_EDGE_MASK; }
int PlaceOf(int direction) { return direction & TIP_PLACE_MASK; }
bool IsHorizontalEdge(int direction)
{
    return EdgeOf(direction) == TIP_EDGE_TOP || EdgeOf(direction) == TIP_EDGE_BOTTOM;
}

// The twelve directions: four edges, three places along each.
bool IsKnownDirection(int direction)
{
    return (direction & ~(TIP_EDGE_MASK | TIP_PLACE_MASK)) == 0 && EdgeOf(direction) <= 0x30 &&
           PlaceOf(direction) <= TIP_CENTRED;
}

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

// The place along an edge after the test of one axis: p is the display point's coordinate on
// that axis, size the window's extent along it, [low, high) the virtual screen's.
int CorrectPlace(int place, int p, int size, int offset, int low, int high)
{
    switch (place) {
    case TIP_NEAR_START:
        if (p + size - offset > high) return p - size + offset >= low ? TIP_NEAR_END : TIP_CENTRED;
        return place;
    case TIP_NEAR_END:
        if (p + offset - size < low) return p - offset + size > high ? TIP_CENTRED : TIP_NEAR_START;
        return place;
    default:
        if (p - low <= offset) return TIP_NEAR_START;
        if (high - p <= offset) return TIP_NEAR_END;
        return place;
    }
}

// Copies one row or column of a picture over a band next to it.
void RepeatLine(HDC dc, const RECT& band, BOOL rows, int source)
{
    if (rows) {
        for (int y = band.top; y < band.bottom; ++y)
            BitBlt(dc, band.left, y, Width(band), 1, dc, band.left, source, SRCCOPY);
    } else {
        for (int x = band.left; x < band.right; ++x)
            BitBlt(dc, x, band.top, 1, Height(band), dc, source, band.top, SRCCOPY);
    }
}

// Copies a whole bitmap into a buffer's top left corner.
void CopyBitmapInto(CPixelBuffer& buffer, HBITMAP bitmap, int width, int height)
{
    HDC source = CreateCompatibleDC(buffer.GetDC());
    if (!source) return;
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(buffer.GetDC(), 0, 0, width, height, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

} // namespace

// ---------------------------------------------------------------- preparing

void CPPToolTip::ApplyToolDefaults(TipToolInfo& tool) const
{
    const UINT mask = tool.overrideMask;
    if (!(mask & TIP_OVERRIDE_OPTION)) tool.option = m_defaultOption;
    if (!(mask & TIP_OVERRIDE_FILL_EFFECT)) {
        tool.fillEffect = m_defaultFillEffect;
        tool.granularity = m_defaultGranularity;
    }
    if (!(mask & TIP_OVERRIDE_FILL_COLORS))
        std::copy(m_defaultFill, m_defaultFill + 3, tool.fill);
    if (!(mask & TIP_OVERRIDE_DIRECTION)) tool.direction = m_defaultDirection;
    if (!(mask & TIP_OVERRIDE_SHOW_FLAGS)) tool.showFlags = m_defaultShowFlags;
    if (!(mask & TIP_OVERRIDE_TRANSPARENCY)) tool.transparency = m_defaultTransparency;
}

void CPPToolTip::SendDisplayNotification(POINT& displayPoint)
{
    if (!m_notifyWindow) return;
    TipDisplayInfo info = {};
    info.header.hwndFrom = m_hWnd;
    info.header.idFrom = (UINT_PTR)GetDlgCtrlID();
    info.header.code = TIPN_DISPLAY;
    info.toolWindow = m_nextToolWindow;
    info.displayPoint = &displayPoint;
    info.tool = &m_nextTool;
    ::SendMessageA(m_notifyWindow, WM_NOTIFY, info.header.idFrom, (LPARAM)&info);
}

void CPPToolTip::PrepareTip(POINT displayPoint)
{
    if (!TipWindow()) return;
    ApplyToolDefaults(m_nextTool);
    SendDisplayNotification(displayPoint);
    if (m_nextTool.text.IsEmpty()) return;

    SIZE textSize = {};
    HDC dc = ::GetDC(m_hWnd);
    GetPainter().PrepareText(dc, m_nextTool.text, &textSize);
    ::ReleaseDC(m_hWnd, dc);
    const int marginX = m_metrics[TIP_METRIC_MARGIN_X];
    const int marginY = m_metrics[TIP_METRIC_MARGIN_Y];
    SetRect(&m_textRect, marginX, marginY, marginX + textSize.cx, marginY + textSize.cy);
    SetRect(&m_bodyRect, 0, 0, textSize.cx + 2 * marginX, textSize.cy + 2 * marginY);
    PlaceTip(displayPoint, m_nextTool.direction);

    FreeTipImages();
    const int width = Width(m_windowRect), height = Height(m_windowRect);
    m_balloonRegion = CreateBalloonRegion(m_shownDirection, m_anchor, width, height);
    FillBackground(width, height);
    m_alpha = m_fadeInTime != 0 ? 100 : m_nextTool.transparency;

    HRGN windowRegion = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(windowRegion, m_balloonRegion, nullptr, RGN_COPY);
    m_shadowOffset.x = m_shadowOffsetX;
    m_shadowOffset.y = m_shadowOffsetY;
    if (m_shadowOffsetX != 0 || m_shadowOffsetY != 0) {
        HRGN shadow = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(shadow, m_balloonRegion, nullptr, RGN_COPY);
        OffsetRgn(shadow, m_shadowOffsetX, m_shadowOffsetY);
        CombineRgn(windowRegion, windowRegion, shadow, RGN_OR);
        DeleteObject(shadow);
        m_windowRect.right += m_shadowOffsetX;
        m_windowRect.bottom += m_shadowOffsetY;
    }
    // The window owns the region from here on.
    ::SetWindowRgn(m_hWnd, windowRegion, FALSE);

    const POINT origin = { displayPoint.x - m_anchor.x, displayPoint.y - m_anchor.y };
    CaptureBackdrop(origin, Width(m_windowRect), Height(m_windowRect));
    SetWindowPos(&wndTopMost, origin.x, origin.y, Width(m_windowRect), Height(m_windowRect),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------- placement

void CPPToolTip::PlaceTip(POINT displayPoint, int direction)
{
    if (!IsKnownDirection(direction)) direction = TIP_EDGE_BOTTOM;
    const int anchorHeight = m_metrics[TIP_METRIC_ANCHOR_HEIGHT];
    m_windowRect = m_bodyRect;
    if (IsHorizontalEdge(direction))
        m_windowRect.bottom += anchorHeight;
    else
        m_windowRect.right += anchorHeight;
    const int width = Width(m_windowRect), height = Height(m_windowRect);
    m_shownDirection = CorrectDirection(displayPoint, direction, width, height);
    PlaceAnchor(displayPoint, width, height);

    if (EdgeOf(m_shownDirection) == TIP_EDGE_TOP) {
        OffsetRect(&m_bodyRect, 0, anchorHeight);
        OffsetRect(&m_textRect, 0, anchorHeight);
    } else if (EdgeOf(m_shownDirection) == TIP_EDGE_LEFT) {
        OffsetRect(&m_bodyRect, anchorHeight, 0);
        OffsetRect(&m_textRect, anchorHeight, 0);
    }
}

int CPPToolTip::CorrectDirection(POINT p, int direction, int width, int height) const
{
    const RECT screen = m_environment->GetVirtualScreen();
    const int offset = m_metrics[TIP_METRIC_ANCHOR_OFFSET];
    int edge = EdgeOf(direction), place = PlaceOf(direction);

    // Horizontally first: a top or bottom anchor slides along its edge, a side anchor swaps
    // sides.
    if (edge == TIP_EDGE_TOP || edge == TIP_EDGE_BOTTOM)
        place = CorrectPlace(place, p.x, width, offset, screen.left, screen.right);
    else if (edge == TIP_EDGE_LEFT && p.x + width > screen.right)
        edge = TIP_EDGE_RIGHT;
    else if (edge == TIP_EDGE_RIGHT && p.x - width < screen.left)
        edge = TIP_EDGE_LEFT;

    // Then vertically, the other way round.
    if (edge == TIP_EDGE_LEFT || edge == TIP_EDGE_RIGHT)
        place = CorrectPlace(place, p.y, height, offset, screen.top, screen.bottom);
    else if (edge == TIP_EDGE_TOP && p.y + height > screen.bottom)
        edge = TIP_EDGE_BOTTOM;
    else if (edge == TIP_EDGE_BOTTOM && p.y - height < screen.top)
        edge = TIP_EDGE_TOP;
    return edge | place;
}

void CPPToolTip::PlaceAnchor(POINT displayPoint, int width, int height)
{
    const RECT screen = m_environment->GetVirtualScreen();
    const int offset = m_metrics[TIP_METRIC_ANCHOR_OFFSET];
    const bool horizontal = IsHorizontalEdge(m_shownDirection);
    const int length = horizontal ? width : height;
    const int p = horizontal ? displayPoint.x : displayPoint.y;
    const int low = horizontal ? screen.left : screen.top;
    const int high = horizontal ? screen.right : screen.bottom;

    int along = 0;
    const int place = PlaceOf(m_shownDirection);
    if (place == TIP_NEAR_START) {
        along = offset;
    } else if (place == TIP_NEAR_END) {
        along = length - offset;
    } else {
        // Centred, then slid so that the window stays on the screen.
        const int half = length / 2;
        along = half;
        if (p + half > high && p - half >= low)
            along += p + half - high;
        else if (p + half <= high && p - half < low)
            along += p - half - low;
    }
    // A last clamp keeps the window's start edge (or, near the end, its far edge) on screen.
    if (place == TIP_NEAR_END)
        along = std::max(along, p + length - high);
    else
        along = std::min(along, p - low);

    int across = 0;
    switch (EdgeOf(m_shownDirection)) {
    case TIP_EDGE_BOTTOM: across = height; break;
    case TIP_EDGE_RIGHT: across = width; break;
    default: across = 0; break;
    }
    m_anchor.x = horizontal ? along : across;
    m_anchor.y = horizontal ? across : along;
}

HRGN CPPToolTip::CreateBalloonRegion(int direction, POINT anchor, int width, int height) const
{
    const int anchorHeight = m_metrics[TIP_METRIC_ANCHOR_HEIGHT];
    const int base = m_metrics[TIP_METRIC_ANCHOR_BASE];
    const int offset = m_metrics[TIP_METRIC_ANCHOR_OFFSET];
    RECT body = { 0, 0, width, height };
    switch (EdgeOf(direction)) {
    case TIP_EDGE_TOP: body.top += anchorHeight; break;
    case TIP_EDGE_BOTTOM: body.bottom -= anchorHeight; break;
    case TIP_EDGE_LEFT: body.left += anchorHeight; break;
    default: body.right -= anchorHeight; break;
    }
    HRGN region = CreateRoundRectRgn(body.left, body.top, body.right + 1, body.bottom + 1,
                                     m_metrics[TIP_METRIC_CORNER_WIDTH],
                                     m_metrics[TIP_METRIC_CORNER_HEIGHT]);
    if (anchorHeight == 0 || base == 0) return region;

    const bool horizontal = IsHorizontalEdge(direction);
    const int start = horizontal ? body.left : body.top;
    const int end = horizontal ? body.right : body.bottom;
    int baseStart = 0;
    switch (PlaceOf(direction)) {
    case TIP_NEAR_START: baseStart = start + offset; break;
    case TIP_NEAR_END: baseStart = end - offset - base; break;
    default: baseStart = (horizontal ? anchor.x : anchor.y) - base / 2; break;
    }
    const int baseEnd = baseStart + base;
    int edgeLine = 0;
    switch (EdgeOf(direction)) {
    case TIP_EDGE_TOP: edgeLine = body.top; break;
    case TIP_EDGE_BOTTOM: edgeLine = body.bottom; break;
    case TIP_EDGE_LEFT: edgeLine = body.left; break;
    default: edgeLine = body.right; break;
    }
    POINT triangle[3] = { anchor, {}, {} };
    triangle[1] = horizontal ? POINT{ baseStart, edgeLine } : POINT{ edgeLine, baseStart };
    triangle[2] = horizontal ? POINT{ baseEnd, edgeLine } : POINT{ edgeLine, baseEnd };
    HRGN anchorRegion = CreatePolygonRgn(triangle, 3, ALTERNATE);
    CombineRgn(region, region, anchorRegion, RGN_OR);
    DeleteObject(anchorRegion);
    return region;
}

// ---------------------------------------------------------------- images

void CPPToolTip::FillBackground(int width, int height)
{
    CPixelBuffer background;
    if (!background.Create(width, height)) return;
    HDC dc = background.GetDC();
    GetPainter().GetEffectPainter()->FillEffect(dc, m_nextTool.fillEffect, &m_bodyRect,
                                             m_nextTool.fill[0], m_nextTool.fill[1],
                                             m_nextTool.fill[2], m_nextTool.granularity,
                                             FillBlend);
    // The anchor shows the fill of the body's edge it grows from.
    const RECT& body = m_bodyRect;
    switch (EdgeOf(m_shownDirection)) {
    case TIP_EDGE_TOP: RepeatLine(dc, { 0, 0, width, body.top }, TRUE, body.top); break;
    case TIP_EDGE_BOTTOM:
        RepeatLine(dc, { 0, body.bottom, width, height }, TRUE, body.bottom - 1);
        break;
    case TIP_EDGE_LEFT: RepeatLine(dc, { 0, 0, body.left, height }, FALSE, body.left); break;
    default: RepeatLine(dc, { body.right, 0, width, height }, FALSE, body.right - 1); break;
    }
    m_background = background.Detach();
}

// What lies under the tip before it shows: the ground of its shadow and transparency.
void CPPToolTip::CaptureBackdrop(POINT origin, int width, int height)
{
    CPixelBuffer backdrop;
    if (!backdrop.Create(width, height)) return;
    HDC screen = ::GetDC(nullptr);
    BitBlt(backdrop.GetDC(), 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    m_backdrop = backdrop.Detach();
}

void CPPToolTip::FreeTipImages()
{
    if (m_balloonRegion) DeleteObject(m_balloonRegion);
    if (m_background) DeleteObject(m_background);
    if (m_backdrop) DeleteObject(m_backdrop);
    m_balloonRegion = nullptr;
    m_background = nullptr;
    m_backdrop = nullptr;
}

// ---------------------------------------------------------------- drawing

void CPPToolTip::DrawTip(HDC dc, int alpha)
{
    if (dc) {
        DrawTipOver(dc, alpha, dc);
        return;
    }
    if (!m_hWnd) return;
    HDC windowDC = ::GetDC(m_hWnd);
    DrawTipOver(windowDC, alpha, nullptr);
    ::ReleaseDC(m_hWnd, windowDC);
}

void CPPToolTip::RedrawWindowTip()
{
    DrawTip(nullptr, m_alpha);
}

void CPPToolTip::DrawTipOver(HDC dc, int alpha, HDC backdrop)
{
    if (!m_background || !m_balloonRegion) return;
    alpha = std::max(0, std::min(alpha, 100));
    const int width = Width(m_windowRect), height = Height(m_windowRect);
    const int balloonWidth = width - m_shadowOffset.x;
    const int balloonHeight = height - m_shadowOffset.y;

    CPixelBuffer tip, output;
    if (!tip.Create(width, height) || !output.Create(width, height)) return;
    CopyBitmapInto(tip, m_background, balloonWidth, balloonHeight);
    GetPainter().ClearHotAreas();  // every redraw rebuilds the link areas
    GetPainter().DrawPreparedText(tip.GetDC(), &m_textRect);
    if (m_borderBrush && m_borderWidth && m_borderHeight) OnDrawBorder(tip.GetDC(), m_balloonRegion);

    if (backdrop)
        output.CopyFrom(backdrop, m_windowRect.left, m_windowRect.top);
    else if (m_backdrop)
        CopyBitmapInto(output, m_backdrop, width, height);
    if (m_shadowOffset.x != 0 || m_shadowOffset.y != 0)
        DrawShadowUnder(output.GetDC(), balloonWidth, balloonHeight, alpha);

    SelectClipRgn(output.GetDC(), m_balloonRegion);
    CEffectPainter::AlphaBlend(output.GetDC(), 0, 0, balloonWidth, balloonHeight, tip.GetDC(), 0,
                               0, 100 - alpha);
    SelectClipRgn(output.GetDC(), nullptr);
    output.CopyTo(dc, m_windowRect.left, m_windowRect.top);
}

// The shadow fades with the tip: at full transparency its grey reaches white.
void CPPToolTip::DrawShadowUnder(HDC output, int balloonWidth, int balloonHeight, int alpha)
{
    CPixelBuffer mask;
    if (!mask.Create(balloonWidth, balloonHeight)) return;
    mask.Fill(0x00ffffff);
    const int ground = MulDiv(255, 100 - m_shadowDarkness, 100);
    const int grey = ground + (255 - ground) * alpha / 100;
    HBRUSH brush = CreateSolidBrush(RGB(grey, grey, grey));
    FillRgn(mask.GetDC(), m_balloonRegion, brush);
    DeleteObject(brush);
    HBITMAP maskBitmap = mask.Detach();
    GetPainter().GetEffectPainter()->DrawShadow(output, m_shadowOffset.x, m_shadowOffset.y,
                                             balloonWidth, balloonHeight, maskBitmap,
                                             m_shadowGradient, m_shadowDepthX, m_shadowDepthY);
    DeleteObject(maskBitmap);
}
