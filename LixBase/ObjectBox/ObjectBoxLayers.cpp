// The box's skin hooks: its keys, its scroll bar, and the objects dressed again at every skin.
#include "ObjectBox.h"
#include "LayerLink.h"
#include "LayerScrollV.h"
#include "LayerSurface.h"

void CObjectBox::OnLoadSkin() { m_boxSkin.Load(*this, GetSkinFolder(), IsStartMenu()); }

void CObjectBox::OnCreateLayers()
{
    const ObjectBoxSkin& k = m_boxSkin;
    m_scrollBar = new CLayerScrollV(GetSurface(), k.scrollPosX, k.scrollPosY, k.scrollWidth, k.scrollWidth);
}

void CObjectBox::OnLayout(int* width, int* height) { PlaceScrollBar(); }

// The bar stands at its skin place, as high as the container.
void CObjectBox::PlaceScrollBar()
{
    Gdiplus::Rect container;
    GetSurface()->GetContainerRect(&container);
    CLayerElement* element = m_scrollBar->GetElement();
    element->SetPos(m_boxSkin.scrollPosX, m_boxSkin.scrollPosY);
    element->Resize(m_boxSkin.scrollWidth, container.Height);
}

void CObjectBox::ApplyScrollBarSkin()
{
    const ObjectBoxSkin& k = m_boxSkin;
    CLayerScrollV& bar = *m_scrollBar;
    bar.SetBackgroundImage(k.scrollImage, k.scrollCutLeft, k.scrollCutTop, k.scrollCutRight, k.scrollCutBottom);
    bar.SetActiveColor(k.scrollActiveAlpha, k.scrollActiveRed, k.scrollActiveGreen, k.scrollActiveBlue);
    bar.SetInactiveColor(k.scrollInactiveAlpha, k.scrollInactiveRed, k.scrollInactiveGreen, k.scrollInactiveBlue);
    bar.SetBorder(k.scrollFrmSize, k.scrollFrmAlpha, k.scrollFrmRed, k.scrollFrmGreen, k.scrollFrmBlue);
    bar.SetCursorImage(k.scrollCursorImage, k.scrollCursorWidth, k.scrollCursorHeight, k.scrollCursorCutLeft,
                       k.scrollCursorCutTop, k.scrollCursorCutRight, k.scrollCursorCutBottom);
    bar.SetCursorMargins(k.scrollCursorMarginLeft, k.scrollCursorMarginTop, k.scrollCursorMarginRight,
                         k.scrollCursorMarginBottom);
    bar.SetActiveLumPercent(k.scrollLumActive);
    bar.SetInactiveLumPercent(k.scrollLumInactive);
    // A right click on the bar opens the widget's menu; entering it unrolls a rolled tab.
    CLayerElement* element = bar.GetElement();
    element->SetRightClickMessage(WM_RBUTTONDOWN);
    element->SetOwnerWindow(m_hWnd);
    element->SetEnterMessage(WMU_LIX_HOVER);
}

// A new skin shows the list from its top.
void CObjectBox::OnApplySkin()
{
    PlaceScrollBar();
    ApplyScrollBarSkin();
    for (CLayerLink* object : Objects()) {
        object->GetElement()->Resize(m_boxSkin.objectWidth, m_boxSkin.objectHeight);
        PaintObject(object);
    }
    SetFocus();
    m_scrollBar->SetPos(0);
    GetSurface()->ScrollToPercentY(0);
    m_scrollBar->GetElement()->Invalidate();
}
