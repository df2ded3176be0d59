#include "LixRemote.h"
#include "LayerButton.h"
#include "LayerStatic.h"
#include "LayerWiring.h"
#include "LixMenuItems.h"

namespace {

// The menu's items before the framework's.
const LixMenuItem kMenu[] = {
    { MenuAt(0), MF_STRING, IDM_REMOTE_PLAYPAUSE, "MenuPlayPause", "Play / Pause" },
    { MenuAt(1), MF_STRING, IDM_REMOTE_STOP, "MenuStop", "Stop" },
    { MenuAt(2), MF_STRING, IDM_REMOTE_REVERSE, "MenuReverse", "Reverse" },
    { MenuAt(3), MF_STRING, IDM_REMOTE_FORWARD, "MenuForward", "Forward" },
    { MenuAt(4), MF_STRING, IDM_REMOTE_PREVIOUS, "MenuPrevious", "Previous" },
    { MenuAt(5), MF_STRING, IDM_REMOTE_NEXT, "MenuNext", "Next" },
    { MenuAt(6), MF_SEPARATOR, 0, nullptr, nullptr },
    { MenuAt(7), MF_STRING, IDM_REMOTE_LOADFILE, "MenuLoadFile", "LoadFile" },
    { MenuAt(8), MF_STRING, IDM_REMOTE_LOADFOLDER, "MenuLoadDir", "LoadDir" },
    { MenuAt(9), MF_SEPARATOR, 0, nullptr, nullptr },
    { MenuAt(10), MF_STRING, IDM_REMOTE_SHOWPLAYER, "MenuShowPlayer", "ShowPlayer" },
    { MenuAt(11), MF_STRING, IDM_REMOTE_HIDEPLAYER, "MenuHidePlayer", "HidePlayer" },
    { MenuAt(12), MF_STRING, IDM_REMOTE_FULLSCREEN, "MenuFullScreen", "FullScreen" },
    { MenuAt(13), MF_SEPARATOR, 0, nullptr, nullptr },
};

// The buttons whose tooltips the widget sets, in the order it sets them.
const RemoteLayer kToolTipOrder[] = {
    kRemoteMain, kRemoteStop, kRemoteForward, kRemoteNext, kRemotePrevious, kRemoteReverse,
    kRemoteLoad, kRemoteFullScreen, kRemoteShow, kRemoteMinVol, kRemoteMaxVol,
};

} // namespace

BEGIN_MESSAGE_MAP(CLixRemote, CLixObject)
    ON_WM_TIMER()
    ON_COMMAND(IDM_REMOTE_PLAYPAUSE, OnPlayPause)
    ON_COMMAND(IDM_REMOTE_STOP, OnStop)
    ON_COMMAND(IDM_REMOTE_PREVIOUS, OnPrevious)
    ON_COMMAND(IDM_REMOTE_NEXT, OnNext)
    ON_COMMAND(IDM_REMOTE_REVERSE, OnReverse)
    ON_COMMAND(IDM_REMOTE_FORWARD, OnForward)
    ON_COMMAND(IDM_REMOTE_LOADFILE, OnLoadFile)
    ON_COMMAND(IDM_REMOTE_LOADFOLDER, OnLoadFolder)
    ON_COMMAND(IDM_REMOTE_SHOWPLAYER, OnShowPlayer)
    ON_COMMAND(IDM_REMOTE_HIDEPLAYER, OnHidePlayer)
    ON_COMMAND(IDM_REMOTE_FULLSCREEN, OnFullScreen)
    ON_COMMAND(IDM_REMOTE_VOLUMEDOWN, OnVolumeDown)
    ON_COMMAND(IDM_REMOTE_VOLUMEUP, OnVolumeUp)
END_MESSAGE_MAP()

CLixRemote::CLixRemote(CWnd* parent) : CLixObject(parent)
{
    SetAlarmSupported(TRUE);
    SetResizable(FALSE);
    SetSkinMenu(TRUE);
    SetAutoHide(FALSE);
}

CLayerButton* CLixRemote::Button(RemoteLayer layer) const { return m_buttons[layer]; }

BOOL CLixRemote::HiddenByLook(RemoteLayer layer) const
{
    return m_skin.layers[layer].autoHided && const_cast<CLixRemote*>(this)->IsInactiveLook();
}

void CLixRemote::OnCreateLayers()
{
    const RemoteLayer* order = CreationOrder();
    for (int i = 0; i < kRemoteLayerCount; ++i) {
        RemoteLayer layer = order[i];
        const RemoteLayerSkin& skin = m_skin.layers[layer];
        if (IsRemoteButton(layer)) {
            m_buttons[layer] = new CLayerButton(GetSurface(), skin.posX, skin.posY, skin.width, skin.width);
            m_layers[layer] = m_buttons[layer];
        } else {
            m_layers[layer] = new CLayerStatic(GetSurface(), skin.posX, skin.posY, skin.width, skin.width);
        }
    }
}

void CLixRemote::OnLoadSkin()
{
    m_skinKeysRead = m_skin.Load(*this, GetSkinFolder(), ReadsMediaPlayerKeys());
}

void CLixRemote::ApplyButtonSkin(RemoteLayer layer)
{
    const RemoteLayerSkin& skin = m_skin.layers[layer];
    const RemoteLayerInfo& info = RemoteLayerOf(layer);
    CLayerButton* button = m_buttons[layer];
    CLayerElement* element = button->GetElement();
    element->SetFixed(TRUE);
    CLayerWiring()
        .Move(WMU_LIX_HOVER)
        .ClickCommand(info.command)
        .RightClick(WM_RBUTTONDOWN)
        .TabStop(info.kind == kFocusButton, FALSE)
        .ApplyTo(element);
    if (info.kind == kFocusButton)
        button->SetFocusFrame(skin.focusSize, skin.focusAlpha, skin.focusRed, skin.focusGreen, skin.focusBlue);
    const CString& image = (layer == kRemoteMain && ShowsPauseAtSkin()) ? skin.pauseImage : skin.image;
    button->SetImage(image, skin.imageMarginLeft, skin.imageMarginTop, skin.imageMarginRight, skin.imageMarginBottom);
    button->SetRollLumPercent(skin.rollLumPercent);
    button->SetImageOnlyOnHover(skin.onlyRoll);
}

void CLixRemote::ApplyStaticSkin(RemoteLayer layer)
{
    const RemoteLayerSkin& skin = m_skin.layers[layer];
    CLayerControlCore* picture = m_layers[layer];
    if (layer == kRemoteCDCase && ReadsMediaPlayerKeys()) picture->SetImageLast(skin.drawAfter);
    picture->SetBackgroundColor(skin.rectAlpha, skin.rectRed, skin.rectGreen, skin.rectBlue);
    picture->SetBorder(skin.frmSize, skin.frmAlpha, skin.frmRed, skin.frmGreen, skin.frmBlue);
    picture->SetBackgroundImage(skin.bkgImage, skin.cutLeft, skin.cutTop, skin.cutRight, skin.cutBottom);
    picture->SetBackgroundAlphaPercent(skin.bkgAlphaPercent);
    picture->SetBackgroundLumPercent(skin.bkgLumPercent);
    RemoteLayerKind kind = RemoteLayerOf(layer).kind;
    if (kind == kTextStatic) {
        ShowText(layer, layer == kRemoteTitle ? m_titleText : m_timeText);
    } else if (kind == kMeterStatic) {
        picture->SetMeter(skin.meterDirection, skin.meterAlpha, skin.meterRed, skin.meterGreen, skin.meterBlue);
        picture->SetMeterMargins(skin.meterMarginLeft, skin.meterMarginTop, skin.meterMarginRight, skin.meterMarginBottom);
        picture->SetMeterLevel(layer == kRemoteVolume ? VolumePercent() : m_positionLevel);
    }
}

void CLixRemote::OnApplySkin()
{
    for (int l = 0; l < kRemoteLayerCount; ++l) {
        RemoteLayer layer = static_cast<RemoteLayer>(l);
        const RemoteLayerSkin& skin = m_skin.layers[layer];
        CLayerElement* element = m_layers[layer]->GetElement();
        element->SetPos(skin.posX, skin.posY);
        element->Resize(skin.width, skin.height);
        if (!skin.Shown()) {
            element->Show(FALSE);
            continue;
        }
        element->Show(TRUE);
        if (IsRemoteButton(layer)) ApplyButtonSkin(layer);
        else ApplyStaticSkin(layer);
    }
}

void CLixRemote::ShowText(RemoteLayer layer, const CString& text)
{
    const RemoteLayerSkin& skin = m_skin.layers[layer];
    CLayerControlCore* picture = m_layers[layer];
    picture->SetText(text, skin.textFont, skin.textSize, skin.textType, skin.textVAlign, skin.textHAlign, 0,
                     skin.textAlpha, skin.textRed, skin.textGreen, skin.textBlue);
    picture->SetTextOutline(skin.doubledAlpha, skin.doubledRed, skin.doubledGreen, skin.doubledBlue);
    picture->SetTextMargins(skin.textMarginLeft, skin.textMarginTop, skin.textMarginRight, skin.textMarginBottom);
    picture->SetTextShadowed(skin.textShadowed);
    picture->GetElement()->Invalidate();
}

void CLixRemote::ShowMainImage(BOOL pauseSymbol)
{
    const RemoteLayerSkin& skin = m_skin.layers[kRemoteMain];
    CLayerButton* main = m_buttons[kRemoteMain];
    main->SetImage(pauseSymbol ? skin.pauseImage : skin.image, skin.imageMarginLeft, skin.imageMarginTop,
                   skin.imageMarginRight, skin.imageMarginBottom);
    main->SetImageOnlyOnHover(skin.onlyRoll);
    main->GetElement()->Invalidate();
}

void CLixRemote::SetVolumeLevel(int level)
{
    if (level == m_volumeLevel) return;
    m_volumeLevel = level;
    m_layers[kRemoteVolume]->SetMeterLevel(VolumePercent());
    m_layers[kRemoteVolume]->GetElement()->Invalidate();
}

void CLixRemote::SetPositionLevel(int level)
{
    if (level == m_positionLevel) return;
    m_positionLevel = level;
    m_layers[kRemotePosition]->SetMeterLevel(level);
    m_layers[kRemotePosition]->GetElement()->Invalidate();
}

void CLixRemote::SetInactiveLook(BOOL inactive)
{
    for (int l = 0; l < kRemoteLayerCount; ++l) {
        const RemoteLayerSkin& skin = m_skin.layers[l];
        if (skin.autoHided && skin.Shown()) m_layers[l]->GetElement()->Show(!inactive);
    }
    CLixObject::SetInactiveLook(inactive);
}

void CLixRemote::OnBuildMenu()
{
    InsertLixMenuItems(*this, *GetPopupMenu(FALSE), kMenu);
}

void CLixRemote::OnLoadToolTipTexts()
{
    for (RemoteLayer layer : kToolTipOrder) {
        const char* key = RemoteLayerOf(layer).toolTipKey;
        GetToolTip()->AddTool(m_buttons[layer], GetTradText(GetLanguage(), key, key), nullptr, 0);
    }
}

void CLixRemote::Blink()
{
    if (!Blinks()) return;
    BOOL pauseSymbol = m_blink;
    m_blink = !m_blink;
    ShowMainImage(pauseSymbol);
}

void CLixRemote::OnTimer(UINT_PTR id)
{
    if (id == IDT_REMOTE_BLINK) Blink();
    CLixObject::OnTimer(id);
}
