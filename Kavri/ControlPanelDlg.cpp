#include "ControlPanelDlg.h"
#include "ApiError.h"
#include "HostFiles.h"
#include "LixAbout.h"
#include "LixFolders.h"
#include "LixInstance.h"
#include "LixInstanceList.h"
#include "LixLibrary.h"
#include "LixLibraryList.h"
#include "LixModal.h"
#include "PackReports.h"
#include "Resource.h"
#include "StartupShortcut.h"
#include "WorkLedger.h"
#include "WorkingSet.h"

#include <shellapi.h>
#include <algorithm>

const UINT WMU_NOTIFY_TASKBAR_ICON = ::RegisterWindowMessageA("WMU_NOTIFY_TASKBAR_ICON");

namespace {

struct ListColumn
{
    CHostTexts::Id heading;
    int format;
    int width;
};

const ListColumn kLibraryColumns[] = {
    { CHostTexts::ListRef, LVCFMT_LEFT, 100 },    { CHostTexts::ListName, LVCFMT_LEFT, 155 },
    { CHostTexts::ListLixID, LVCFMT_RIGHT, 35 },  { CHostTexts::ListVersion, LVCFMT_RIGHT, 35 },
    { CHostTexts::ListNbLix, LVCFMT_RIGHT, 35 },  { CHostTexts::ListLoaded, LVCFMT_CENTER, 40 },
};

const ListColumn kInstanceColumns[] = {
    { CHostTexts::ListRef, LVCFMT_LEFT, 70 },    { CHostTexts::ListTitle, LVCFMT_LEFT, 120 },
    { CHostTexts::ListLixID, LVCFMT_LEFT, 100 }, { CHostTexts::ListHide, LVCFMT_CENTER, 60 },
    { CHostTexts::ListAlarm, LVCFMT_LEFT, 120 },
};

// Columns of the rows that name a library and a lix.
const int kNameColumn = 0;
const int kLixIdColumn = 2;

const char* const kWebSiteAddress = "http://www.kavri.org/";
const char* const kPackFilter = "LixPack (*.lixpack)|*.lixpack|LixSkinPack (*.lixskinpack)|*.lixskinpack|";
const UINT kRescanDelay = 1000;
const UINT kTrimPeriod = 1000;
// How long the exit waits, in milliseconds: for a cancelled pack installation, for the work of
// every module, and for the notification-area icon's adding. Putting back a pack's moves takes
// milliseconds on a quiet machine but more than two seconds on a busy one, and a job given up on
// leaves its lixes closed until the next start.
const DWORD kPackEndWait = 5000;
const DWORD kWorkEndWait = 3000;
const DWORD kTrayIconWait = 2000;
// How long an exit waits for the dialogs and boxes it closed, and how often it looks.
const DWORD kModalEndWait = 3000;
const UINT kExitWaitTick = 50;
const int kAboutSize = 230;

void AddColumns(CListCtrl& list, const ListColumn* columns, int count, const CHostTexts& texts)
{
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    for (int i = 0; i < count; ++i)
        list.InsertColumn(i, texts.Get(columns[i].heading), columns[i].format, columns[i].width);
}

// Each column as wide as its heading and its widest cell need, in any language: never narrower
// than its width of the table, nor wider than the list, where the list's own "..." cuts a cell.
// A heading keeps three edges of room on either side, as the header draws it.
void FitColumns(CListCtrl& list, const ListColumn* columns, int count, const CHostTexts& texts)
{
    RECT client;
    list.GetClientRect(&client);
    const int headingMargins = 6 * ::GetSystemMetrics(SM_CXEDGE);
    for (int i = 0; i < count; ++i) {
        list.SetColumnWidth(i, LVSCW_AUTOSIZE);  // the widest cell, as the list pads it
        int width = list.GetColumnWidth(i);
        width = std::max(width, list.GetStringWidth(texts.Get(columns[i].heading)) + headingMargins);
        width = std::max(width, columns[i].width);
        list.SetColumnWidth(i, std::min(width, static_cast<int>(client.right)));
    }
}

// Holds a list view's drawing while it is refilled row by row: shown, it would otherwise draw
// itself and its scroll bar again at every row.
class DrawingHeld
{
public:
    explicit DrawingHeld(CWnd& view) : m_view(view) { m_view.SendMessage(WM_SETREDRAW, FALSE); }
    ~DrawingHeld()
    {
        m_view.SendMessage(WM_SETREDRAW, TRUE);
        m_view.Invalidate();
    }

private:
    CWnd& m_view;
};

CString Decimal(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

// The notification-area icon of a window: icon id 0, nothing else set.
NOTIFYICONDATAA TrayIconRecord(HWND window)
{
    NOTIFYICONDATAA icon = {};
    icon.cbSize = sizeof(icon);
    icon.hWnd = window;
    icon.uID = 0;
    return icon;
}

} // namespace

BEGIN_MESSAGE_MAP(CControlPanelDlg, CDialog)
    ON_REGISTERED_MESSAGE(WMU_NOTIFY_TASKBAR_ICON, OnTrayNotify)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_COMMAND(ID_EXIT, OnExit)
    ON_COMMAND(ID_ABOUT, OnAbout)
    ON_COMMAND(ID_CONTROL_PANEL, OnControlPanel)
    ON_COMMAND(ID_LOAD_AT_STARTUP, OnLoadAtStartup)
    ON_COMMAND(ID_SHOW_ALL, OnShowAll)
    ON_COMMAND(ID_HIDE_ALL, OnHideAll)
    ON_COMMAND(ID_LOAD_PACK, OnLoadPack)
    ON_COMMAND(ID_LIBRARY_ACTIVATE, OnLibraryActivate)
    ON_COMMAND(ID_LIBRARY_NEW_LIX, OnLibraryNewLix)
    ON_COMMAND(ID_LIBRARY_LOAD, OnLibraryLoad)
    ON_COMMAND(ID_LIBRARY_UNLOAD, OnLibraryUnload)
    ON_COMMAND(ID_LIX_DELETE, OnDeleteLix)
    ON_COMMAND(ID_LIX_SHOW, OnShowLix)
    ON_COMMAND(ID_LIX_HIDE, OnHideLix)
    ON_COMMAND(ID_WEB_SITE, OnWebSite)
    ON_WM_HOTKEY()
    ON_COMMAND_RANGE(ID_NEW_LIX_FIRST, ID_NEW_LIX_LAST, OnNewLix)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_MESSAGE(WMU_PLUGLIX_CHANGED, OnPlugLixChanged)
    ON_NOTIFY(NM_RCLICK, IDC_LIBRARY_LIST, OnRClickLibraryList)
    ON_NOTIFY(NM_RCLICK, IDC_INSTANCE_LIST, OnRClickInstanceList)
    ON_NOTIFY(NM_CLICK, IDC_INSTANCE_LIST, OnClickInstanceList)
END_MESSAGE_MAP()

CControlPanelDlg::CControlPanelDlg(CWnd* pParent, const CString& applicationFolder)
    : CDialog(IDD_CONTROL_PANEL, pParent),
      m_hIcon(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME))),
      m_language(0), m_applicationFolder(applicationFolder), m_libraries(nullptr), m_instances(nullptr),
      m_firstPaintDone(0), m_handlerDepth(0), m_exitPending(FALSE), m_refillPending(FALSE),
      m_settingsRepair(CHostSettings::kSound), m_saveFailureTold(FALSE)
{
}

CControlPanelDlg::~CControlPanelDlg()
{
    if (m_hWnd != nullptr) DestroyWindow();
}

void CControlPanelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIBRARY_LIST, m_libraryView);
    DDX_Control(pDX, IDC_INSTANCE_LIST, m_instanceView);
}

// --- Texts ----------------------------------------------------------------------------------------

void CControlPanelDlg::GetText(CString& out, int language, const CString& key, const CString& defaultText) const
{
    out = CHostTexts::Read(m_applicationFolder, language, key, defaultText);
}

void CControlPanelDlg::LoadTexts() { m_texts.Load(m_applicationFolder, m_language); }

// --- Initialisation and end -----------------------------------------------------------------------

BOOL CControlPanelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    if (m_applicationFolder.IsEmpty()) m_applicationFolder = HostFiles::ProgramFolder();
    // First of all: the pack may have replaced the settings, the texts and the libraries.
    ReadPackReports(RecoverPackInstallation(m_applicationFolder));
    CHostSettings settings(m_applicationFolder);
    m_settingsRepair = settings.Check(CLixLibraryList(m_applicationFolder, 0).LibraryFolders(), &m_settingsKept);
    m_language = settings.ReadLanguage();
    LoadTexts();
    InitListColumns();

    m_libraries = new CLixLibraryList(m_applicationFolder, m_language);
    m_libraries->SetActiveWhenUnset(m_settingsRepair == CHostSettings::kNotWritten ||
                                    m_settingsRepair == CHostSettings::kInUse);
    m_libraries->Scan();
    AddTrayIcon();
    CreateMenus();
    TrimWorkingSet();

    // Restored once the modal loop runs, behind the first paint (RestoreLixes).
    m_instances = new CLixInstanceList;
    PostMessage(WMU_RESTORE_LIXES, 0, 0);

    m_dropTarget.Register(this);
    m_dropTarget.BindWindow(this, WMU_FILE_DROPPED, 0);
    m_dropTarget.AcceptFiles();
    m_dropTarget.AcceptItems();

    m_dirWatcher.SetFolder(m_applicationFolder + LixFolders::kPlugLix);
    m_dirWatcher.Bind(m_hWnd, WMU_PLUGLIX_CHANGED);
    m_dirWatcher.StartWatch();

    SetWindowText(" " + m_texts.Get(CHostTexts::DlgControlPanel));
    ::RegisterHotKey(m_hWnd, HOTKEY_CONTROL_PANEL, MOD_CONTROL | MOD_ALT, 'P');
    TrimWorkingSet();
    SetTimer(IDT_TRIM, kTrimPeriod);
    return TRUE;
}

// The lixes come up after the control panel's first paint has hidden it again: shown while it
// owns them, the panel would have every one of them restacked above it (under Wine, a tenth of
// a second with fifty), and its list views drawn while refilled.
void CControlPanelDlg::RestoreLixes()
{
    if (!m_firstPaintDone && IsWindowVisible()) UpdateWindow();  // the first paint hides it
    CLixInstanceFile::LoadResult unchecked = m_instances->LoadAll(m_libraries, m_hWnd, m_applicationFolder);
    TrimWorkingSet();
    RefillLists();
    TrimWorkingSet();
    TellStartUpRepairs(unchecked);
}

// Said once the lixes are up: what became of a missing or damaged settings file, and why
// widgets whose files are still there did not come back.
void CControlPanelDlg::TellStartUpRepairs(CLixInstanceFile::LoadResult unchecked)
{
    CHostSettings settings(m_applicationFolder);
    CString text;
    switch (m_settingsRepair) {
    case CHostSettings::kRemade: text = m_texts.Get(CHostTexts::MsgSettingsMissing); break;
    case CHostSettings::kKeptAside: text = m_texts.Get(CHostTexts::MsgSettingsDamaged); break;
    case CHostSettings::kNotWritten: text = m_texts.Get(CHostTexts::MsgSettingsNotWritten); break;
    case CHostSettings::kInUse: text = m_texts.Get(CHostTexts::MsgSettingsInUse); break;
    case CHostSettings::kSound: break;
    }
    m_settingsRepair = CHostSettings::kSound;
    text.Replace("$FILE", settings.Path());
    text.Replace("$KEPT", m_settingsKept);
    if (!text.IsEmpty()) ShowBox(text, MB_OK | MB_ICONWARNING);
    TellPackReports();

    CString folder = m_applicationFolder + LixFolders::kTemp;
    if (unchecked == CLixInstanceFile::kStagingFailed) text = m_texts.Get(CHostTexts::MsgWidgetsNotStaged);
    else if (unchecked == CLixInstanceFile::kUnreadable) text = m_texts.Get(CHostTexts::MsgWidgetsUnreadable);
    else return;
    if (unchecked == CLixInstanceFile::kUnreadable) folder = m_applicationFolder + LixFolders::kLix;
    text.Replace("$FOLDER", folder);
    ShowBox(text, MB_OK | MB_ICONWARNING);
}

// What this start did, with what earlier starts did and could not tell before they were killed.
// A report that could not be recorded is told all the same.
void CControlPanelDlg::ReadPackReports(const PackRecovery& recovery)
{
    const CPackReports record(m_applicationFolder);
    m_packReports = record.Read();
    if (recovery.result != PackRecovery::kNothing && !recovery.recorded) m_packReports.push_back(recovery);
    if (m_packReports.empty()) record.Keep(m_packReports);  // one that cannot be read, a write a kill cut
}

// Each report goes from the disk once its box is answered; a box that an exit closed was not, and
// the next start tells it again.
void CControlPanelDlg::TellPackReports()
{
    const CPackReports record(m_applicationFolder);
    while (!m_packReports.empty() && !m_exitPending) {
        TellPackReport(m_packReports.front());
        if (m_exitPending) return;
        m_packReports.erase(m_packReports.begin());
        record.Keep(m_packReports);
    }
}

// What became of a pack installation that the host's end cut short.
void CControlPanelDlg::TellPackReport(const PackRecovery& report)
{
    CString text;
    UINT icon = MB_ICONWARNING;
    switch (report.result) {
    case PackRecovery::kFinished:
        text = m_texts.Get(CHostTexts::MsgPackFinished);
        icon = MB_ICONINFORMATION;
        break;
    case PackRecovery::kRolledBack:
        text = m_texts.Get(CHostTexts::MsgPackRolledBack);
        icon = MB_ICONINFORMATION;
        break;
    case PackRecovery::kIncomplete: text = m_texts.Get(CHostTexts::MsgPackIncomplete); break;
    case PackRecovery::kUnresolved: text = m_texts.Get(CHostTexts::MsgPackUnresolved); break;
    case PackRecovery::kSetAside: text = m_texts.Get(CHostTexts::MsgPackSetAside); break;
    case PackRecovery::kNotUndone: text = m_texts.Get(CHostTexts::MsgPackNotUndone); break;
    case PackRecovery::kNothing: return;
    }
    text.Replace("$PACK", report.pack);
    text.Replace("$FILES", MissingPackFiles(report));
    text.Replace("$FILE", report.journal);
    text.Replace("$KEPT", report.setAside);
    text.Replace("$FOLDER", m_applicationFolder + LixFolders::kTemp);
    ShowBox(text, MB_OK | icon);
}

// One a line, the first few of them: a pack of thousands of files may miss most.
CString CControlPanelDlg::MissingPackFiles(const PackRecovery& report) const
{
    const size_t shown = 10;
    const std::vector<CString>& missing = report.missing;
    CString lines;
    for (size_t i = 0; i < missing.size() && i < shown; ++i) lines += "\n" + missing[i];
    if (missing.size() <= shown) return lines;
    CString more = m_texts.Get(CHostTexts::MsgPackMoreMissing);
    more.Replace("$COUNT", Decimal(static_cast<int>(missing.size() - shown)));
    return lines + "\n" + more;
}

void CControlPanelDlg::TellSaveFailed()
{
    if (m_saveFailureTold) return;
    m_saveFailureTold = TRUE;
    CString text = m_texts.Get(CHostTexts::MsgSaveFailed);
    text.Replace("$FOLDER", m_applicationFolder);
    ShowBox(text, MB_OK | MB_ICONWARNING);
}

void CControlPanelDlg::InitListColumns()
{
    AddColumns(m_libraryView, kLibraryColumns, ARRAYSIZE(kLibraryColumns), m_texts);
    AddColumns(m_instanceView, kInstanceColumns, ARRAYSIZE(kInstanceColumns), m_texts);
    FitColumns(m_libraryView, kLibraryColumns, ARRAYSIZE(kLibraryColumns), m_texts);
    FitColumns(m_instanceView, kInstanceColumns, ARRAYSIZE(kInstanceColumns), m_texts);
}

void CControlPanelDlg::CreateMenus()
{
    m_menus.Create();
    m_menus.FillTray(m_texts);
    m_menus.FillNewLix(*m_libraries);
}

// As the host's main window ends, so does the work of every module (the host's, the widgets'):
// it is cancelled and waited for, a few seconds at most, before the libraries go, and before the
// host shuts GDI+ and COM down, which it leaves to the process's end if a worker is still stuck.
void CControlPanelDlg::OnDestroy()
{
    m_pack.reset();
    ::UnregisterHotKey(m_hWnd, HOTKEY_CONTROL_PANEL);
    m_dirWatcher.StopWatch();
    m_dropTarget.Revoke();
    delete m_instances;
    m_instances = nullptr;
    if (AfxGetMainWnd() == this) CWorkLedger::StopAll(kWorkEndWait);
    delete m_libraries;
    m_libraries = nullptr;
    m_menus.Destroy();
    CDialog::OnDestroy();
    RemoveTrayIcon();
}

// Enter, Escape and the close box only hide the control panel; only the exit command ends it.
void CControlPanelDlg::OnOK() { ShowWindow(SW_HIDE); }
void CControlPanelDlg::OnCancel() { ShowWindow(SW_HIDE); }

void CControlPanelDlg::OnClose()
{
    if (m_instances != nullptr) m_instances->SaveAll();
    CDialog::OnClose();
}

// An exit that arrives while a dialog or a box is open, the host's (an installation's question, a
// library's load failure) or a widget's (its settings, its browser, its box), from the tray menu
// or posted at the end of a Windows session, closes each as its Cancel would and waits until the
// handlers waiting on them have returned: they still work on their widgets and the list. One that
// does not close within a few seconds is destroyed with its widget.
void CControlPanelDlg::OnExit()
{
    m_exitPending = TRUE;
    m_exitWaitEnd = ::GetTickCount() + kModalEndWait;
    CLixModal::CloseAll();
    SetTimer(IDT_EXIT_WAIT, kExitWaitTick);  // messages to the panel, each of which looks again
}

BOOL CControlPanelDlg::ExitCanGoOn() const
{
    return !CLixModal::AnyOpen() || static_cast<int>(::GetTickCount() - m_exitWaitEnd) >= 0;
}

// A pack installing meanwhile is stopped before its next entry and waited for, a few seconds at
// most: its end restores the lixes, which are then saved with the others. A job still stuck then
// is left to the process's end; its lixes were saved when it closed them.
void CControlPanelDlg::Exit()
{
    m_exitPending = FALSE;
    KillTimer(IDT_EXIT_WAIT);
    if (PackInstalling()) {
        m_pack->Cancel();
        m_pack->WaitForEnd(kPackEndWait);
    }
    if (m_instances != nullptr) {
        m_instances->SaveAll();
        delete m_instances;
        m_instances = nullptr;
    }
    CDialog::OnOK();
}

void CControlPanelDlg::OnPaint()
{
    if (m_firstPaintDone == 0) {
        m_firstPaintDone = 1;
        ShowWindow(SW_HIDE);
    }
    CDialog::OnPaint();
}

HCURSOR CControlPanelDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

// --- Notification-area icon, hot key, timers -----------------------------------------------------

// The shell's tray answers an added icon only once it has made it (under Wine 40 to 90 ms): the
// icon is handed over from a worker while the lixes come up.
void CControlPanelDlg::AddTrayIcon()
{
    NOTIFYICONDATAA icon = TrayIconRecord(m_hWnd);
    icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    icon.uCallbackMessage = WMU_NOTIFY_TASKBAR_ICON;
    icon.hIcon = m_hIcon;
    lstrcpynA(icon.szTip, AfxGetAppName(), sizeof(icon.szTip));
    if (!m_trayIconAdder.Start([icon](CWorkContext<BOOL>&) mutable { Shell_NotifyIconA(NIM_ADD, &icon); }))
        Shell_NotifyIconA(NIM_ADD, &icon);
}

// An icon still being added would come after its removal. Messages sent to this thread meanwhile
// are answered: the tray may send some to the icon's window while it adds it.
void CControlPanelDlg::RemoveTrayIcon()
{
    m_trayIconAdder.WaitIdle(kTrayIconWait);
    NOTIFYICONDATAA icon = TrayIconRecord(m_hWnd);
    Shell_NotifyIconA(NIM_DELETE, &icon);
}

LRESULT CControlPanelDlg::OnTrayNotify(WPARAM, LPARAM lParam)
{
    if (lParam != WM_RBUTTONDOWN || !m_menus.Exist()) return 0;
    m_menus.FillNewLix(*m_libraries);
    m_menus.CheckStartWithWindows(StartupShortcut::Exists());
    TrackMenu(m_menus.Tray());
    return 0;
}

void CControlPanelDlg::TrackMenu(CMenu* menu)
{
    POINT cursor;
    ::GetCursorPos(&cursor);
    SetForegroundWindow();
    menu->TrackPopupMenu(TPM_LEFTBUTTON, cursor.x, cursor.y, this);
}

void CControlPanelDlg::OnHotKey(UINT nHotKeyId, UINT, UINT)
{
    if (nHotKeyId == HOTKEY_CONTROL_PANEL) PostMessage(WM_COMMAND, ID_CONTROL_PANEL, 0);
}

void CControlPanelDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_RESCAN && !PackInstalling()) {  // else at a tick after the installation
        KillTimer(IDT_RESCAN);
        m_libraries->Rescan(m_instances);
        RefillLists();
    } else if (nIDEvent == IDT_TRIM) {
        TrimWorkingSet();
    }
    CDialog::OnTimer(nIDEvent);
}

// The watcher's reports. Arming the timer again replaces the running one: a burst of changes
// gives one rescan.
LRESULT CControlPanelDlg::OnPlugLixChanged(WPARAM ticket, LPARAM)
{
    for (const DirWatchReport& report : m_dirWatcher.Take(ticket)) {
        if (report.IsFailure())
            ShowBox(report.failure, kApiErrorBox);
        else
            SetTimer(IDT_RESCAN, kRescanDelay);
    }
    return 0;
}

// --- List views -----------------------------------------------------------------------------------

CString CControlPanelDlg::FormatAlarm(const CString& alarm)
{
    if (alarm.IsEmpty()) return "-";
    CString text = alarm;
    text.Insert(12, ':');
    text.Insert(10, ':');
    text.Insert(8, ' ');
    text.Insert(6, '/');
    text.Insert(4, '/');
    return text;
}

// Rows are inserted at the top, so they stand in the reverse order of the list.
void CControlPanelDlg::FillLibraryList()
{
    DrawingHeld held(m_libraryView);
    m_libraryView.DeleteAllItems();
    for (int i = 0; m_libraries != nullptr && i < m_libraries->GetCount(); ++i) {
        CLixLibrary* library = m_libraries->GetAt(i);
        CString name, label;
        library->GetLixDllName(name);
        library->GetLixDllLabel(label);
        int row = m_libraryView.InsertItem(0, name);
        m_libraryView.SetItemText(row, 1, label);
        m_libraryView.SetItemText(row, 2, Decimal(library->GetLixDllID()));
        m_libraryView.SetItemText(row, 3, Decimal(library->GetLixDllVersion()) + "." +
                                              Decimal(library->GetLixDllSubVersion()));
        m_libraryView.SetItemText(row, 4, Decimal(library->GetInstanceCount()));
        m_libraryView.SetItemText(row, 5, library->IsLoaded() ? "X" : "");
    }
    FitColumns(m_libraryView, kLibraryColumns, ARRAYSIZE(kLibraryColumns), m_texts);
    TrimWorkingSet();
}

void CControlPanelDlg::FillInstanceList()
{
    DrawingHeld held(m_instanceView);
    m_instanceView.DeleteAllItems();
    for (int i = 0; m_instances != nullptr && i < m_instances->GetCount(); ++i) {
        CLixInstance* lix = m_instances->GetAt(i);
        CString name, title, id, alarm;
        lix->GetLibraryName(name);
        lix->GetLixTitle(title);
        lix->GetLixID(id);
        lix->GetLixAlarm(alarm);
        int row = m_instanceView.InsertItem(0, name);
        m_instanceView.SetItemText(row, 1, title);
        m_instanceView.SetItemText(row, kLixIdColumn, id);
        m_instanceView.SetItemText(row, 3, lix->GetLibrary()->IsLixVisible(lix->GetHandle()) ? "" : "X");
        m_instanceView.SetItemText(row, 4, FormatAlarm(alarm));
    }
    FitColumns(m_instanceView, kInstanceColumns, ARRAYSIZE(kInstanceColumns), m_texts);
}

void CControlPanelDlg::RefillLists()
{
    FillLibraryList();
    FillInstanceList();
}

int CControlPanelDlg::SelectedRow(const CListCtrl& list) const { return list.GetNextItem(-1, LVNI_SELECTED); }

CLixLibrary* CControlPanelDlg::SelectedLibrary()
{
    int row = SelectedRow(m_libraryView);
    if (row < 0 || m_libraries == nullptr) return nullptr;
    return m_libraries->FindByName(m_libraryView.GetItemText(row, kNameColumn));
}

// Ids are unique only within a library: the row's library name takes part in the lookup.
CLixInstance* CControlPanelDlg::SelectedLix()
{
    int row = SelectedRow(m_instanceView);
    if (row < 0 || m_instances == nullptr) return nullptr;
    return m_instances->FindByID(m_instanceView.GetItemText(row, kLixIdColumn),
                                 m_instanceView.GetItemText(row, kNameColumn));
}

void CControlPanelDlg::OnRClickLibraryList(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (SelectedRow(m_libraryView) < 0 || !m_menus.Exist()) return;
    m_menus.FillLibrary(SelectedLibrary(), m_texts);
    TrackMenu(m_menus.Library());
}

void CControlPanelDlg::OnRClickInstanceList(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (SelectedRow(m_instanceView) < 0 || !m_menus.Exist()) return;
    m_menus.FillInstance(SelectedLix() != nullptr, m_texts);
    TrackMenu(m_menus.Instance());
}

void CControlPanelDlg::OnClickInstanceList(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (CLixInstance* lix = SelectedLix()) lix->AnimateLixUpDown();
}

// --- Commands -------------------------------------------------------------------------------------

void CControlPanelDlg::OnControlPanel() { ShowWindow(IsWindowVisible() ? SW_HIDE : SW_SHOW); }

template <typename Act>
void CControlPanelDlg::ForEachLix(Act act)
{
    for (int i = 0; m_instances != nullptr && i < m_instances->GetCount(); ++i) {
        CLixInstance* lix = m_instances->GetAt(i);
        act(lix->GetLibrary(), lix->GetHandle());
    }
}

void CControlPanelDlg::OnShowAll()
{
    ForEachLix([](CLixLibrary* library, LIXHANDLE lix) { library->ShowLix(lix); });
}

void CControlPanelDlg::OnHideAll()
{
    ForEachLix([](CLixLibrary* library, LIXHANDLE lix) { library->HideLix(lix); });
}

void CControlPanelDlg::OnLoadAtStartup()
{
    m_menus.CheckStartWithWindows(StartupShortcut::Toggle(m_applicationFolder));
}

void CControlPanelDlg::OnWebSite() { ::ShellExecuteA(nullptr, "open", kWebSiteAddress, nullptr, nullptr, SW_SHOWNORMAL); }

// While a pack installs, a lix made now would be restored a second time at its end.
void CControlPanelDlg::CreateLix(CLixLibrary* library)
{
    if (m_instances == nullptr || PackInstalling()) return;
    CString newId;
    m_instances->Add(new CLixInstance(library, m_hWnd, &newId));
    RefillLists();
}

void CControlPanelDlg::OnNewLix(UINT nID)
{
    if (CLixLibrary* library = m_libraries->FindByLabel(m_menus.NewLixLabel(nID))) CreateLix(library);
}

void CControlPanelDlg::OnLibraryNewLix()
{
    if (CLixLibrary* library = SelectedLibrary()) CreateLix(library);
}

// While a pack installs, a library loaded now could hold a file that the pack replaces.
void CControlPanelDlg::OnLibraryActivate()
{
    CLixLibrary* library = SelectedLibrary();
    if (library == nullptr || PackInstalling()) return;
    CString name;
    library->GetLixDllName(name);
    const char* active = "0";
    if (library->IsLoaded()) {
        m_instances->UnloadLibraryInstances(name);
        library->Unload();
    } else {
        library->Load();
        library->GetLixDllName(name);
        active = "1";
    }
    ::WritePrivateProfileStringA(name, "Active", active, m_applicationFolder + HostFiles::kIniFile);
    RefillLists();
}

void CControlPanelDlg::OnLibraryLoad()
{
    CLixLibrary* library = SelectedLibrary();
    if (library == nullptr || PackInstalling()) return;
    CString name;
    library->GetLixDllName(name);
    m_instances->LoadLibraryInstances(name, m_libraries, m_hWnd, m_applicationFolder);
    RefillLists();
}

void CControlPanelDlg::OnLibraryUnload()
{
    CLixLibrary* library = SelectedLibrary();
    if (library == nullptr) return;
    CString name;
    library->GetLixDllName(name);
    m_instances->UnloadLibraryInstances(name);
    RefillLists();
}

void CControlPanelDlg::OnDeleteLix()
{
    if (CLixInstance* lix = SelectedLix()) lix->GetLibrary()->DeleteLix(lix->GetHandle());
}

void CControlPanelDlg::OnShowLix()
{
    if (CLixInstance* lix = SelectedLix()) lix->GetLibrary()->ShowLix(lix->GetHandle());
}

void CControlPanelDlg::OnHideLix()
{
    if (CLixInstance* lix = SelectedLix()) lix->GetLibrary()->HideLix(lix->GetHandle());
}

LixAboutSkin CControlPanelDlg::GetAboutLook() const
{
    LixAboutSkin look = {};
    look.width = look.height = kAboutSize;
    look.background = m_applicationFolder + "\\KavriAbout.png";
    look.cutLeft = look.cutRight = look.cutTop = look.cutBottom = 10;
    look.marginLeft = look.marginRight = look.marginTop = 10;
    look.marginBottom = 70;  // the bottom of the picture stays clear of text
    look.text = m_texts.Get(CHostTexts::About);
    return look;
}

void CControlPanelDlg::OnAbout()
{
    CLixAbout about(GetAboutLook());
    CLixModal open(m_hWnd);
    about.DoModal();
}

// --- Packs ----------------------------------------------------------------------------------------

void CControlPanelDlg::OnLoadPack()
{
    CString filter = kPackFilter;
    filter.Replace('|', '\0');
    char file[MAX_PATH] = "*.lixpack";
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = m_hWnd;
    dialog.lpstrFilter = filter;
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = "LixPack";
    dialog.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER;
    BOOL chosen;
    {
        CLixModal open(m_hWnd);
        chosen = ::GetOpenFileNameA(&dialog);
    }
    if (chosen) InstallPack(file);
}

// One pack at a time: another one dropped meanwhile is refused with a box.
void CControlPanelDlg::InstallPack(const CString& path)
{
    if (PackInstalling()) {
        ShowBox(m_texts.Get(CHostTexts::MsgPackBusy), MB_OK);
        return;
    }
    m_pack.reset(new CPackInstaller(*this, m_applicationFolder));
    m_pack->Install(path);
}

CString CControlPanelDlg::GetText(const char* key)
{
    CString text;
    GetText(text, m_language, key, "");
    return text;
}

int CControlPanelDlg::ShowMessageBox(const CString& text, UINT type) { return ShowBox(text, type); }

int CControlPanelDlg::ShowBox(const CString& text, UINT type) { return MessageBox(text, AfxGetAppName(), type); }

std::vector<CString> CControlPanelDlg::LoadedLibraryPaths()
{
    std::vector<CString> paths;
    for (int i = 0; m_libraries != nullptr && i < m_libraries->GetCount(); ++i) {
        CLixLibrary* library = m_libraries->GetAt(i);
        if (library->IsLoaded()) paths.push_back(library->GetLibraryPath());
    }
    return paths;
}

void CControlPanelDlg::SaveAndCloseAllLixes()
{
    m_instances->SaveAll();
    m_instances->DestroyAll();
}

// Under Wine each widget coming back comes over what lies there on the screen with its first
// picture: a menu open meanwhile rises again above it, and the panel, if shown, rises above them
// once they are all up and every box a widget showed meanwhile is answered.
void CControlPanelDlg::RestoreAfterInstall()
{
    LoadTexts();
    CreateMenus();
    CLixModal::KeepAboveWidgets(m_hWnd, [this] { m_instances->LoadAll(m_libraries, m_hWnd, m_applicationFolder); });
}

// In the title, which is back to the control panel's own once the installation has ended.
void CControlPanelDlg::ShowProgress(const CString& text)
{
    SetWindowText(" " + (text.IsEmpty() ? m_texts.Get(CHostTexts::DlgControlPanel) : text));
}

// --- Messages from the session, the drop target and the widgets -----------------------------------

void CControlPanelDlg::EnterHandler() { ++m_handlerDepth; }

void CControlPanelDlg::LeaveHandler()
{
    if (--m_handlerDepth > 0 || !m_exitPending || !ExitCanGoOn()) return;
    Exit();
}

BOOL CControlPanelDlg::PreTranslateMessage(MSG* pMsg)
{
    bool routed = pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_MOUSEMOVE;
    if (routed && m_instances != nullptr) {
        EnterHandler();
        BOOL taken = m_instances->IsLixMessage(pMsg);
        LeaveHandler();
        if (taken) return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CControlPanelDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    EnterHandler();
    HandleSessionAndLixMessage(message, wParam);
    BOOL handled = CDialog::OnWndMsg(message, wParam, lParam, pResult);
    LeaveHandler();
    return handled;
}

void CControlPanelDlg::HandleSessionAndLixMessage(UINT message, WPARAM wParam)
{
    if (m_instances == nullptr) return;
    auto lix = static_cast<LIXHANDLE>(wParam);
    switch (message) {
    case WM_QUERYENDSESSION:
        m_instances->SaveAll();
        break;
    case WM_ENDSESSION:
        // A cancelled logoff or shutdown (wParam FALSE) keeps the host running.
        m_instances->SaveAll();
        if (wParam) PostMessage(WM_COMMAND, ID_EXIT, 0);
        break;
    case WMU_FILE_DROPPED:
        OnFileDropped();
        break;
    case WMU_LIX_DELETED:
        m_instances->RemoveByHandle(lix);
        RefillLists();
        break;
    case WMU_LIX_RESIZE_START:
    case WMU_LIX_RESIZE_END:
        m_instances->SetLixResizingOthers(lix, message == WMU_LIX_RESIZE_START ? 1 : 0);
        break;
    case WMU_LIX_CHANGED:
        m_instances->AlarmChangeAll();
        RefillLists();
        break;
    case WMU_LIX_CREATE:
        if (CLixLibrary* library = m_libraries->FindByID(static_cast<int>(wParam))) CreateLix(library);
        else RefillLists();
        break;
    case WMU_LIX_VISIBILITY:
        RefillListsSoon();
        break;
    case WMU_LIX_SAVE_FAILED:
        TellSaveFailed();
        break;
    case WMU_RESTORE_LIXES:
        RestoreLixes();
        break;
    case WMU_PACK_PROGRESS:
        if (m_pack) m_pack->HandleMessage(message, wParam);
        break;
    case WMU_REFILL_LISTS:
        m_refillPending = FALSE;
        RefillLists();
        break;
    }
}

// Widgets report each show and hide with a posted message: fifty restored or shown at once
// report fifty times. The refill is posted behind the reports already queued, so that the
// whole burst costs one.
void CControlPanelDlg::RefillListsSoon()
{
    if (m_refillPending) return;
    m_refillPending = TRUE;
    PostMessage(WMU_REFILL_LISTS, 0, 0);
}

void CControlPanelDlg::OnFileDropped()
{
    CString dropped = m_dropTarget.GetDroppedText();
    if (CPackInstaller::IsPackPath(dropped))
        InstallPack(dropped);
    else
        ShowBox(m_texts.Get(CHostTexts::MsgBadFileName), MB_OK);
}
