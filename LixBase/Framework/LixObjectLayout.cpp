// CLixObject: the container's grid layout, chrome placement and wheel scrolling.
#include "LixObject.h"
#include "LayerButton.h"
#include "LayerElement.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
#include "LixGrid.h"

namespace {

// A size no screen could show: from a damaged file, or a grid or a skin whose cells or sizes are
// as large as a number may be (a picture of gigabytes that takes seconds to draw).
int WithinScreen(int value, int screenMetric)
{
    const int screen = ::GetSystemMetrics(screenMetric);
    return value < 1 ? 1 : (value > screen ? screen : value);
}

} // namespace

// A size read from an instance file stays as the user left it, whatever the skin's limits (a
// grid-layout widget has no maximum width), and so does a skin's, as long as a screen can show
// it.
void CLixObject::KeepSizeInScreenRange()
{
    m_width = WithinScreen(m_width, SM_CXVIRTUALSCREEN);
    m_height = WithinScreen(m_height, SM_CYVIRTUALSCREEN);
}

// The size the kind gives and the grid snaps to, kept on a screen: at the start and at a skin
// change.
void CLixObject::SettleSize()
{
    OnSkinSize(&m_width, &m_height);
    QuantizeLayout();
    KeepSizeInScreenRange();
}

BOOL CLixObject::QuantizeLayout()
{
    if (!m_quantizeAutoHeight && !m_quantize) return FALSE;
    LixGridMetrics metrics = { m_width, m_height, m_skin.initialWidth, m_skin.initialHeight,
                               m_skin.containerX, m_skin.containerY, m_skin.containerWidth, m_skin.containerHeight,
                               m_skin.quantizeHMargin, m_skin.quantizeVMargin, m_skin.quantizeHSize,
                               m_skin.quantizeVSize };
    int count = m_surface->GetScrollingCount();
    CLixGrid grid = m_quantizeAutoHeight ? CLixGrid::AutoHeight(metrics, count) : CLixGrid::Quantized(metrics);

    // Mode 2 in reverse gives the newest element the first cell.
    BOOL reverse = m_quantize && m_quantizeReverse;
    int index = 0;
    for (CLayerElement* element = reverse ? m_surface->GetLastScrolling() : m_surface->GetFirstScrolling();
         element != nullptr; element = reverse ? m_surface->GetPrevScrolling() : m_surface->GetNextScrolling()) {
        CPoint cell = grid.CellPosition(index++);
        element->SetPos(cell.x, cell.y);
    }

    const int width = WithinScreen(grid.Width(), SM_CXVIRTUALSCREEN);
    const int height = WithinScreen(grid.Height(), SM_CYVIRTUALSCREEN);
    const BOOL changed = width != m_width || height != m_height;
    m_width = width;
    m_height = height;
    return changed;
}

void CLixObject::PlaceChrome()
{
    const LixSkinValues& s = m_skin;
    CLayerStatic* backgrounds[kBackgroundCount] = { m_bkgInactive, m_bkgActive };
    for (int b = 0; b < kBackgroundCount; ++b) {
        const LixBackgroundSkin& bs = s.backgrounds[b];
        if (backgrounds[b])
            backgrounds[b]->GetElement()->Resize(m_width - bs.marginLeft - bs.marginRight,
                                                 m_height - bs.marginTop - bs.marginBottom);
    }
    if (m_resizable && m_resizeGrip)
        m_resizeGrip->GetElement()->SetPos(m_width - s.resizeWidth - s.resizeMarginRight,
                                           m_height - s.resizeHeight - s.resizeMarginBottom);
    for (int b = 0; b < kButtonCount; ++b) {
        if (m_buttons[b] == nullptr) continue;
        const LixButtonSkin& bs = s.buttons[b];
        int dx = bs.rightDock ? m_width - s.initialWidth : 0;
        int dy = bs.bottomDock ? m_height - s.initialHeight : 0;
        m_buttons[b]->GetElement()->SetPos(bs.posX + dx, bs.posY + dy);
    }
    ApplyContainerRect();
}

// The container grows and shrinks with the widget by as much as the widget left its initial size.
void CLixObject::ApplyContainerRect()
{
    const LixSkinValues& s = m_skin;
    m_surface->SetContainerRect(s.containerX, s.containerY, s.containerWidth + m_width - s.initialWidth,
                                s.containerHeight + m_height - s.initialHeight);
}

void CLixObject::UpdateLayout()
{
    if (QuantizeLayout()) ApplyNewSize();
}

// After the size changed: chrome, the kind's layout, a new grip anchor and a full picture.
void CLixObject::ApplyNewSize()
{
    PlaceChrome();
    OnLayout(&m_width, &m_height);
    m_resizeAnchorX = m_width;
    m_resizeAnchorY = m_height;
    m_surface->SetScrollX(0);
    m_surface->SetScrollY(0);
    m_surface->ResizeAndRender(m_width, m_height, FALSE, -1);
}

BOOL CLixObject::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    SIZE content = {};
    m_surface->GetContentSize(&content);
    Gdiplus::Rect container;
    m_surface->GetContainerRect(&container);
    int containerHeight = container.Height;
    if (content.cy > containerHeight) {
        POINT offset = {};
        m_surface->GetScrollOffset(&offset);
        int scrolled = offset.y + delta / 5;  // one notch of 120 moves 24 pixels
        if (scrolled > 0) scrolled = 0;
        if (scrolled < containerHeight - content.cy) scrolled = containerHeight - content.cy;
        if (scrolled != offset.y) {
            m_surface->SetScrollX(0);
            m_surface->SetScrollY(scrolled);
        }
    }
    return static_cast<BOOL>(Default());
}
