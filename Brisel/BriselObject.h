#pragma once
// The Windows Media Player remote: the remote widget bound to the media player control, hosted
// invisibly in a zero-size child window and attached through a remote-services site to the
// running player application. Commands become calls on the control, its PlayStateChange events
// drive the player state and Main's image, and a refresh every second reads title, time, volume,
// position and the cover of the current track. The widget keeps the media it last loaded.
#include "LixRemote.h"
#include "WmpEventSink.h"
#include <wmp.h>

class CAxWindow;
class CLixShell;

const UINT_PTR kBriselRefreshPeriod = 999;
const UINT_PTR kBriselBlinkPeriod = 1000;

class CBriselObject : public CLixRemote, private CWmpEventSink::Receiver
{
public:
    static const char kPlayerClassId[];
    static const char kCreationError[];

    explicit CBriselObject(CWnd* parent);

    // The player state a command implies once the player took it.
    struct PlayerFlags
    {
        BOOL playing, paused, scanning;
    };

    BOOL OnInitDialog() override;
    void LoadLixLines(CStdioFile* file) override;
    void SaveLixLines(CStdioFile* file) override;
    void OnDrop() override;
    void OnAlarm() override;

    // Hosts the control and attaches it; FALSE when the widget has to do without (see below).
    BOOL CreatePlayer();
    void UpdateDisplay(BOOL force);
    HRESULT OnPlayStateChange(long state) override;
    void LoadMediaFile(const CString& path);
    void LoadMediaFolder(const CString& folder);
    // What the load commands do with the path the user chose: 6007 loads a folder as a folder and
    // anything else as a file, 6008 always a folder; then playback starts.
    void LoadChosenMedia(UINT command, CString path, BOOL isFolder);

    // Runs the media chooser modally (DoModal unless replaced; NULL restores it). Tests drive
    // the running chooser instead.
    typedef void (*ChooserRunner)(CLixShell& chooser);
    static void SetChooserRunner(ChooserRunner runner);

    IWMPPlayer4* GetPlayer() const { return m_player; }
    BOOL HasEvents() const { return m_sink.IsConnected(); }
    BOOL IsScanning() const { return m_scanning; }
    const CString& GetMediaPath() const { return m_mediaPath; }
    const CString& GetCoverPath() const { return m_coverPath; }

    // The time text of a position text: "00:00:00" completed by the position text, which
    // replaces as many of its last characters as it has (more than seven: "00:00:00").
    static CString TimeText(const CString& position);
    // The position bar's level: the percentage played (0 to 100), plus 5 once the track has started.
    static int PositionLevel(double position, double duration);
    // The cover of a track: the last .jpg that the listing of the track's folder gives, "" when
    // there is none. FALSE, and no cover looked for, when the source is not a file path.
    static BOOL FindCover(const CString& source, CString* cover);

protected:
    const RemoteLayer* CreationOrder() const override;
    bool ReadsMediaPlayerKeys() const override { return true; }
    BOOL ShowsPauseAtSkin() const override { return m_playing && !m_paused; }

    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    void OnPlayPause() override;
    void OnStop() override;
    void OnPrevious() override;
    void OnNext() override;
    void OnReverse() override;
    void OnForward() override;
    void OnLoadFile() override;
    void OnLoadFolder() override;
    void OnShowPlayer() override;
    void OnHidePlayer() override;
    void OnFullScreen() override;
    void OnVolumeDown() override;
    void OnVolumeUp() override;
    DECLARE_MESSAGE_MAP()

private:
    BOOL AttachPlayer();
    // The shell browser as a chooser of media at the cursor, files and folders for 6007, folders
    // only for 6008; the choice, when there is one, is loaded and played.
    void ChooseMedia(UINT command);
    void TakePlayerState();
    void LoadRememberedMedia();
    // Runs one transport call of the controls; only its S_OK sets the flags given (if any) and
    // updates the display.
    BOOL Transport(HRESULT (STDMETHODCALLTYPE IWMPControls::*call)(), const PlayerFlags* flags);
    void SetStates(const PlayerFlags& flags);
    void ChangeVolume(int step);
    void SwitchPlayer(BOOL toApplication);
    void ShowTitle(IWMPMedia* item, BOOL force);
    void ShowCover(const CString& source, BOOL force);
    void UpdateMainTip();

    IWMPPlayer4* m_player = nullptr;
    CAxWindow* m_hostWindow = nullptr;
    CWmpEventSink m_sink;
    long m_lastPlayState = 0;
    BOOL m_scanning = FALSE;
    CString m_mediaPath;
    CString m_coverPath;
};
