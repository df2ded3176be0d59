// CLixObject: the container's grid layout, chrome placement and wheel scrolling.
#include "LixObject.h"
#include "LayerButton.h"
#include "LayerElement.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
#include "LixGrid.h"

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

    BOOL changed = FALSE;
    if (grid.Width() != m_width) {
        m_width = grid.Width();
        changed = TRUE;
    }
    if (grid.Height() != m_height) {
        m_height = grid.Height();
        changed = TRUE;
    }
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
