#include "BriselObject.h"
#include "AxWindow.h"
#include "AxWinHostWindow.h"
#include "Bstr.h"
#include "ComRef.h"
#include "CStdioFile.h"
#include "EasyPidl.h"
#include "LayerButton.h"
#include "LayerStatic.h"
#include "LixModal.h"
#include "LixShell.h"
#include "RemoteMediaServices.h"
#include <shlwapi.h>
#include <string>

const char CBriselObject::kPlayerClassId[] = "{6BF52A52-394A-11d3-B153-00C04F79FAA6}";
const char CBriselObject::kCreationError[] = "Error : Can't Loading WMP";

namespace {

const RemoteLayer kCreationOrder[kRemoteLayerCount] = {
    kRemoteCDCase, kRemotePrevious, kRemoteNext, kRemoteReverse, kRemoteForward, kRemoteTitle, kRemoteTime,
    kRemoteVolume, kRemotePosition, kRemoteShow, kRemoteMinVol, kRemoteMaxVol, kRemoteLoad, kRemoteFullScreen,
    kRemoteMain, kRemoteStop,
};

const int kVolumeStep = 10;
const int kChooserOffset = 20;  // the chooser opens this far above and left of the cursor

// The player state each transport command implies once the player took it.
const CBriselObject::PlayerFlags kPlayingFlags = { TRUE, FALSE, FALSE };
const CBriselObject::PlayerFlags kPausedFlags = { TRUE, TRUE, FALSE };
const CBriselObject::PlayerFlags kStoppedFlags = { FALSE, FALSE, FALSE };
const CBriselObject::PlayerFlags kScanningFlags = { TRUE, TRUE, TRUE };

// Play states of the control.
const long kStopped = 1, kPaused = 2, kPlaying = 3, kScanForward = 4, kScanReverse = 5;

// A text the control answers, taken only when the call succeeded.
template <class Object, class Getter> CString ReadText(Object* object, Getter getter)
{
    BSTR text = nullptr;
    CString narrow;
    if ((object->*getter)(&text) == S_OK) narrow = FromBstr(text);
    ::SysFreeString(text);
    return narrow;
}

template <class Object, class Getter, class Value> Value ReadValue(Object* object, Getter getter, Value fallback)
{
    Value value = fallback;
    if ((object->*getter)(&value) != S_OK) return fallback;
    return value;
}

void RunChooser(CLixShell& chooser) { chooser.DoModal(); }
CBriselObject::ChooserRunner s_chooserRunner = RunChooser;

CString WithBackslash(CString folder)
{
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != '\\') folder += "\\";
    return folder;
}

} // namespace

BEGIN_MESSAGE_MAP(CBriselObject, CLixRemote)
    ON_WM_DESTROY()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CBriselObject::CBriselObject(CWnd* parent) : CLixRemote(parent), m_sink(this)
{
    AcceptDropFolders();
    AcceptDropFiles();
    SetIdCounter(2);
}

const RemoteLayer* CBriselObject::CreationOrder() const { return kCreationOrder; }

BOOL CBriselObject::OnInitDialog()
{
    CLixObject::OnInitDialog();
    // Shown once the host has restored every widget: under Wine the player is never made.
    if (!CreatePlayer()) ShowBoxLater(GetTradText(GetLanguage(), "MsgNoPlayer", kCreationError));
    return TRUE;
}

// Steps up to the control's interface: without them there is no player at all.
BOOL CBriselObject::AttachPlayer()
{
    m_hostWindow = new CAxWindow;
    RECT none = { 0, 0, 0, 0 };
    m_hostWindow->Create(GetSafeHwnd(), none, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    CComRef<IObjectWithSite> site;
    if (FAILED(m_hostWindow->QueryHost(IID_IObjectWithSite, site.OutVoid())) || !site) return FALSE;
    CRemoteMediaServices* services = nullptr;
    if (FAILED(CRemoteMediaServices::CreateInstance(&services))) return FALSE;
    services->AddRef();
    // The control keeps its own reference on the services once it has found them.
    BOOL attached = FALSE;
    CComRef<IAxWinHostWindow> host;
    if (SUCCEEDED(site->SetSite(static_cast<IServiceProvider*>(services)))
        && SUCCEEDED(m_hostWindow->QueryHost(__uuidof(IAxWinHostWindow), host.OutVoid())) && host) {
        CBstr classId(kPlayerClassId);
        attached = SUCCEEDED(host->CreateControl(classId, m_hostWindow->GetSafeHwnd(), nullptr))
            && SUCCEEDED(host->QueryControl(__uuidof(IWMPPlayer4), reinterpret_cast<void**>(&m_player))) && m_player;
        if (!attached && m_player) {
            m_player->Release();
            m_player = nullptr;
        }
    }
    services->Release();
    return attached;
}

BOOL CBriselObject::CreatePlayer()
{
    if (!AttachPlayer()) return FALSE;
    CBstr none("none"), loop("loop");
    HRESULT remote = m_player->put_uiMode(none);
    m_player->put_stretchToFit(VARIANT_FALSE);
    m_player->put_enableContextMenu(VARIANT_FALSE);
    CComRef<IWMPSettings> settings;
    if (m_player->get_settings(settings.Out()) == S_OK && settings) settings->setMode(loop, VARIANT_TRUE);
    if (FAILED(remote)) return FALSE;
    m_sink.Connect(m_player);
    TakePlayerState();
    SwitchPlayer(FALSE);
    LoadRememberedMedia();
    UpdateDisplay(TRUE);
    SetTimer(IDT_REMOTE_REFRESH, kBriselRefreshPeriod, nullptr);
    SetTimer(IDT_REMOTE_BLINK, kBriselBlinkPeriod, nullptr);
    return TRUE;
}

// The control is attached to the player application: it plays on, or holds its pause.
void CBriselObject::TakePlayerState()
{
    WMPPlayState state = wmppsUndefined;
    if (m_player->get_playState(&state) != S_OK) state = wmppsUndefined;
    if (state == kPaused) {
        m_playing = m_paused = TRUE;
    } else if (state == kPlaying) {
        ShowMainImage(TRUE);
        m_playing = TRUE;
        m_paused = FALSE;
    } else {
        m_playing = m_paused = FALSE;
    }
}

// The media the widget kept, unless the application plays its own or the media went away.
void CBriselObject::LoadRememberedMedia()
{
    if (m_mediaPath.IsEmpty()) return;
    if (m_playing || m_paused || !::PathFileExistsA(m_mediaPath)) {
        ChangeSavedState(m_mediaPath, CString());
        return;
    }
    CString path = m_mediaPath;
    if (path[path.GetLength() - 1] == '\\') LoadMediaFolder(path);
    else LoadMediaFile(path);
    UpdateDisplay(TRUE);
}

void CBriselObject::OnDestroy()
{
    if (m_player) {
        m_sink.Disconnect(m_player);
        OnShowPlayer();
        m_player->Release();
        m_player = nullptr;
    }
    delete m_hostWindow;
    m_hostWindow = nullptr;
    CLixObject::OnDestroy();
}

HRESULT CBriselObject::OnPlayStateChange(long state)
{
    if (state == m_lastPlayState) return S_OK;
    m_lastPlayState = state;
    switch (state) {
    case kStopped: SetStates(kStoppedFlags); break;
    case kPaused: SetStates(kPausedFlags); break;
    case kPlaying: SetStates(kPlayingFlags); break;
    case kScanForward:
    case kScanReverse: SetStates(kScanningFlags); break;
    default: return S_OK;
    }
    ShowMainImage(state == kPlaying);
    return S_OK;
}

void CBriselObject::SetStates(const PlayerFlags& flags)
{
    m_playing = flags.playing;
    m_paused = flags.paused;
    m_scanning = flags.scanning;
}

void CBriselObject::OnTimer(UINT_PTR id)
{
    // A scanning player is both playing and paused: the refresh goes on while it scans.
    if (id == IDT_REMOTE_REFRESH && m_playing && (!m_paused || m_scanning)) UpdateDisplay(FALSE);
    CLixRemote::OnTimer(id);
}

BOOL CBriselObject::Transport(HRESULT (STDMETHODCALLTYPE IWMPControls::*call)(), const PlayerFlags* flags)
{
    CComRef<IWMPControls> controls;
    if (!m_player || m_player->get_controls(controls.Out()) != S_OK || !controls) return FALSE;
    if ((controls.Get()->*call)() != S_OK) return FALSE;
    if (flags) SetStates(*flags);
    UpdateDisplay(FALSE);
    return TRUE;
}

void CBriselObject::OnPlayPause()
{
    if (m_playing && !m_paused) Transport(&IWMPControls::pause, &kPausedFlags);
    else Transport(&IWMPControls::play, &kPlayingFlags);
}

void CBriselObject::OnStop()
{
    Transport(&IWMPControls::stop, &kStoppedFlags);
}

void CBriselObject::OnPrevious() { Transport(&IWMPControls::previous, nullptr); }
void CBriselObject::OnNext() { Transport(&IWMPControls::next, nullptr); }
void CBriselObject::OnReverse() { Transport(&IWMPControls::fastReverse, &kScanningFlags); }
void CBriselObject::OnForward() { Transport(&IWMPControls::fastForward, &kScanningFlags); }

void CBriselObject::SwitchPlayer(BOOL toApplication)
{
    CComRef<IWMPPlayerApplication> application;
    if (!m_player || m_player->get_playerApplication(application.Out()) != S_OK || !application) return;
    if (toApplication) application->switchToPlayerApplication();
    else application->switchToControl();
}

void CBriselObject::OnShowPlayer() { SwitchPlayer(TRUE); }
void CBriselObject::OnHidePlayer() { SwitchPlayer(FALSE); }

void CBriselObject::OnFullScreen()
{
    if (m_player) m_player->put_fullScreen(VARIANT_TRUE);
}

// A volume that could not be read is left alone: a step from an unknown value would jump.
void CBriselObject::ChangeVolume(int step)
{
    CComRef<IWMPSettings> settings;
    if (!m_player || m_player->get_settings(settings.Out()) != S_OK || !settings) return;
    long volume = 0;
    if (settings->get_volume(&volume) != S_OK) return;
    volume += step;
    volume = volume < 0 ? 0 : (volume > 100 ? 100 : volume);
    settings->put_volume(volume);
    UpdateDisplay(FALSE);
}

void CBriselObject::OnVolumeDown() { ChangeVolume(-kVolumeStep); }
void CBriselObject::OnVolumeUp() { ChangeVolume(kVolumeStep); }

CString CBriselObject::TimeText(const CString& position)
{
    const CString zero = "00:00:00";
    int length = position.GetLength();
    if (length > 7) return zero;
    return zero.Left(8 - length) + position;
}

// The player's numbers are taken as they come: a share outside 0..100 (a position past the end,
// below zero, or not a number) is brought back into it before it becomes an integer.
int CBriselObject::PositionLevel(double position, double duration)
{
    double percent = duration > 0 ? position / duration * 100 : 0;
    int level = percent > 100 ? 100 : (percent > 0 ? static_cast<int>(percent) : 0);
    if (position > 0) level += 5;
    return level;
}

BOOL CBriselObject::FindCover(const CString& source, CString* cover)
{
    int slash = source.ReverseFind('\\');
    if (slash < 0) return FALSE;
    CString folder = source.Left(slash);
    cover->Empty();
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA(folder + "\\*.jpg", &found);
    if (search == INVALID_HANDLE_VALUE) return TRUE;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || found.cFileName[0] == '.') continue;
        *cover = folder + "\\" + found.cFileName;
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return TRUE;
}

void CBriselObject::ShowCover(const CString& source, BOOL force)
{
    CString cover;
    if (!FindCover(source, &cover) || cover == m_coverPath) return;
    if (!force && HiddenByLook(kRemoteCDCase)) return;
    m_coverPath = cover;
    CLayerControlCore* cdCase = GetLayer(kRemoteCDCase);
    cdCase->SetImage(cover, 0, 0, 0, 0);
    cdCase->GetElement()->Invalidate();
}

void CBriselObject::ShowTitle(IWMPMedia* item, BOOL force)
{
    CString title = ReadText(item, &IWMPMedia::get_name) + " (" + ReadText(item, &IWMPMedia::get_durationString) + ")";
    if (title == m_titleText || (!force && HiddenByLook(kRemoteTitle))) return;
    m_titleText = title;
    ShowText(kRemoteTitle, m_titleText);
    ShowCover(ReadText(item, &IWMPMedia::get_sourceURL), force);
}

void CBriselObject::UpdateMainTip()
{
    CString tip = GetTradText(GetLanguage(), "ToolTipPlayPause", "ToolTipPlayPause") + "<br>"
        + "<font size=\"16px\"><b>" + m_timeText + "</b></font>" + "<br>" + "<i>" + m_titleText + "</i>";
    GetToolTip()->UpdateTipText(tip, Button(kRemoteMain), 0);
}

void CBriselObject::UpdateDisplay(BOOL force)
{
    CComRef<IWMPControls> controls;
    CComRef<IWMPMedia> item;
    if (!m_player || m_player->get_controls(controls.Out()) != S_OK || !controls) return;
    if (controls->currentItem(item.Out()) != S_OK || !item) return;

    CComRef<IWMPSettings> settings;
    long volume = 0;
    if (m_player->get_settings(settings.Out()) == S_OK && settings && settings->get_volume(&volume) == S_OK
        && !HiddenByLook(kRemoteVolume))
        SetVolumeLevel(volume);

    ShowTitle(item.Get(), force);

    CString time = TimeText(ReadText(controls.Get(), &IWMPControls::get_currentPositionString));
    double position = ReadValue(controls.Get(), &IWMPControls::get_currentPosition, 0.0);
    double duration = ReadValue(item.Get(), &IWMPMedia::get_duration, 0.0);
    int level = PositionLevel(position, duration);
    if (level != m_positionLevel && (force || !HiddenByLook(kRemotePosition))) SetPositionLevel(level);
    if (time != m_timeText && (force || !HiddenByLook(kRemoteTime))) {
        m_timeText = time;
        ShowText(kRemoteTime, m_timeText);
    }
    UpdateMainTip();
}

void CBriselObject::LoadMediaFile(const CString& path)
{
    m_mediaPath = path;
    SetModified(TRUE);
    if (!m_player) return;
    if (m_playing || m_paused) OnStop();
    CBstr url(path);
    m_player->put_URL(url);
}

void CBriselObject::LoadMediaFolder(const CString& folder)
{
    if (!m_player || folder.IsEmpty()) return;
    CComRef<IWMPPlaylist> playlist;
    if (m_player->get_currentPlaylist(playlist.Out()) == S_OK && playlist) {
        playlist->clear();
        WIN32_FIND_DATAA found;
        HANDLE search = ::FindFirstFileA(folder + "*.*", &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
                CComRef<IWMPMediaCollection> collection;
                CComRef<IWMPMedia> item;
                CBstr url(folder + found.cFileName);
                if (m_player->get_mediaCollection(collection.Out()) == S_OK && collection
                    && collection->add(url, item.Out()) == S_OK && item)
                    playlist->appendItem(item.Get());
            } while (::FindNextFileA(search, &found));
            ::FindClose(search);
        }
    }
    if (m_playing || m_paused) OnStop();
    m_mediaPath = folder;
    SetModified(TRUE);
}

void CBriselObject::SetChooserRunner(ChooserRunner runner) { s_chooserRunner = runner ? runner : RunChooser; }

void CBriselObject::ChooseMedia(UINT command)
{
    if (!m_player) return;
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    CString start = CEasyPidl(m_mediaPath, FALSE).ToText();
    CLixShell chooser(cursor.x - kChooserOffset, cursor.y - kChooserOffset, start, TRUE, GetRemoteSkin().browserSkin,
                      GetTradFile(), GetLanguage(), this);
    chooser.SetKeepPosition(FALSE);
    chooser.SetBrowseInPlace(TRUE);
    chooser.SetFoldersOnly(command == IDM_REMOTE_LOADFOLDER);
    chooser.SetThumbnails(FALSE, FALSE);
    chooser.SetCloseOnDeactivate(TRUE);
    chooser.SetShowDate(TRUE);
    chooser.SetShowInfo(TRUE);
    chooser.SetShowType(TRUE);
    chooser.SetShowToolTip(TRUE);
    chooser.SetChooser(TRUE);
    chooser.EnableOkCancel();
    {
        CLixModal open(m_hWnd, m_hWnd);
        s_chooserRunner(chooser);
    }
    CString result = chooser.GetResult();
    if (result.IsEmpty()) return;
    CEasyPidl chosen(result, TRUE);
    LoadChosenMedia(command, chosen.GetPath(), chosen.IsFolder());
}

void CBriselObject::OnLoadFile() { ChooseMedia(IDM_REMOTE_LOADFILE); }
void CBriselObject::OnLoadFolder() { ChooseMedia(IDM_REMOTE_LOADFOLDER); }

void CBriselObject::LoadChosenMedia(UINT command, CString path, BOOL isFolder)
{
    if (path.IsEmpty()) return;
    if (command == IDM_REMOTE_LOADFOLDER || isFolder) LoadMediaFolder(WithBackslash(path));
    else LoadMediaFile(path);
    OnPlayPause();
}

void CBriselObject::SaveLixLines(CStdioFile* file) { file->WriteString(m_mediaPath + "\n"); }

void CBriselObject::LoadLixLines(CStdioFile* file)
{
    CString line;
    if (file->ReadString(line) && !line.IsEmpty()) m_mediaPath = line;
}

// A drop is taken whether the widget is locked or not.
void CBriselObject::OnDrop()
{
    CString dropped = GetDroppedText();
    LoadChosenMedia(IDM_REMOTE_LOADFILE, dropped, ::PathIsDirectoryA(dropped));
}

void CBriselObject::OnAlarm()
{
    if (!(m_playing && !m_paused)) OnPlayPause();
}
