#include "GrevantiObject.h"
#include "LayerButton.h"
#include "LayerStatic.h"

namespace {

const RemoteLayer kCreationOrder[kRemoteLayerCount] = {
    kRemoteMain, kRemoteStop, kRemotePrevious, kRemoteNext, kRemoteReverse, kRemoteForward, kRemoteTitle,
    kRemoteTime, kRemoteShow, kRemoteMinVol, kRemoteMaxVol, kRemoteLoad, kRemoteFullScreen, kRemoteVolume,
    kRemoteCDCase, kRemotePosition,
};

const int kVolumeStep = 25;
const int kVolumeRead = -666;

} // namespace

BEGIN_MESSAGE_MAP(CGrevantiObject, CLixRemote)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CGrevantiObject::CGrevantiObject(CWnd* parent) : CLixRemote(parent) {}

const RemoteLayer* CGrevantiObject::CreationOrder() const { return kCreationOrder; }

BOOL CGrevantiObject::OnInitDialog()
{
    m_noPlayerText = GetTradText(GetLanguage(), "TextNoWinAmp", "No WinAmp");
    CLixObject::OnInitDialog();
    m_winamp.Find(nullptr);
    UpdateDisplay(TRUE);
    SetTimer(IDT_REMOTE_REFRESH, 200, nullptr);
    SetTimer(IDT_REMOTE_BLINK, 1000, nullptr);
    return TRUE;
}

CString CGrevantiObject::TimeText(int seconds)
{
    int hours = seconds / 3600;
    int minutes = (seconds - hours * 3600) / 60;
    int rest = seconds - (hours * 60 + minutes) * 60;
    CString text;
    text.Format("%02d:%02d:%02d", hours, minutes, rest);
    return text;
}

BOOL CGrevantiObject::ReadPlayState()
{
    BOOL changed = FALSE;
    LRESULT state = m_winamp.Request(0, WINAMP_IPC_PLAYSTATE);
    if ((state == 1) != (m_playing != FALSE)) {
        state = m_winamp.Request(0, WINAMP_IPC_PLAYSTATE);
        m_playing = (state == 1);
        changed = TRUE;
    }
    if ((state == 3) != (m_paused != FALSE)) {
        m_paused = (state == 3);
        changed = TRUE;
    }
    return changed;
}

void CGrevantiObject::ShowPosition()
{
    int position = 0, length = 0;
    if (m_winamp.Find(nullptr)) {
        LRESULT milliseconds = m_winamp.Request(0, WINAMP_IPC_OUTPUTTIME);
        m_seconds = static_cast<int>(milliseconds / 1000);
        position = static_cast<int>(m_winamp.Request(0, WINAMP_IPC_OUTPUTTIME) / 1000);
        length = static_cast<int>(m_winamp.Request(1, WINAMP_IPC_OUTPUTTIME));
    }
    int level = length > 0 ? position * 100 / length : 0;
    if (position > 0) level += 5;
    SetPositionLevel(level);
}

void CGrevantiObject::UpdateDisplay(BOOL force)
{
    BOOL timeChanged = FALSE;
    BOOL titleChanged = FALSE;
    m_winamp.BeginRound();
    if (m_winamp.Find(nullptr)) {
        if (!m_connected) {
            m_connected = TRUE;
            force = TRUE;
        }
        BOOL stateChanged = ReadPlayState();
        titleChanged = m_titleText != m_winamp.GetTitle();
        timeChanged = m_winamp.Request(0, WINAMP_IPC_OUTPUTTIME) / 1000 != m_seconds;
        if (stateChanged) ShowMainImage(m_playing && !m_paused);
        if (!stateChanged && !titleChanged && !timeChanged && !force) return;
    } else {
        if (m_connected) {
            m_connected = FALSE;
            force = TRUE;
        }
        m_seconds = 0;
        m_timeText = "00:00:00";
        m_titleText = m_noPlayerText;
        if (!force) return;
    }
    if (force) SetVolumeLevel(static_cast<int>(m_winamp.Request(kVolumeRead, WINAMP_IPC_VOLUME)));
    if (force || (titleChanged && !HiddenByLook(kRemoteTitle))) {
        if (m_winamp.Find(nullptr)) m_titleText = m_winamp.GetTitle();
        ShowText(kRemoteTitle, m_titleText);
    }
    if (!force && !timeChanged) return;
    if (force || !HiddenByLook(kRemotePosition)) ShowPosition();
    if (!force && HiddenByLook(kRemoteTime)) return;
    if (m_connected) m_timeText = TimeText(m_seconds);
    ShowText(kRemoteTime, m_timeText);
}

void CGrevantiObject::OnTimer(UINT_PTR id)
{
    if (id == IDT_REMOTE_REFRESH) UpdateDisplay(FALSE);
    CLixRemote::OnTimer(id);
}

BOOL CGrevantiObject::FindWinamp()
{
    m_winamp.BeginRound();
    return m_winamp.Find(nullptr);
}

void CGrevantiObject::Post(UINT command)
{
    if (FindWinamp()) m_winamp.Command(command);
}

void CGrevantiObject::OnPlayPause()
{
    if (!FindWinamp()) return;
    BOOL playing = !m_winamp.IsStopped() && m_winamp.Request(0, WINAMP_IPC_PLAYSTATE) != 3;
    m_winamp.Command(playing ? WINAMP_CMD_PAUSE : WINAMP_CMD_PLAY);
}

void CGrevantiObject::OnStop() { Post(WINAMP_CMD_STOP); }
void CGrevantiObject::OnPrevious() { Post(WINAMP_CMD_PREVIOUS); }
void CGrevantiObject::OnNext() { Post(WINAMP_CMD_NEXT); }
void CGrevantiObject::OnReverse() { Post(WINAMP_CMD_BACK5S); }
void CGrevantiObject::OnForward() { Post(WINAMP_CMD_FORWARD5S); }
void CGrevantiObject::OnLoadFile() { Post(WINAMP_CMD_OPENFILE); }
void CGrevantiObject::OnLoadFolder() { Post(WINAMP_CMD_OPENFILE); }

void CGrevantiObject::OnShowPlayer()
{
    if (!FindWinamp()) return;
    ::ShowWindow(m_winamp.GetMain(), SW_SHOWNORMAL);
    ::SetForegroundWindow(m_winamp.GetMain());
}

void CGrevantiObject::OnHidePlayer()
{
    if (FindWinamp()) ::ShowWindow(m_winamp.GetMain(), SW_HIDE);
}

void CGrevantiObject::ChangeVolume(int step)
{
    if (!FindWinamp()) return;
    LRESULT volume = m_winamp.Request(kVolumeRead, WINAMP_IPC_VOLUME);
    // A volume that could not be read is not changed: a step from -1 would silence Winamp.
    if (volume < 0) return;
    int changed = static_cast<int>(volume) + step;
    changed = changed < 0 ? 0 : (changed > 255 ? 255 : changed);
    m_winamp.Request(changed, WINAMP_IPC_VOLUME);
    SetVolumeLevel(changed);
}

void CGrevantiObject::OnVolumeDown() { ChangeVolume(-kVolumeStep); }
void CGrevantiObject::OnVolumeUp() { ChangeVolume(kVolumeStep); }

void CGrevantiObject::OnAlarm()
{
    m_winamp.BeginRound();
    if (m_winamp.GetMain() && m_winamp.Request(0, WINAMP_IPC_PLAYSTATE) == 1) return;
    SendMessage(WM_COMMAND, IDM_REMOTE_PLAYPAUSE, 0);
}
