// CLixObject: reading the skin, creating the chrome layers and applying the skin to them.
#include "LixObject.h"
#include "LayerButton.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
#include "LayerWiring.h"
#include "LixFolders.h"
#include "ProfileCache.h"

void CLixObject::LoadSkin()
{
    CProfileCache::Batch readsOnce;
    // A restored widget loads its skin before and after reading its instance file, in one batch:
    // the same skin file then gives the same values, read once, the framework's and the kind's
    // (a kind's skin values come from the skin file, its folder and the language alone).
    const int batch = CProfileCache::Shared().CurrentBatch();
    const BOOL read = batch != m_skinLoadedBatch || GetSkinFile() != m_skinLoadedFile;
    if (read) {
        CString libraryIcon = LibraryFolder() + "\\" + m_dllName + ".png";
        m_skin.Load(*this, GetSkinFolder(), m_dllName, libraryIcon, ::GetSystemMetrics(SM_CXSCREEN),
                    ::GetSystemMetrics(SM_CYSCREEN));
        m_skinLoadedBatch = batch;
        m_skinLoadedFile = GetSkinFile();
    }
    SetAutoHide(m_skin.autoHide);
    if (!m_resizable) {
        m_width = m_skin.initialWidth;
        m_height = m_skin.initialHeight;
    }
    if (m_surface) {
        const LixTabSkin& tab = m_skin.tab;
        m_surface->SetTabSize(tab.length, tab.weight);
        m_surface->SetTabBackground(tab.offset, tab.margin, tab.background, tab.cutLeft, tab.cutTop, tab.cutRight,
                                    tab.cutBottom);
        m_surface->SetTabImage(tab.icon);
        m_surface->SetTabTextStyle(m_title, tab.font, tab.size, tab.type, tab.alpha, tab.red, tab.green, tab.blue);
        m_surface->SetTabOutline(tab.outlineAlpha, tab.outlineRed, tab.outlineGreen, tab.outlineBlue);
        m_surface->SetTabShadowed(tab.shadowed);
    }
    if (read) OnLoadSkin();
}

void CLixObject::CreateLayers()
{
    LoadSkin();
    // The chrome's windows wait for the pointer's first visit (OnWndMsg).
    const BOOL onDemand = TRUE;
    auto background = [this, onDemand](const LixBackgroundSkin& b) {
        return new CLayerStatic(m_surface, b.marginLeft, b.marginTop,
                                m_skin.initialWidth - b.marginRight - b.marginLeft,
                                m_skin.initialHeight - b.marginBottom - b.marginTop, onDemand);
    };
    m_bkgInactive = background(m_skin.backgrounds[kBkgInactive]);
    m_bkgActive = background(m_skin.backgrounds[kBkgActive]);

    // Creation order is drawing order, bottom to top.
    for (LixChromeButton which : { kBtnTab, kBtnLock, kBtnTopMost, kBtnAlarm, kBtnDelete, kBtnHide, kBtnIcon }) {
        if (which == kBtnAlarm && !m_alarmSupported) continue;
        const LixButtonSkin& b = m_skin.buttons[which];
        m_buttons[which] = new CLayerButton(m_surface, b.posX, b.posY, b.width, b.height, onDemand);
    }
    if (m_resizable) {
        m_resizeGrip = new CLayerStatic(m_surface, m_skin.initialWidth - m_skin.resizeWidth,
                                        m_skin.initialHeight - m_skin.resizeHeight, m_skin.resizeWidth,
                                        m_skin.resizeHeight, onDemand);
    }

    if (m_autoHide && !m_tabMode) {
        SetInactiveLook(TRUE);
    } else {
        m_bkgActive->GetElement()->Show(TRUE);
        m_bkgInactive->GetElement()->Show(FALSE);
    }
    OnCreateLayers();
}

void CLixObject::ApplyBackground(CLayerStatic* layer, const LixBackgroundSkin& b)
{
    CLayerElement* element = layer->GetElement();
    element->SetPos(b.marginLeft, b.marginTop);
    element->Resize(m_skin.initialWidth - b.marginRight - b.marginLeft,
                    m_skin.initialHeight - b.marginBottom - b.marginTop);
    layer->SetBackgroundColor(b.rectAlpha, b.rectRed, b.rectGreen, b.rectBlue);
    layer->SetBorder(b.frmSize, b.frmAlpha, b.frmRed, b.frmGreen, b.frmBlue);
    layer->SetBackgroundImage(b.image, b.cutLeft, b.cutTop, b.cutRight, b.cutBottom);
    layer->SetBackgroundAlphaPercent(b.imgAlphaPercent);
    layer->SetBackgroundLumPercent(b.imgLumPercent);
    element->Invalidate();
}

// Image of a chrome button: a two-state button shows its C image, always, while its state is on.
void CLixObject::SetButtonState(CLayerButton* button, LixChromeButton which, BOOL on)
{
    if (button == nullptr) return;
    const LixButtonSkin& b = m_skin.buttons[which];
    BOOL checked = on && LixSkinValues::IsTwoStateButton(which);
    button->SetImage(checked ? b.imageC : b.imageU, 0, 0, 0, 0);
    button->SetImageOnlyOnHover(checked ? FALSE : b.imgOnlyRoll);
    button->GetElement()->Invalidate();
}

void CLixObject::ApplyChromeButton(LixChromeButton which, BOOL on)
{
    static const UINT commands[kButtonCount] = { IDM_LIX_ABOUT, IDM_LIX_LOCKED, IDM_LIX_TAB, IDM_LIX_TOPMOST,
                                                 IDM_LIX_DELETE, IDM_LIX_HIDE, IDM_LIX_ALARM };
    CLayerButton* button = m_buttons[which];
    if (button == nullptr) return;
    const LixButtonSkin& b = m_skin.buttons[which];
    CLayerElement* element = button->GetElement();
    element->SetPos(b.posX, b.posY);
    element->Resize(b.width, b.height);
    element->SetOwnerWindow(m_hWnd);
    CLayerWiring().Enter(WMU_LIX_HOVER).ClickCommand(commands[which]).RightClick(WM_RBUTTONDOWN).ApplyTo(element);
    button->SetRollLumPercent(b.imgLumPercent);
    SetButtonState(button, which, on);
}

void CLixObject::ApplySkin()
{
    const LixSkinValues& s = m_skin;
    s.toolTip.ApplyTo(m_toolTip, 2000, TIP_STAY_WHILE_MOVING | TIP_STAY_OVER_TIP);

    ApplyContainerRect();
    ApplyBackground(m_bkgInactive, s.backgrounds[kBkgInactive]);
    ApplyBackground(m_bkgActive, s.backgrounds[kBkgActive]);

    ApplyChromeButton(kBtnIcon, FALSE);
    if (m_resizeGrip) {
        CLayerElement* grip = m_resizeGrip->GetElement();
        grip->SetPos(s.initialWidth - s.resizeMarginRight - s.resizeWidth,
                     s.initialHeight - s.resizeMarginBottom - s.resizeHeight);
        grip->Resize(s.resizeWidth, s.resizeHeight);
        m_resizeGrip->SetBackgroundImage(s.resizeImage, 0, 0, 0, 0);
        grip->SetOwnerWindow(m_hWnd);
        CLayerWiring().Enter(WMU_LIX_HOVER).RightClick(WM_RBUTTONDOWN).ApplyTo(grip);
        grip->Invalidate();
    }
    ApplyChromeButton(kBtnLock, m_locked);
    ApplyChromeButton(kBtnTab, m_tabMode);
    ApplyChromeButton(kBtnTopMost, m_topMost);
    ApplyChromeButton(kBtnAlarm, m_alarmOn);
    ApplyChromeButton(kBtnDelete, FALSE);
    ApplyChromeButton(kBtnHide, FALSE);
    OnApplySkin();
}
