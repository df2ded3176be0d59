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
    afx_msg void OnPlayPause();
    afx_msg void OnStop();
    afx_msg void OnPrevious();
    afx_msg void OnNext();
    afx_msg void OnReverse();
    afx_msg void OnForward();
    afx_msg void OnLoad(UINT id);
    afx_msg void OnShowPlayer();
    afx_msg void OnHidePlayer();
    afx_msg void OnFullScreen() {}
    afx_msg void OnVolumeDown();
    afx_msg void OnVolumeUp();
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
};
