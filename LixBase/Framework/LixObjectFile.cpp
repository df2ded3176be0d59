// CLixObject: the widget's instance file, its id, the trash and deletion.
#include "LixObject.h"
#include "LayerSurface.h"
#include "LixFolders.h"

CLixInstanceFile CLixObject::InstanceFile() { return CLixInstanceFile(m_appPath, m_id, m_dllName); }

BOOL CLixObject::SkinExists(const CString& skin)
{
    DWORD attributes = ::GetFileAttributesA(LibraryFolder() + LixFolders::kSkin + skin);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

LixInstanceState CLixObject::CurrentState()
{
    LixInstanceState state;
    state.topMost = m_topMost;
    state.locked = m_locked;
    state.hidden = m_hidden;
    state.alarmOn = m_alarmOn;
    state.tabMode = m_tabMode;
    state.alarmTime = m_alarmTime;
    state.skin = m_skinName;
    state.x = m_x;
    state.y = m_y;
    state.width = m_width;
    state.height = m_height;
    state.title = m_title;
    return state;
}

LixInstanceState CLixObject::StateForFile()
{
    LixInstanceState state = CurrentState();
    // Hiding leaves Tab mode only while hidden: the file keeps the user's choice, so that the
    // widget comes back hidden in Tab mode and is in Tab mode again once shown.
    state.tabMode = m_tabMode || (m_hidden && m_tabBeforeHide);
    // A new widget writes its file before its window is placed: its place is still the one it is
    // about to take, not the window's.
    if (m_surface && !m_initializing) {
        // The window's true place on the screen (in a rolled tab, the tab's).
        m_surface->SyncWithWindow();
        POINT position;
        if (m_surface->GetPosition(&position)) {
            state.x = position.x;
            state.y = position.y;
        }
    }
    return state;
}

void CLixObject::TakeStateFromFile(const LixInstanceState& state)
{
    m_topMost = state.topMost;
    m_locked = state.locked;
    m_hidden = state.hidden;
    m_alarmOn = state.alarmOn;
    m_tabMode = state.tabMode;
    m_alarmTime = state.alarmTime;
    m_skinName = state.skin;
    m_x = state.x;
    m_y = state.y;
    m_width = state.width;
    m_height = state.height;
    m_title = state.title;
}

BOOL CLixObject::SaveLixFile()
{
    if (m_fileUnread || m_trashed) return FALSE;
    // A failed save leaves the previous file and keeps the widget marked for the next try; the
    // host hears of the first failure, not of every retry.
    BOOL saved = InstanceFile().Save(StateForFile(), *this);
    if (!saved) m_modified = TRUE;
    if (!saved && !m_saveFailing) ::PostMessageA(m_hostWnd, WMU_LIX_SAVE_FAILED, static_cast<WPARAM>(GetHandle()), 0);
    m_saveFailing = !saved;
    return saved;
}

BOOL CLixObject::LoadLixFile(BOOL headerOnly)
{
    LixInstanceState state = CurrentState();
    // While starting, the header read's decoded copy serves the whole read that follows it.
    CLixInstanceFile::LoadResult result =
        InstanceFile().Load(state, *this, headerOnly, m_initializing ? &m_decodedCopyKept : nullptr);
    TakeStateFromFile(state);  // values read before a failure stay
    if (result != CLixInstanceFile::kInvalid) m_fileUnread = result == CLixInstanceFile::kStagingFailed;
    if (result == CLixInstanceFile::kInvalid) {
        m_modified = FALSE;
        TrashLix();
    }
    return result == CLixInstanceFile::kLoaded;
}

// A taken id in time mode steps to the next second's stamp instead of waiting for that second.
CString CLixObject::MakeNewId()
{
    SYSTEMTIME utc;
    ::GetSystemTime(&utc);
    for (;;) {
        CString id = m_idCounter != 0 ? CLixInstanceFile::CounterId(m_idCounter) : CLixInstanceFile::TimeStamp(utc);
        if (!CLixInstanceFile(m_appPath, id, m_dllName).Exists()) return id;
        if (m_idCounter != 0) ++m_idCounter;
        else utc = CLixInstanceFile::AddSeconds(utc, 1);
    }
}

void CLixObject::TrashLix()
{
    m_trashed = TRUE;
    for (UINT_PTR timer : { IDT_LIX_SAVE, IDT_LIX_TAB, IDT_LIX_SHOW, IDT_LIX_REFRESH, IDT_LIX_ALARM, IDT_LIX_SHAKE,
                            IDT_LIX_RESIZE })
        KillTimer(timer);
    InstanceFile().MoveToTrash();
    ::PostMessageA(m_hostWnd, WMU_LIX_DELETED, static_cast<WPARAM>(GetHandle()), 0);
}

void CLixObject::DeleteLix()
{
    if (MessageBox(m_deleteQuestion, m_dllName, MB_ICONWARNING | MB_YESNO) != IDYES) return;
    SaveLixFile();
    TrashLix();
}
