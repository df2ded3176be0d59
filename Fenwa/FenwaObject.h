#pragma once
// The desktop icon: one shell item (or a dropped text) shown as an icon with a label. A click
// opens the item, a right click shows its shell menu inside the widget's menu, and a watch shows
// the skin's missing-target picture while the item is gone. The item of the file, of a drop or of
// the chooser is resolved on a worker, with its icon and tooltip: the icon shows its file's item
// line (its name, its icon file) until then, and a drop or a choice takes effect when it comes.
#include "FenwaSkin.h"
#include "ItemResolver.h"
#include "LixObject.h"
#include "TargetWatch.h"
#include "LixMessages.h"

class CEasyPidl;
class CLayerLink;

const UINT IDM_ICON_CHANGEICON = 6001;
const UINT IDM_ICON_OPEN = 6002;
const UINT IDM_ICON_ACTION = 6003;
const UINT IDM_ICON_ORLIMB = 6004;
const UINT IDM_ICON_CHANGESHORTCUT = 6005;

class CFenwaObject : public CLixObject
{
public:
    explicit CFenwaObject(CWnd* parent);

    enum ContentState { kTarget, kText, kEmpty };

    BOOL OnInitDialog() override;
    void SetTitle(const CString& text, BOOL notify) override;
    void OnLoadToolTipTexts() override;
    void OnCreateLayers() override;
    void OnLoadSkin() override;
    void OnApplySkin() override;
    void OnSkinSize(int* width, int* height) override;
    void OnBuildMenu() override;
    void OnUpdateMenu() override;
    BOOL CanShowMenu() override { return m_target == nullptr; }
    void LoadLixLines(CStdioFile* file) override;
    void SaveLixLines(CStdioFile* file) override;
    void OnDrop() override;
    void OnInitLix() override;

    void ApplyLook();
    ContentState GetState() const;
    const CEasyPidl* GetTarget() const { return m_target; }
    CString GetName() const { return m_name; }
    CString GetText() const { return m_text; }
    CString GetIconFileName() const { return m_iconFile; }
    BOOL IsOrlimb() const { return m_orlimb; }
    BOOL IsTargetMissing() const { return m_targetMissing; }
    CLayerLink* GetIconLayer() const { return m_icon; }
    CLayerLink* GetLabelLayer() const { return m_label; }
    // The label text shortened with "..." until it fits the label's text area.
    CString FitLabel(const CString& text);
    // The shell runs the target; a test records the runs instead.
    void SetRunner(BOOL (*run)(const CEasyPidl& item)) { m_run = run; }
    // TRUE when a click on the icon opens the folder popup rather than running the target.
    BOOL OpensInBrowser() const;
    // One tick of the watch: a look at the target on a worker, whose answer comes back as
    // WMU_TARGETS_CHECKED.
    void WatchTarget();
    BOOL IsWatching() const { return m_watch.IsChecking(); }
    // TRUE while an item of the file, a drop or the chooser is being resolved.
    BOOL IsResolving() const { return m_resolver.IsBusy(); }

protected:
    afx_msg void OnChangeIcon();
    afx_msg void OnOpen();
    afx_msg void OnActionMenu();
    afx_msg void OnToggleOrlimb();
    afx_msg void OnChangeShortcut();
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnTargetsChecked(WPARAM, LPARAM);
    afx_msg LRESULT OnItemsResolved(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // Where an item asked of the resolver comes from: the file's line, a drop (whose text is
    // taken when the item names nothing), the chooser.
    enum Origin { kFromFile, kFromDrop, kFromChooser };

    // Has the resolver resolve the item; only the latest ask is taken.
    void AskTarget(const CString& itemText, Origin origin, const CString& droppedText = CString());
    void TakeResolved(const CItemResolver::Resolved& resolved);
    // The widget holds the dropped or typed text, without a target.
    void TakeText(const CString& text);
    // Replaces the target by a copy of the item (NULL: none) with its tooltip; the tab lets go of
    // the old one first.
    void ReplaceTarget(const CEasyPidl* item, const CString& tip);
    void TakeShellName();
    CString RunChooser(const CString& start, BOOL startIsText);
    void ApplyCommonLook(ContentState state);
    void ShowTargetIcon();
    void SetIconPicture(const CString& path);
    void ApplyTab();
    void ShowPresence(BOOL present);
    CString ToolTipText(ContentState state, BOOL html);

    CLayerLink* m_icon = nullptr;
    CLayerLink* m_label = nullptr;
    CEasyPidl* m_target = nullptr;
    // The tooltip of the target, made with it on the worker.
    CString m_targetTip;
    // The file's item line while its item is resolved, and after when it names nothing: a save
    // writes it back as read.
    CString m_targetLine;
    CItemResolver m_resolver;
    Origin m_askOrigin = kFromFile;
    CString m_askDroppedText;
    CString m_name;
    CString m_iconFile;
    CString m_text;
    BOOL m_orlimb = FALSE;
    BOOL m_targetMissing = FALSE;
    CTargetWatch m_watch;
    LONG_PTR m_targetKey = 0;
    FenwaSkin m_skin;
    BOOL (*m_run)(const CEasyPidl& item) = nullptr;
};
