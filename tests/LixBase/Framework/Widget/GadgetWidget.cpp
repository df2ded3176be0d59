#include "GadgetWidget.h"
#include "LayerStatic.h"
#include "LixApp.h"

CGadgetWidget::CGadgetWidget(CWnd* parent) : CLixObject(parent)
{
    SetAlarmSupported(Options().alarmSupported);
    SetSkinMenu(Options().skinMenu);
    SetResizable(1);
    if (Options().gridItems > 0) SetQuantizeAutoHeight(TRUE);
    SetSizeToContent(Options().sizeToContent);
}

GadgetOptions& CGadgetWidget::Options()
{
    static GadgetOptions options;
    return options;
}

void CGadgetWidget::OnCreateLayers()
{
    Called("OnCreateLayers");
    m_label = new CLayerStatic(GetSurface(), 10, 40, 150, 50);
    for (int i = 0; i < Options().gridItems; ++i)
        (new CLayerStatic(GetSurface(), 0, 0, 20, 20))->GetElement()->SetFixed(FALSE);
    if (Options().sizeToContent) (new CLayerStatic(GetSurface(), 8, 26, 250, 150))->GetElement()->SetFixed(FALSE);
}

void CGadgetWidget::OnApplySkin()
{
    Called("OnApplySkin");
    m_label->SetText("Gadget", "Tahoma", 20, 1, 1, 1, 0, 255, 60, 50, 40);
    m_label->GetElement()->Invalidate();
}

void CGadgetWidget::OnBuildMenu()
{
    Called("OnBuildMenu");
    GetPopupMenu(FALSE)->AppendMenu(MF_STRING, IDM_GADGET_ITEM, "Gadget item");
}

const LixLibraryIdentity& CLixApp::Identity()
{
    static const LixLibraryIdentity identity = { "Gadget", "Gadget", "Gadget", 903, "Gadget.png", 0 };
    return identity;
}

CLixObject* CLixApp::CreateLixObject(CWnd* host) { return new CGadgetWidget(host); }
