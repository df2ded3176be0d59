#pragma once
// The Winamp remote: the remote widget bound to a running Winamp through its window messages,
// polled every 200 ms; it notices when Winamp starts or ends.
#include "LixRemote.h"
#include "WinampWindows.h"

class CGrevantiObject : public CLixRemote
{
public:
    explicit CGrevantiObject(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnAlarm() override;

    void UpdateDisplay(BOOL force);
    BOOL IsConnected() const { return m_connected; }

    // The time text of a position in whole seconds: hours, minutes, seconds, two digits at least.
    static CString TimeText(int seconds);

protected:
    const RemoteLayer* CreationOrder() const override;
    BOOL Blinks() const override { return m_connected && m_paused; }
    int VolumePercent() const override { return m_volumeLevel * 100 / 255; }

    afx_msg void OnTimer(UINT_PTR id);
    void OnPlayPause() override;
    void OnStop() override;
    void OnPrevious() override;
    void OnNext() override;
    void OnReverse() override;
    void OnForward() override;
    // Both load commands open Winamp's own file dialog.
    void OnLoadFile() override;
    void OnLoadFolder() override;
    void OnShowPlayer() override;
    void OnHidePlayer() override;
    void OnFullScreen() override {}
    void OnVolumeDown() override;
    void OnVolumeUp() override;
    DECLARE_MESSAGE_MAP()

private:
    // Looks Winamp up for a command, starting a round of requests.
    BOOL FindWinamp();
    // Posts a Winamp command when Winamp runs.
    void Post(UINT command);
    void ChangeVolume(int step);
    // Reads the play state; TRUE when playing or paused changed.
    BOOL ReadPlayState();
    void ShowPosition();

    CWinampWindows m_winamp;
    BOOL m_connected = FALSE;
    int m_seconds = 0;
    CString m_noPlayerText;  // the title without a running Winamp, in the widget's language
};
