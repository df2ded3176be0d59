// The box's skin hooks: its keys, its scroll bar, and the objects dressed again at every skin.
#include "ObjectBox.h"
#include "LayerLink.h"
#include "LayerScrollV.h"
#include "LayerSurface.h"

void CObjectBox::OnLoadSkin() { m_boxSkin.Load(*this, GetSkinFolder(), IsStartMenu()); }

void CObjectBox::OnCreateLayers()
{
    const LixScrollListSkin& l = m_boxSkin.scroll;
    m_scrollBar = new CLayerScrollV(GetSurface(), l.posX, l.posY, l.width, l.width);
}

void CObjectBox::OnLayout(int* width, int* height) { PlaceScrollList(m_scrollBar, m_boxSkin.scroll, ContainerHeight()); }

int CObjectBox::ContainerHeight()
{
    Gdiplus::Rect container;
    GetSurface()->GetContainerRect(&container);
    return container.Height;
}

// A new skin shows the list from its top.
void CObjectBox::OnApplySkin()
{
    ApplyScrollListSkin(m_scrollBar, m_boxSkin.scroll, ContainerHeight(), m_hWnd);
    for (CLayerLink* object : Objects()) {
        object->GetElement()->Resize(m_boxSkin.objectWidth, m_boxSkin.objectHeight);
        PaintObject(object);
    }
    SetFocus();
    m_scrollBar->SetPos(0);
    GetSurface()->ScrollToPercentY(0);
    m_scrollBar->GetElement()->Invalidate();
}
