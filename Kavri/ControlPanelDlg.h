#pragma once
// The control panel: the host's main window, hidden from its first paint on. It owns the library
// list and the living lixes, shows both in list views, answers the widgets' messages, and owns
// the notification-area icon, the hot key, the tray menus, a drop target for packs and a watch
// on the library folder.
#include "Afx.h"
#include "AsyncWork.h"
#include "ControlPanelMenus.h"
#include "DirWatcher.h"
#include "HostSettings.h"
#include "HostTexts.h"
#include "IPackHost.h"
#include "LixDropTarget.h"
#include "LixExports.h"
#include "LixInstanceFile.h"
#include "LixSkinValues.h"
#include "PackInstaller.h"
#include "PackRecovery.h"

#include <memory>
#include <vector>

class CLixInstance;
class CLixInstanceList;
class CLixLibrary;
class CLixLibraryList;

// The notification-area icon's callback message, registered by name before the entry point.
extern const UINT WMU_NOTIFY_TASKBAR_ICON;

class CControlPanelDlg : public CDialog, public IPackHost
{
public:
    // Without an application folder, the folder of the host program is used.
    explicit CControlPanelDlg(CWnd* pParent = nullptr, const CString& applicationFolder = CString());
    ~CControlPanelDlg() override;

    void GetText(CString& out, int language, const CString& key, const CString& defaultText) const;
    void LoadTexts();
    void FillLibraryList();
    void FillInstanceList();
    void AddTrayIcon();
    void RemoveTrayIcon();
    void InstallPack(const CString& path);

    // An alarm text of 14 digits as "YYYY/MM/DD hh:mm:ss"; "-" when there is none.
    static CString FormatAlarm(const CString& alarm);

    const CString& GetApplicationFolder() const { return m_applicationFolder; }
    CLixLibraryList* GetLibraries() const { return m_libraries; }
    CLixInstanceList* GetInstances() const { return m_instances; }
    CLixDropTarget& GetDropTarget() { return m_dropTarget; }
    // The host's about box: its picture, size, margins and texts.
    LixAboutSkin GetAboutLook() const;
    const CDirWatcher& GetLibraryWatcher() const { return m_dirWatcher; }

    // IPackHost
    CString GetText(const char* key) override;
    int ShowMessageBox(const CString& text, UINT type) override;
    std::vector<CString> LoadedLibraryPaths() override;
    void SaveAndCloseAllLixes() override;
    void RestoreAfterInstall() override;
    HWND PackWindow() override { return m_hWnd; }
    void ShowProgress(const CString& text) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnExit();
    afx_msg void OnAbout();
    afx_msg void OnControlPanel();
    afx_msg void OnLoadAtStartup();
    afx_msg void OnShowAll();
    afx_msg void OnHideAll();
    afx_msg void OnLoadPack();
    afx_msg void OnLibraryActivate();
    afx_msg void OnLibraryNewLix();
    afx_msg void OnLibraryLoad();
    afx_msg void OnLibraryUnload();
    afx_msg void OnDeleteLix();
    afx_msg void OnShowLix();
    afx_msg void OnHideLix();
    afx_msg void OnWebSite();
    afx_msg void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2);
    afx_msg void OnNewLix(UINT nID);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClose();
    afx_msg LRESULT OnPlugLixChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRClickLibraryList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRClickInstanceList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClickInstanceList(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    void Exit();
    BOOL ExitCanGoOn() const;
    void EnterHandler();
    void LeaveHandler();
    void HandleSessionAndLixMessage(UINT message, WPARAM wParam);
    int ShowBox(const CString& text, UINT type);
    void TellStartUpRepairs(CLixInstanceFile::LoadResult unchecked);
    void ReadPackReports(const PackRecovery& recovery);
    void TellPackReports();
    void TellPackReport(const PackRecovery& report);
    CString MissingPackFiles(const PackRecovery& report) const;
    void TellSaveFailed();
    void OnFileDropped();
    void CreateLix(CLixLibrary* library);
    void RefillLists();
    void RefillListsSoon();
    void RestoreLixes();
    BOOL PackInstalling() const { return m_pack && m_pack->IsBusy(); }
    void CreateMenus();
    void TrackMenu(CMenu* menu);
    void InitListColumns();
    CLixLibrary* SelectedLibrary();
    CLixInstance* SelectedLix();
    int SelectedRow(const CListCtrl& list) const;
    template <typename Act>
    void ForEachLix(Act act);

    CHostTexts m_texts;
    HICON m_hIcon;
    int m_language;
    CString m_applicationFolder;
    CLixLibraryList* m_libraries;
    CLixInstanceList* m_instances;
    CControlPanelMenus m_menus;
    CLixDropTarget m_dropTarget;
    CListCtrl m_libraryView;
    CListCtrl m_instanceView;
    int m_firstPaintDone;
    CDirWatcher m_dirWatcher;
    // Handlers of this window (and lixes offered a message) now running, one inside the other
    // when a box or dialog that one of them shows runs its own message loop.
    int m_handlerDepth;
    BOOL m_exitPending;
    DWORD m_exitWaitEnd = 0;  // when an exit stops waiting for the dialogs and boxes it closed
    // A refill is posted and not handled yet.
    BOOL m_refillPending;
    // What the start found of the settings file and did about it, told once the lixes are back.
    CHostSettings::Repair m_settingsRepair;
    CString m_settingsKept;  // the name a damaged settings file was kept as
    // What this start, or one killed before it told it, did about pack installations cut short:
    // told with the repairs, each kept on the disk until it has been.
    std::vector<PackRecovery> m_packReports;
    // A failing save of the widgets is told once a run, not at each of their retries.
    BOOL m_saveFailureTold;
    // The adding of the notification-area icon, which its removal waits for.
    CAsyncWork<BOOL> m_trayIconAdder;
    // The last pack installation; while it is busy, no library is loaded and no lix made.
    std::unique_ptr<CPackInstaller> m_pack;
};
