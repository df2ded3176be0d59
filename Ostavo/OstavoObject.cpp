#include "OstavoObject.h"
#include <shlobj.h>
#include "ApiError.h"
#include "EasyPidl.h"
#include "FileTree.h"
#include "LayerSurface.h"

CString COstavoObject::s_userPrograms;
CString COstavoObject::s_commonPrograms;

BEGIN_MESSAGE_MAP(COstavoObject, CObjectBox)
    ON_WM_TIMER()
END_MESSAGE_MAP()

COstavoObject::COstavoObject(CWnd* parent) : CObjectBox(parent, BoxFlavour::StartMenu) {}

// The mirror goes first: its run is stopped and waited for, so that nothing makes the folder
// again once it is deleted. The watchers then stop as members, all users' first.
COstavoObject::~COstavoObject()
{
    m_mirror.CancelAndWait();
    DeleteTree(GetMirrorFolder());
}

void COstavoObject::SetProgramsFolders(const CString& user, const CString& common)
{
    s_userPrograms = user;
    s_commonPrograms = common;
}

CString COstavoObject::ProgramsFolder(int folder)
{
    const CString& chosen = folder == CSIDL_PROGRAMS ? s_userPrograms : s_commonPrograms;
    if (!chosen.IsEmpty()) return chosen;
    char path[MAX_PATH] = "";
    if (!SHGetSpecialFolderPathA(nullptr, path, folder, FALSE)) return CString();
    return path;
}

CString COstavoObject::GetMirrorFolder() { return GetTempFolder() + "StartMenu\\"; }

void COstavoObject::CreateMirrorFolder()
{
    const CString folder = GetMirrorFolder();
    if (GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES) CreateDirectoryA(folder, nullptr);
}

void COstavoObject::StartMirror()
{
    CreateMirrorFolder();
    m_mirror.Start(GetMirrorFolder(), ProgramsFolder(CSIDL_PROGRAMS), ProgramsFolder(CSIDL_COMMON_PROGRAMS));
}

// Defaults only for a start menu that loaded no object at all; the mirror and the watchers at
// every start.
void COstavoObject::OnInitLix()
{
    if (GetSurface()->GetFirstScrolling() == nullptr && !IsFilling()) AddDefaultObjects();
    StartMirror();
    StartWatchers();
}

void COstavoObject::AddDefaultObjects()
{
    CreateMirrorFolder();
    AddItemObject(new CEasyPidl(GetMirrorFolder(), FALSE), StartName(),
                  GetBoxSkin().startIcon, TRUE);
    for (int folder : { CSIDL_DESKTOP, CSIDL_DRIVES, CSIDL_PERSONAL, CSIDL_CONTROLS, CSIDL_BITBUCKET }) {
        LPITEMIDLIST list = nullptr;
        if (FAILED(SHGetSpecialFolderLocation(nullptr, folder, &list)) || list == nullptr) continue;
        AddItemObject(new CEasyPidl(list), "", "", TRUE);
        CoTaskMemFree(list);
    }
}

void COstavoObject::StartWatchers()
{
    CDirWatcher* watchers[] = { &m_userWatcher, &m_commonWatcher };
    const int folders[] = { CSIDL_PROGRAMS, CSIDL_COMMON_PROGRAMS };
    for (int i = 0; i < 2; ++i) {
        watchers[i]->SetFolder(ProgramsFolder(folders[i]));
        watchers[i]->Bind(m_hWnd, WMU_PROGRAMS_CHANGED);
        watchers[i]->StartWatch();
    }
}

// Both watchers report by the same message: the ticket is one watcher's, the other takes nothing.
// A failure is told last: the widget may be gone once its box has closed.
void COstavoObject::OnProgramsChanged(WPARAM ticket)
{
    std::vector<DirWatchReport> reports = m_userWatcher.Take(ticket);
    for (const DirWatchReport& report : m_commonWatcher.Take(ticket)) reports.push_back(report);
    for (const DirWatchReport& report : reports) {
        // Armed again, the timer starts its second again: a burst gives one restart.
        if (!report.IsFailure()) SetTimer(IDT_START_MIRROR, 1000, nullptr);
    }
    for (const DirWatchReport& report : reports)
        if (report.IsFailure()) MessageBox(report.failure, nullptr, kApiErrorBox);
}

BOOL COstavoObject::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WMU_PROGRAMS_CHANGED) {
        OnProgramsChanged(wParam);
        return TRUE;
    }
    if (message == WMU_BOX_OBJECT_FIRST) {
        HWND self = m_hWnd;
        OpenStartPopup();
        if (!::IsWindow(self)) return TRUE;
    }
    return CObjectBox::OnWndMsg(message, wParam, lParam, result);
}

// The same popup whatever the Orlimb mode; what the user picks there runs from the popup.
void COstavoObject::OpenStartPopup()
{
    CreateMirrorFolder();
    BoxBrowserRequest request = BrowserRequest(GetMirrorFolder(), FALSE, GetBoxSkin().startBrowserSkin);
    request.fileThumbnails = FALSE;
    request.stopAtStartFolder = TRUE;
    request.startName = StartName();  // the mirror's folder name is the widget's own
    request.loadAllAtOnce = TRUE;
    HWND self = m_hWnd;
    m_startPopupOpen = 1;
    RunBrowser(request);
    if (::IsWindow(self)) m_startPopupOpen = 0;
}

void COstavoObject::OnTimer(UINT_PTR id)
{
    if (id == IDT_START_MIRROR && !m_startPopupOpen) {
        KillTimer(IDT_START_MIRROR);
        StartMirror();
    }
    CObjectBox::OnTimer(id);
}
