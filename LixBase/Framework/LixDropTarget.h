#pragma once
// CLixDropTarget: lets a widget window or the control panel accept OLE drag and drop. It decides
// during the drag whether the data is acceptable, reads the dropped text, the first dropped file
// or folder (shortcuts resolved, environment variables expanded) and, when asked to, the last
// dragged shell item as item text, as the shell gave it (the widget that takes it has it
// resolved); then it posts its drop message to the owner window, which reads the result through
// the getters. It never acts on the data itself, and reads of it only what it keeps.
#include "Afx.h"

class CLixDropTarget : public COleDropTarget
{
public:
    CLixDropTarget();
    ~CLixDropTarget() override;

    // Done after Register; empties the dropped text. A message of 0 is never posted.
    void BindWindow(CWnd* pOwner, UINT dropMessage, UINT leaveMessage);

    // Switch on what the owner accepts; nothing switches them off again.
    void AcceptFiles() { m_acceptFiles = TRUE; }
    void AcceptText() { m_acceptText = TRUE; }
    void AcceptFolders() { m_acceptFolders = TRUE; }
    // Any drag becomes acceptable, and a drop also reads the last dragged shell item.
    void AcceptItems() { m_acceptItems = TRUE; }

    CString GetDroppedText() const { return m_droppedText; }
    CString GetDroppedItem() const { return m_droppedItem; }

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    // TRUE only for a move; a copy (Ctrl held) still reads the data and tells the owner.
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;

    // The shortcut's target as stored, environment variables unexpanded, into a buffer of
    // MAX_PATH characters (empty unless every step succeeded); the last shell-link call's result.
    static HRESULT ResolveShortcut(LPCSTR shortcutPath, LPSTR target);
    // Replaces the variable named by the first pair of "%" signs wherever it is written the
    // same way; FALSE when there is no pair or the variable is unset or empty.
    static BOOL ExpandEnvironmentVariable(CString& text);

private:
    BOOL IsAcceptable(COleDataObject* pDataObject) const;
    BOOL ReadText(COleDataObject* pDataObject);
    BOOL ReadFirstFile(COleDataObject* pDataObject);
    BOOL ReadShellItems(COleDataObject* pDataObject);
    void PostToOwner(UINT message) const;

    CWnd* m_pOwner;
    UINT m_dropMessage;
    UINT m_leaveMessage;
    CString m_droppedText;
    CString m_droppedItem;
    BOOL m_acceptFiles;
    BOOL m_acceptText;
    BOOL m_acceptFolders;
    BOOL m_acceptItems;
};
