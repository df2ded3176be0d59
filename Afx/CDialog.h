#pragma once
// CDialog: a window made from a dialog template in this module's own resources.
//
// Modeless: Create. Modal: DoModal, which runs a message loop of its own instead of the
// system's dialog box, because the host's one loop must keep serving every other window: it
// disables the owner, pumps messages (each through the pre-translate walk) until EndDialog,
// then re-enables the owner and destroys the window.
#include "CWnd.h"

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    LPCSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    virtual void OnOK();
    virtual void OnCancel();

    DECLARE_MESSAGE_MAP()

private:
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    BOOL CreateFromTemplate(LPCSTR lpszTemplateName, HWND hWndOwner);
    HWND ModalOwner() const;
    void RunModalLoop();

    BOOL m_bModal = FALSE;
    BOOL m_bModalDone = FALSE;
    int m_nModalResult = -1;
};
