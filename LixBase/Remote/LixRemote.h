#pragma once
// The remote-control widget shared by the media player remotes: eleven buttons, the title and
// time texts, the volume and position bars and the CD case, all placed and styled from the skin;
// the menu, the tooltips, auto-hide and Main's blink while paused. Each remote adds the link to
// its player and decides, through the hooks below, what differs between the two.
#include "LixObject.h"
#include "RemoteSkin.h"
#include "LixMessages.h"

class CLayerButton;
class CLayerControlCore;

const UINT IDM_REMOTE_PLAYPAUSE = 6001;
const UINT IDM_REMOTE_STOP = 6002;
const UINT IDM_REMOTE_PREVIOUS = 6003;
const UINT IDM_REMOTE_NEXT = 6004;
const UINT IDM_REMOTE_REVERSE = 6005;
const UINT IDM_REMOTE_FORWARD = 6006;
const UINT IDM_REMOTE_LOADFILE = 6007;
const UINT IDM_REMOTE_LOADFOLDER = 6008;
const UINT IDM_REMOTE_SHOWPLAYER = 6009;
const UINT IDM_REMOTE_HIDEPLAYER = 6010;
const UINT IDM_REMOTE_FULLSCREEN = 6011;
const UINT IDM_REMOTE_VOLUMEDOWN = 6012;
const UINT IDM_REMOTE_VOLUMEUP = 6013;

class CLixRemote : public CLixObject
{
public:
    explicit CLixRemote(CWnd* parent);

    void SetInactiveLook(BOOL inactive) override;
    void OnLoadToolTipTexts() override;
    void OnCreateLayers() override;
    void OnLoadSkin() override;
    void OnApplySkin() override;
    void OnBuildMenu() override;

    CLayerControlCore* GetLayer(RemoteLayer layer) const { return m_layers[layer]; }
    const RemoteSkin& GetRemoteSkin() const { return m_skin; }
    const CString& GetTitleText() const { return m_titleText; }
    const CString& GetTimeText() const { return m_timeText; }
    int GetVolumeLevel() const { return m_volumeLevel; }
    int GetPositionLevel() const { return m_positionLevel; }
    BOOL IsPlaying() const { return m_playing; }
    BOOL IsPaused() const { return m_paused; }
    int GetSkinKeysRead() const { return m_skinKeysRead; }

protected:
    // What differs between the remotes.
    virtual const RemoteLayer* CreationOrder() const = 0;  // kRemoteLayerCount layers, back first
    virtual bool ReadsMediaPlayerKeys() const { return false; }
    virtual BOOL ShowsPauseAtSkin() const { return FALSE; }
    virtual BOOL Blinks() const { return m_paused; }
    // The volume level as the bar shows it, in percent.
    virtual int VolumePercent() const { return m_volumeLevel; }

    // A layer with AutoHided set is not redrawn while the inactive look shows.
    BOOL HiddenByLook(RemoteLayer layer) const;
    CLayerButton* Button(RemoteLayer layer) const;
    void ShowText(RemoteLayer layer, const CString& text);
    void ShowMainImage(BOOL pauseSymbol);
    void SetVolumeLevel(int level);
    void SetPositionLevel(int level);

    afx_msg void OnTimer(UINT_PTR id);
    // The commands of the buttons and the menu, each the link's own.
    afx_msg virtual void OnPlayPause() = 0;
    afx_msg virtual void OnStop() = 0;
    afx_msg virtual void OnPrevious() = 0;
    afx_msg virtual void OnNext() = 0;
    afx_msg virtual void OnReverse() = 0;
    afx_msg virtual void OnForward() = 0;
    afx_msg virtual void OnLoadFile() = 0;
    afx_msg virtual void OnLoadFolder() = 0;
    afx_msg virtual void OnShowPlayer() = 0;
    afx_msg virtual void OnHidePlayer() = 0;
    afx_msg virtual void OnFullScreen() = 0;
    afx_msg virtual void OnVolumeDown() = 0;
    afx_msg virtual void OnVolumeUp() = 0;
    DECLARE_MESSAGE_MAP()

    CString m_titleText;
    CString m_timeText;
    int m_volumeLevel = 0;
    int m_positionLevel = 0;
    BOOL m_blink = FALSE;
    BOOL m_playing = FALSE;
    BOOL m_paused = FALSE;

private:
    void ApplyButtonSkin(RemoteLayer layer);
    void ApplyStaticSkin(RemoteLayer layer);
    void Blink();

    CLayerControlCore* m_layers[kRemoteLayerCount] = {};
    CLayerButton* m_buttons[kRemoteLayerCount] = {};
    RemoteSkin m_skin;
    int m_skinKeysRead = 0;
};
