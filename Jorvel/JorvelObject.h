#pragma once
// The sticky note: a resizable widget whose container is one skinned multi-line text field of
// up to 1024 characters, with Copy, Paste and Clear in its menu, and one link that holds a
// dropped shell item (opened by a click, its shell menu on a right click) or a dropped text
// (opened as a target). The text and the link are kept in the instance file. A link's item, of
// the file or of a drop, is resolved on a worker with its icon and tooltip: the link takes it
// when it comes.
#include "ItemResolver.h"
#include "JorvelSkin.h"
#include "LixObject.h"

class CEasyPidl;
class CLayerEdit;
class CLayerLink;

const UINT IDM_NOTE_CLEAR = 6001;
const UINT IDM_NOTE_COPY = 6002;
const UINT IDM_NOTE_PASTE = 6003;
const UINT IDM_NOTE_OPENLINK = 6004;
const UINT IDM_NOTE_LINKMENU = 6005;
const UINT IDM_NOTE_REMOVELINK = 6006;
// Posted by the text field at every kept change of the text.
const UINT IDM_NOTE_CHANGED = 6007;

class CJorvelObject : public CLixObject
{
public:
    explicit CJorvelObject(CWnd* parent);

    // Link kinds of SetLink.
    enum { kTextLink = 0, kItemLink = 1 };

    BOOL OnInitDialog() override;
    void OnCreateLayers() override;
    void OnLoadSkin() override;
    void OnApplySkin() override;
    void OnLayout(int* width, int* height) override;
    void OnLoadToolTipTexts() override;
    void OnBuildMenu() override;
    void LoadLixLines(CStdioFile* file) override;
    void SaveLixLines(CStdioFile* file) override;
    void OnDrop() override;
    void SetLocked(BOOL on) override;
    void SetLixResizing(int resizing) override;
    void SetTabMode(BOOL on) override;
    void RollTab(BOOL roll) override;

    // Sets the link to a text, or empties it for an empty text of either kind, at once; a shell
    // item (its base64 item text) is resolved first and set when it comes (IsResolving).
    void SetLink(CString text, int kind);
    // TRUE while a link's item is being resolved.
    BOOL IsResolving() const { return m_resolver.IsBusy(); }

    CLayerEdit* GetEdit() const { return m_edit; }
    CLayerLink* GetLink() const { return m_link; }
    CEasyPidl* GetLinkItem() const;
    CString GetLinkText() const;
    const JorvelSkin& GetNoteSkin() const { return m_noteSkin; }

    // The note text as the instance file's lines hold it: the lines after the two link lines,
    // joined again, with the line breaks its writing added at the ends taken away.
    static CString JoinTextLines(const CString& joined);

protected:
    afx_msg void OnClear();
    afx_msg void OnCopy();
    afx_msg void OnPaste();
    afx_msg void OnOpenLink();
    afx_msg void OnLinkMenu();
    afx_msg void OnRemoveLink();
    afx_msg void OnTextChanged();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnItemsResolved(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // Has the resolver resolve the item of the file's line or of a drop (whose text becomes the
    // link when the item names nothing); only the latest ask is taken.
    void AskLinkItem(const CString& itemText, BOOL dropped, const CString& droppedText);
    void TakeResolved(const CItemResolver::Resolved& resolved);
    // The link to a copy of the resolved item, with its icon and tooltip.
    void SetItemLink(const CItemResolver::Resolved& resolved);
    // The link to the text, or emptied; an item still coming is not taken.
    void SetTextLink(CString text);
    // What every change of the link ends with: the look and the tooltip.
    void FinishLink();
    // How much of a stored text the note takes: the limit's worth, or all of a shorter text.
    static int TakenLength(const CString& text, int limit);
    void FreeLink();
    void StyleLinkLabel(const CString& text);
    void FinishLinkLabel();
    void UpdateLinkTip(const CString& text);
    CString LinkTipText() const;
    void EnableEdit(BOOL enable);
    void FocusEdit();

    CLayerEdit* m_edit = nullptr;
    CLayerLink* m_link = nullptr;
    CString m_loadedText;
    CString m_heldBack;  // what a stored text holds past what the note takes
    JorvelSkin m_noteSkin;
    BOOL m_tipAdded = FALSE;
    // The tooltip of the link's item, made with it on the worker.
    CString m_linkItemTip;
    // The file's item line while its item is resolved, and after when it names nothing: a save
    // writes it back as read.
    CString m_linkLine;
    CItemResolver m_resolver;
    BOOL m_askDropped = FALSE;
    CString m_askDroppedText;
};
