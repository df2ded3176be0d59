#pragma once
// CLixObject: the base class of every widget. A widget is a modeless dialog window that never
// paints itself: its layered surface composes everything it shows. The class holds the widget's
// identity, state, chrome, menus, tooltip and drop target, and offers the hooks each widget kind
// overrides to add its own layers, skin keys, menu items and instance-file lines.
#include "Afx.h"
#include "LixDropTarget.h"
#include "LixExports.h"
#include "LixResource.h"
#include "LixInstanceFile.h"
#include "LixSkinSource.h"
#include "LixSkinValues.h"
#include "PPToolTip.h"
#include "LixMessages.h"

class CLayerButton;
class CLayerSurface;
class CLayerStatic;
class CStdioFile;

// Commands of the framework's context menu and chrome buttons.
const UINT IDM_LIX_LOCKED = 5000;
const UINT IDM_LIX_TOPMOST = 5001;
const UINT IDM_LIX_ALARM = 5002;
const UINT IDM_LIX_DELETE = 5003;
const UINT IDM_LIX_ABOUT = 5004;
const UINT IDM_LIX_HIDE = 5005;
const UINT IDM_LIX_TAB = 5006;
const UINT IDM_LIX_TITLE = 5007;
const UINT IDM_LIX_SKIN_FIRST = 5100;
const UINT IDM_LIX_SKIN_LAST = 5199;

class CLixObject : public CDialog, protected CLixSkinSource, protected CLixInstanceLines
{
    DECLARE_DYNAMIC(CLixObject)
public:
    explicit CLixObject(CWnd* parent);
    ~CLixObject() override;

    // --- Overrides of the dialog ---
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnInitDialog() override;

    // --- Identity ---
    virtual void SetAppPath(const CString& path) { m_appPath = path; }
    virtual CString GetAppPath() { return m_appPath; }
    virtual void SetCreatedByHost(int created) { m_createdByHost = created; }
    virtual int IsCreatedByHost() { return m_createdByHost; }
    virtual void SetDllName(const CString& name) { m_dllName = name; }
    virtual CString GetDllName() { return m_dllName; }
    virtual void SetLabel(const CString& label) { m_label = label; }
    virtual CString GetLabel() { return m_label; }
    virtual void SetId(const CString& id) { m_id = id; }
    virtual CString GetId() { return m_id; }
    virtual void SetIdCounter(int counter) { m_idCounter = counter; }
    virtual void SetTitle(const CString& text, BOOL notify);
    virtual CString GetTitle() { return m_title; }
    virtual CString GetIconFile() { return m_skin.iconFile; }
    // The skin as last read (the about box's look among it).
    const LixSkinValues& GetSkinValues() const { return m_skin; }
    virtual void SetLanguage(int language) { m_language = (language == 1) ? 1 : 0; }
    virtual int GetLanguage() { return m_language; }
    virtual void SetHostWnd(HWND host) { m_hostWnd = host; }
    virtual HWND GetHostWnd() { return m_hostWnd; }
    virtual void SetLixResizing(int resizing) { m_lixResizing = resizing; }
    virtual int IsLixResizing() { return m_lixResizing; }
    virtual int IsInitializing() { return m_initializing; }
    virtual CLayerSurface* GetSurface() { return m_surface; }

    // --- Paths and settings lookups ---
    virtual CString GetSkinFolder();
    virtual CString GetDataFolder();
    virtual CString GetTempFolder();
    virtual CString GetSkinFile();
    virtual CString GetTradFile();
    virtual int GetSkinBool(const CString& key, int fallback) { return GetSkinInt(key, fallback); }
    virtual int GetSkinInt(const CString& key, int fallback);
    virtual CString GetSkinString(const CString& key, const CString& fallback);
    virtual int GetDataBool(const CString& key, int fallback) { return GetDataInt(key, fallback); }
    virtual int GetDataInt(const CString& key, int fallback);
    virtual CString GetDataString(const CString& key, const CString& fallback);
    virtual CString GetTradText(int language, const CString& key, const CString& fallback);

    // --- Instance file ---
    virtual void SaveLix() { SaveLixFile(); }
    virtual void TrashLix();
    virtual void DeleteLix();

    // --- Visibility and layout ---
    virtual void ShowLix();
    virtual void HideLix();
    virtual int IsLixVisible() { return !m_hidden; }
    virtual void UpdateLayout();

    // --- Folder and file name constants ---
    virtual CString GetLixFolderName();
    virtual CString GetPlugLixFolderName();
    virtual CString GetTempFolderName();
    virtual CString GetTrashFolderName();
    virtual CString GetDataFolderName();
    virtual CString GetSkinFolderName();
    virtual CString GetTradFolderName();
    virtual CString GetIniFileName();

    // --- Options and states ---
    virtual void SetAutoHide(int autoHide) { m_autoHide = autoHide; }
    virtual void SetInactiveLook(BOOL inactive);
    virtual int IsAutoHide() { return m_autoHide; }
    virtual int IsInactiveLook() { return m_inactiveLook; }
    virtual int IsModified() { return m_modified; }
    virtual void SetModified(int modified) { m_modified = modified; }
    virtual int IsResizable() { return m_resizable; }
    virtual void SetResizable(int resizable) { m_resizable = resizable; }
    virtual int IsSizeToContent() { return m_sizeToContent; }
    virtual void SetSizeToContent(int sizeToContent) { m_sizeToContent = sizeToContent; }
    virtual int IsQuantizeAutoHeight() { return m_quantizeAutoHeight; }
    virtual void SetQuantizeAutoHeight(BOOL on);
    virtual int IsQuantize() { return m_quantize; }
    virtual void SetQuantize(BOOL on);
    virtual int IsQuantizeReverse() { return m_quantizeReverse; }
    virtual void SetQuantizeReverse(BOOL on);
    virtual int GetQuantizeHMargin() { return m_skin.quantizeHMargin; }
    virtual int GetQuantizeVMargin() { return m_skin.quantizeVMargin; }
    virtual int GetQuantizeHSize() { return m_skin.quantizeHSize; }
    virtual int GetQuantizeVSize() { return m_skin.quantizeVSize; }
    virtual int IsAlarmSupported() { return m_alarmSupported; }
    virtual void SetAlarmSupported(int supported) { m_alarmSupported = supported; }
    virtual int HasSkinMenu() { return m_skinMenu; }
    virtual void SetSkinMenu(int skinMenu) { m_skinMenu = skinMenu; }
    virtual int IsLocked() { return m_locked; }
    virtual void SetLocked(BOOL on);
    virtual int IsTopMost() { return m_topMost; }
    virtual void SetTopMost(BOOL on);
    virtual int IsTabMode() { return m_tabMode; }
    virtual void SetTabMode(BOOL on);
    virtual int IsTabRolled() { return m_tabRolled; }
    virtual void RollTab(BOOL roll);
    virtual int GetTabSide() { return m_tabSide; }
    virtual int IsHidden() { return m_hidden; }
    virtual void SetHidden(int hidden) { m_hidden = hidden; }
    virtual int IsAlarmOn() { return m_alarmOn; }
    virtual void SetAlarm(BOOL on, const CString& time);
    virtual CString GetAlarm() { return m_alarmOn ? m_alarmTime : CString(); }
    virtual int IsMouseTracked() { return m_mouseTracked; }
    virtual void SetMouseTracked(int tracked) { m_mouseTracked = tracked; }
    virtual CMenu* GetPopupMenu(BOOL update);
    virtual int IsAnimating() { return m_animating; }
    virtual void AnimateLixUpDown();
    virtual void AnimateLixAround();
    virtual void RequestNewLix(int libraryNumber);
    virtual void AcceptDropFiles() { m_dropTarget.AcceptFiles(); }
    virtual void AcceptDropText() { m_dropTarget.AcceptText(); }
    virtual void AcceptDropFolders() { m_dropTarget.AcceptFolders(); }
    virtual void AcceptDropItems() { m_dropTarget.AcceptItems(); }
    virtual CString GetDroppedText() { return m_dropTarget.GetDroppedText(); }
    virtual CString GetDroppedItem() { return m_dropTarget.GetDroppedItem(); }
    virtual CPPToolTip* GetToolTip() { return &m_toolTip; }
    virtual int GetWidth() { return m_width; }
    virtual int GetInitialWidth() { return m_skin.initialWidth; }
    virtual int GetHeight() { return m_height; }
    virtual int GetInitialHeight() { return m_skin.initialHeight; }

    // A box about the widget that must hold up neither the host's start-up nor its exit: it shows
    // once the host has gone back to its message loop, owned by the widget and above every
    // window, and closes with the widget.
    void ShowBoxLater(const CString& text);

    // --- Hooks of the widget kinds (empty here) ---
    virtual void OnInitBegin() {}
    virtual void OnLoadMenuTexts() {}
    virtual void OnCreateToolTips() {}
    virtual void OnLoadToolTipTexts() {}
    virtual void OnCreateLayers() {}
    virtual void OnLoadSkin() {}
    virtual void OnApplySkin() {}
    virtual void OnBuildMenu() {}
    virtual void OnAppendMenu() {}
    virtual void OnUpdateMenu() {}
    virtual BOOL CanShowMenu() { return TRUE; }
    virtual void LoadLixLines(CStdioFile* file) {}
    virtual void SaveLixLines(CStdioFile* file) {}
    virtual void OnSkinSize(int* width, int* height) {}
    virtual void OnLayout(int* width, int* height) {}
    virtual void AlarmChange() {}
    virtual void RelayLixMessage(MSG* message);
    virtual void OnDrop() {}
    virtual void OnAlarm() {}
    virtual void OnInitLix() {}
    virtual int GetCurrentWidth() { return GetWidth(); }
    virtual int GetCurrentHeight() { return GetHeight(); }
    virtual int GetDefaultWidth() { return GetInitialWidth(); }
    virtual int GetDefaultHeight() { return GetInitialHeight(); }

    // The exports reach the widget through its handle.
    LIXHANDLE GetHandle() { return reinterpret_cast<LIXHANDLE>(this); }
    static CLixObject* FromHandle(LIXHANDLE lix) { return reinterpret_cast<CLixObject*>(lix); }

    // Runs a dialog of the widget (made with the widget as its parent) modally, beside the widget;
    // the host's exit closes it as its Cancel would. IDCANCEL when the widget went meanwhile.
    INT_PTR RunOwnDialog(CDialog& dialog);

    // The local time as widgets read it: the alarm, and the kinds that show the time or date.
    // Tests replace its source.
    typedef void (*LocalTimeFn)(SYSTEMTIME* now);
    static void SetLocalTimeSource(LocalTimeFn source);
    static void ReadLocalTime(SYSTEMTIME* now) { s_localTime(now); }

protected:
    // The one call through which a widget kind changes what its own instance lines hold: it sets
    // the field and, when the value differs, marks the widget modified, so that the next save tick
    // writes the file. TRUE when the value changed (something to redraw).
    template <class Field, class Value>
    BOOL ChangeSavedState(Field& field, const Value& value)
    {
        if (field == value) return FALSE;
        field = value;
        m_modified = TRUE;
        return TRUE;
    }

    // Instance file (the file format itself is CLixInstanceFile's).
    BOOL SaveLixFile();
    BOOL LoadLixFile(BOOL headerOnly);
    CString MakeNewId();

    // Menu and commands.
    void LoadMenuTexts();
    void LoadToolTipTexts();
    void CreateMenus();
    void AppendMenuItems();
    void UpdateMenu();
    void ShowContextMenu();
    static void KeepMenusOnTop(HWND current);
    afx_msg void OnLockedCommand();
    afx_msg void OnTopMostCommand();
    afx_msg void OnAlarmCommand();
    afx_msg void OnDeleteCommand();
    afx_msg void OnAboutCommand();
    afx_msg void OnHideCommand();
    afx_msg void OnTabCommand();
    afx_msg void OnTitleCommand();
    afx_msg void OnSkinCommand(UINT id);

    // Life cycle.
    void CreateToolTips();
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);

    // Skin and layout.
    void LoadSkin();
    void CreateLayers();
    void ApplySkin();
    BOOL QuantizeLayout();
    void SettleSize();
    void PlaceChrome();
    void ApplyNewSize();

    // Moving, resizing and states.
    void ResizeToCursor(POINT* point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);

    void OnOK() override {}
    void OnCancel() override {}

    DECLARE_MESSAGE_MAP()

    LixSkinValues m_skin;
    CString m_skinLoadedFile;  // the skin file m_skin holds, read in the profile batch below
    int m_skinLoadedBatch = 0;

private:
    // Answers of the skin loader and of the instance file through the widget's own lookups.
    int ReadSkinInt(const CString& key, int fallback) override { return GetSkinInt(key, fallback); }
    int ReadSkinBool(const CString& key, int fallback) override { return GetSkinBool(key, fallback); }
    CString ReadSkinText(const CString& key, const CString& fallback) override { return GetSkinString(key, fallback); }
    CString ReadTradText(const CString& key, const CString& fallback) override;
    void WriteOwnLines(CStdioFile* file) override { SaveLixLines(file); }
    void ReadOwnLines(CStdioFile* file) override { LoadLixLines(file); }
    BOOL SkinExists(const CString& skin) override;

    // Shows the widget; its show animation plays at once, or in steps from a timer, so that a
    // host restoring many widgets goes on to the next one while this one grows.
    void Show(BOOL inSteps);
    CLixInstanceFile InstanceFile();
    LixInstanceState CurrentState();
    LixInstanceState StateForFile();
    void TakeStateFromFile(const LixInstanceState& state);
    CString LibraryFolder();
    CString TradText(const char* key, const char* fallback);
    void SetButtonState(CLayerButton* button, LixChromeButton which, BOOL on);
    void ShowChrome(BOOL show);
    void ApplyChromeButton(LixChromeButton which, BOOL on);
    void ApplyBackground(CLayerStatic* layer, const LixBackgroundSkin& skin);
    void KeepSizeInScreenRange();
    void ApplyContainerRect();
    void CheckAlarm();
    CString LocalTimeStamp();
    void MoveWindowTo(int x, int y);
    void RememberAnimationOrigin();
    void ShakeStep();
    BOOL IsActiveWindow();
    BOOL IsTopLevelParentActive();
    RECT GripRect();
    void BeginDrag(POINT press);
    void DragTo(POINT cursor);
    void EndDrag();
    void BeginGripDrag(CPoint point);
    void EndGripDrag();
    void FollowHeldPointer(UINT flags, CPoint point);
    void FinishHeldPointer(POINT cursor);
    void OnCaptureLost();
    void ShowWaitingBox();
    void KeepAtTheBottom();
    void MarkStateChange(BOOL changed);

    CString m_appPath;
    int m_createdByHost = 0;
    CString m_dllName;
    CString m_label;
    CString m_id;
    CString m_skinName = "Default";
    int m_language = 0;
    int m_idCounter = 0;
    HWND m_hostWnd = nullptr;
    int m_lixResizing = FALSE;
    int m_initializing = TRUE;
    CMenu* m_popupMenu = nullptr;
    CMenu* m_skinSubMenu = nullptr;
    CPPToolTip m_toolTip;
    CLixDropTarget m_dropTarget;
    CLayerSurface* m_surface = nullptr;
    CLayerStatic* m_bkgInactive = nullptr;
    CLayerStatic* m_bkgActive = nullptr;
    CLayerButton* m_buttons[kButtonCount] = {};
    CLayerStatic* m_resizeGrip = nullptr;
    int m_modified = FALSE;
    // The instance file is not this widget's to write: it could not be read (the widget runs on
    // defaults and must not save them over it), or it went to the trash.
    BOOL m_fileUnread = FALSE;
    BOOL m_decodedCopyKept = FALSE;  // the start's header read left its decoded instance file
    BOOL m_trashed = FALSE;
    BOOL m_saveFailing = FALSE;  // the last save failed; the host was told
    int m_resizable = TRUE;
    int m_sizeToContent = FALSE;
    int m_quantizeAutoHeight = FALSE;
    int m_quantize = FALSE;
    int m_quantizeReverse = FALSE;
    int m_alarmSupported = TRUE;
    int m_skinMenu = TRUE;
    int m_autoHide = FALSE;
    int m_inactiveLook = FALSE;
    int m_tabMode = FALSE;
    int m_tabRolled = FALSE;
    int m_tabSide = 0;
    int m_mouseTracked = FALSE;
    int m_locked = FALSE;
    int m_topMost = TRUE;
    int m_sinking = FALSE;  // KeepAtTheBottom is moving the window
    int m_hidden = FALSE;
    int m_animOriginX = 0, m_animOriginY = 0;
    int m_animCentreX = 0, m_animCentreY = 0;
    int m_animAngle = 0;
    int m_savedTopMost = FALSE;
    int m_shownForAnimation = FALSE;
    int m_tabBeforeHide = FALSE;
    int m_animating = FALSE;
    int m_alarmOn = FALSE;
    CString m_alarmTime = "00000000000000";
    CString m_lastAlarmTick;  // local time of the previous alarm tick, "%Y%m%d%H%M%S"
    CString m_title;
    int m_width = 100, m_height = 100;
    int m_x = 0, m_y = 0;
    int m_resizeAnchorX = 0, m_resizeAnchorY = 0;
    BOOL m_gripDragging = FALSE;
    BOOL m_dragging = FALSE;  // the body is held: the widget follows the pointer
    BOOL m_dragMoved = FALSE;
    POINT m_dragPress = {};   // the press, on the screen
    POINT m_dragStart = {};   // the window's top-left corner when the drag began
    CString m_waitingBox;     // the text of the box ShowBoxLater holds
    // Menu texts: skin, set alarm, locked, top-most, delete, hide, about, tab, set title.
    CString m_menuSkin, m_menuAlarm, m_menuLock, m_menuTopMost, m_menuDelete, m_menuHide, m_menuAbout,
        m_menuTab, m_menuTitle;
    CString m_deleteQuestion;

    static LocalTimeFn s_localTime;
};
