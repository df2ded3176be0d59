#pragma once
// CLixShell: the shell browser. A borderless, skinned, modal popup that shows one shell folder
// as a scrolling column of rows and lets the user walk the shell namespace. It serves as a
// folder popup (choosing a file runs it and closes the popup) and as a chooser (the chosen item
// comes back as item text).
//
// A widget makes one on its stack, sets the options, runs DoModal from one of its command
// handlers, reads GetResult and lets it go:
//
//     CLixShell browser(0, 0, itemText, TRUE, skinFile, tradFile, language, this);
//     browser.SetBrowseInPlace(TRUE);
//     browser.SetCloseOnDeactivate(TRUE);
//     browser.SetThumbnails(TRUE, FALSE);
//     browser.SetChooser(TRUE);             // a chooser only
//     browser.EnableOkCancel();             // a chooser only
//     browser.DoModal();
//     CString chosen = browser.GetResult(); // "" when nothing was chosen
//
// Every way of closing ends in OnCancel, so DoModal's answer means nothing: look at the result.
// A browser object runs one DoModal only.
#include <memory>
#include "CDialog.h"
#include "CPtrArray.h"
#include "CString.h"
#include "EasyPidl.h"
#include "PPToolTip.h"
#include "ShellBrowserSkin.h"
#include "ShellOpeningFetch.h"
#include "ShellItemText.h"
#include "ShellLoader.h"
#include "LixMessages.h"

class CLayerSurface;
class CLayerStatic;
class CLayerScrollV;
class CLayerLink;
class CLayerImage;
class CShellRow;

class CLixShell : public CDialog, private CShellRowSink
{
    DECLARE_DYNAMIC(CLixShell)
public:
    // start: the item to open, item text when startIsText is TRUE, else a path; a file, a
    // virtual item or an archive opens the folder that holds it, "" is the shell's parse of
    // the empty name, and an item that no longer exists opens the desktop.
    // skinFile: full path of the skin file whose section "OrlimbSkin" dresses the browser.
    // tradFile: full path of the translation file ("EN", "FR"); language 1 is French.
    // (x, y): where the window opens with SetKeepPosition, else it opens at the cursor.
    CLixShell(int x, int y, CString start, BOOL startIsText, CString skinFile, CString tradFile,
              int language, CWnd* parent = nullptr);
    ~CLixShell() override;

    // Options, set between construction and DoModal.
    // TRUE: opening a folder reloads this window; FALSE: each folder opens a nested browser.
    void SetBrowseInPlace(BOOL inPlace) { m_browseInPlace = inPlace; }
    // TRUE: the browser returns the chosen item instead of running it.
    void SetChooser(BOOL chooser) { m_chooser = chooser; }
    // TRUE: the window opens at (x, y); FALSE: at the cursor. Either way inside the monitor.
    void SetKeepPosition(BOOL keep) { m_keepPosition = keep; }
    // TRUE: losing the activation closes the browser as Cancel does, unless a context menu or a
    // nested browser is up.
    void SetCloseOnDeactivate(BOOL close) { m_closeOnDeactivate = close; }
    // TRUE: only folders are listed (archives shown as folders are left out too).
    void SetFoldersOnly(BOOL foldersOnly) { m_foldersOnly = foldersOnly; }
    // Once the rows are made, the icons of files and of folders give way to 96 x 96 thumbnails
    // where the shell has one.
    void SetThumbnails(BOOL files, BOOL folders);
    // Nesting depth: 0 for a browser a widget opens.
    void SetDepth(int depth) { m_depth = depth; }
    // The lines of the row texts and whether rows have tooltips. The skin's ShowType, ShowDate,
    // ShowInfo and ShowToolTip keys replace these when the window opens: the skin decides.
    void SetShowType(BOOL show) { m_showType = show; }
    void SetShowDate(BOOL show) { m_showDate = show; }
    void SetShowInfo(BOOL show) { m_showInfo = show; }
    void SetShowToolTip(BOOL show) { m_showToolTip = show; }
    // The parent header stays blank at the start folder: the user cannot browse above it.
    void SetStopAtStartFolder() { m_stopAtStartFolder = TRUE; }
    // The name the headers give the start folder, in place of the shell's: for a folder of the
    // widget's own, whose file name is no text for its user. Empty: the shell's name.
    void SetStartFolderName(const CString& name) { m_startFolderName = name; }
    // Adds the OK and Cancel buttons.
    void EnableOkCancel() { m_okCancel = TRUE; }
    // Kept for a nested browser; the loading decides from the number of children anyway.
    void SetLoadAllAtOnce() { m_loader.SetLoadAllAtOnce(); }

    // The chosen item's text; "" when the browser closed without a choice.
    CString GetResult() const { return m_result; }

    // The description of an item: its name, then, as the Show options ask, its type, date and
    // size (a drive root: its total and free space). HTML (tooltips) carries every line.
    CString BuildItemToolTip(const CEasyPidl* item, BOOL html) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // What running an item does (CEasyPidl::Execute unless replaced; NULL restores it). Tests
    // record the item instead of starting a program.
    typedef BOOL (*ItemRunner)(const CEasyPidl& item);
    static void SetItemRunner(ItemRunner runner);
    // Called with every listed child the browser frees (tests count them).
    void SetFreeHook(void (*hook)(const CShellChild*)) { m_loader.SetFreeHook(hook); }
    // Milliseconds of work per loading step; tests take 0 to go one child a step.
    void SetLoadingStepBudget(DWORD milliseconds) { m_loader.SetStepBudget(milliseconds); }

    // The running window, for tests and diagnostics. A row's item and window are made when
    // asked for, if the row was not shown yet (its look waits for it to be shown).
    int GetRowCount() const override { return m_rowCount; }
    const CEasyPidl& GetRowItem(int row) const;
    HWND GetRowWindow(int row) const;
    // Whether the row was shown: its description, text, icon, tooltip and window are made.
    BOOL IsRowDressed(int row) const;
    HWND GetParentHeaderWindow() const;
    HWND GetFolderHeaderWindow() const;
    const CEasyPidl& GetCurrentFolder() const { return m_currentFolder; }
    const CEasyPidl& GetParentItem() const { return m_parentItem; }
    CShellLoader::State GetLoadingState() const { return m_loader.GetState(); }
    BOOL IsBusy() const { return m_busy; }
    int GetDepth() const { return m_depth; }
    // The browser this one has opened and waits for; NULL when none.
    CLixShell* GetNestedBrowser() const { return m_nested; }
    CLayerSurface* GetSurface() const { return m_surface; }
    CPPToolTip& GetToolTip() { return m_toolTip; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnDestroy();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    DECLARE_MESSAGE_MAP()

private:
    // A frame of the show or hide every 10 ms, the pace of one played at once.
    static const UINT kAnimationStepPeriod = 10;
    // The first loading step after a move to another folder.
    static const UINT kFolderLoadDelay = 5;

    // Window and layers.
    void LoadTexts();
    void LoadSkin();
    void PlaceWindow();
    void CreateSurface();
    void CreateToolTip();
    void CreateLayers();
    // The steps from the first on, each posted as a message of its own.
    void BeginOpeningSteps();
    void PostOpeningStep();
    void StepOpening();
    void FetchForOpening();
    // The fetch's message: its ticket takes what was fetched.
    void OnOpeningFetch(WPARAM ticket);
    void MakeRowBackdrop();
    void StartShow();
    // The last step of a move to another folder: the window drawn whole, the rows' loading begun.
    void EndFolderChange();
    void ApplyBackgroundSkin();
    // Each header takes its icon from the fetch.
    void UpdateParentHeader();
    void UpdateFolderHeader();
    void ApplyScrollSkin();
    CShellItemText ItemText() const;
    // With show tooltips, the item's description (its name when that is empty) as the layer's.
    void AddLayerToolTip(CWnd* layer, const CEasyPidl& item, const CString& html);
    void RemoveLayerToolTip(CWnd* layer);
    BOOL IsNamedStartFolder(const CEasyPidl& item) const;
    void ShowHeaderItem(CLayerLink& header, const CEasyPidl& item, const CString& text, const CString& html,
                        const ShellTextLook& look);
    BOOL IsRowInView(int row) const;

    // Rows and loading (the loader's sink).
    void AddRow(const CShellChild& child) override;
    BOOL IsRowFolder(int row) const override;
    void AskThumbnail(int row) override;
    void OnEnumerated() override;
    CShellRow& Row(int row) const;
    // A row's look, text, tooltip and window, made the first time it is shown.
    void DressRow(int row);
    // Dresses the rows that a drawing would show now.
    void DressRowsInView();
    void MakeThumbnail(int row);
    // Lets every row go: those with a window here, the others (most of a large folder: ten
    // thousand take some 200 ms to free) on a worker, once off the surface.
    void ReleaseRows();
    // The listing starts; the first loading step comes with the show, or at the end of a move
    // to another folder.
    void PrepareLoading();
    void RunLoadingStep();

    // Navigation and the messages of the layers.
    BOOL OnShellMessage(UINT message);
    void OpenParent();
    void OpenRow(int row);
    void Activate(const CEasyPidl& item);
    void NavigateTo(const CEasyPidl& folder);
    void NavigateInPlace(const CEasyPidl& folder);
    void OpenNested(const CEasyPidl& folder);
    void ShowContextMenu(const CEasyPidl& item);
    void TakeFocused(BOOL choose);
    void OpenCurrentFolder();
    void Choose(const CEasyPidl& item);
    void RunAndClose(const CEasyPidl& item);
    void ClickParentHeader();
    // The end of a close, once the hide has played: the window goes transparent, DoModal ends.
    void EndClosing();

    // Keys.
    BOOL OnKeyDown(UINT key);
    int FocusedRow() const;
    BOOL IsParentHeaderFocused() const;
    void FocusRow(int row);
    void FocusParentHeader();
    void FocusNext();
    void FocusPrevious();
    void FocusPageUp();
    void FocusPageDown();
    int PageRows() const;

    CEasyPidl m_currentFolder;
    CEasyPidl m_parentItem;
    CString m_skinFile;
    CString m_tradFile;
    CLayerSurface* m_surface = nullptr;
    CLayerStatic* m_background = nullptr;
    CLayerScrollV* m_scrollBar = nullptr;
    CLayerLink* m_okButton = nullptr;
    CLayerLink* m_cancelButton = nullptr;
    CLayerLink* m_folderHeader = nullptr;
    CLayerLink* m_parentHeader = nullptr;
    CPtrArray m_rows;  // CShellRow*, in order of creation
    CShellLoader m_loader;  // the children not yet turned into rows
    int m_x;
    int m_y;
    int m_depth = 0;
    CPPToolTip m_toolTip;
    int m_rowCount = 0;
    BOOL m_busy = FALSE;
    BOOL m_browseInPlace = FALSE;
    BOOL m_chooser = FALSE;
    BOOL m_keepPosition = FALSE;
    BOOL m_foldersOnly = FALSE;
    BOOL m_thumbnailFiles = FALSE;
    BOOL m_thumbnailFolders = FALSE;
    BOOL m_closeOnDeactivate = FALSE;
    int m_language;
    CString m_loadingText;
    CString m_okText, m_cancelText;
    BOOL m_shiftDown = FALSE;
    BOOL m_showType = TRUE;
    BOOL m_showDate = TRUE;
    BOOL m_showInfo = TRUE;
    BOOL m_showToolTip = TRUE;
    BOOL m_stopAtStartFolder = FALSE;
    CString m_startParentText;
    CString m_startFolderText;
    CString m_startFolderName;
    CString m_result;
    BOOL m_okCancel = FALSE;
    BOOL m_parentHasTarget = FALSE;  // the parent header leads up
    CLixShell* m_nested = nullptr;
    BOOL m_closing = FALSE;  // the hide plays: nothing more is done
    int m_openingStep = 0;
    UINT m_openingRun = 0;  // which run of the steps the posted steps belong to
    BOOL m_shown = FALSE;  // the show has begun
    BOOL m_changingFolder = FALSE;  // the steps of a move to another folder run: nothing is drawn
    CShellOpeningFetch m_openingFetch;
    BOOL m_awaitingFetch = FALSE;  // an opening step waits for the headers' fetch
    CShellBrowserSkin m_skin;
    // Holds the rows' background picture decoded: rows keep no bitmap of their own, and each
    // would decode the file again.
    std::unique_ptr<CLayerImage> m_rowBackdrop;
};
