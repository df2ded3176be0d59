#include "CDialog.h"
#include "CWinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

// The dialog manager's own procedure: everything is handled through the message map first.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

} // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    if (pParentWnd != nullptr) m_pParentWnd = pParentWnd;
    return CreateFromTemplate(lpszTemplateName, m_pParentWnd->GetSafeHwnd());
}

BOOL CDialog::CreateFromTemplate(LPCSTR lpszTemplateName, HWND hWndOwner)
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC resource = ::FindResourceA(hInstance, lpszTemplateName, MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    HGLOBAL loaded = resource != nullptr ? ::LoadResource(hInstance, resource) : nullptr;
    auto* dialogTemplate = static_cast<LPCDLGTEMPLATEA>(loaded != nullptr ? ::LockResource(loaded) : nullptr);
    if (dialogTemplate == nullptr) return FALSE;
    HWND hWnd;
    {
        AfxCreateHook hook(this);
        hWnd = ::CreateDialogIndirectParamA(hInstance, dialogTemplate, hWndOwner, &AfxDlgProc, 0);
    }
    return hWnd != nullptr && m_hWnd == hWnd;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (m_bModal) {
        m_bModalDone = TRUE;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wake the modal loop
    } else {
        ShowWindow(SW_HIDE);
    }
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    bool keyboard = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
    bool mouse = pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST;
    if (!keyboard && !mouse) return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

HWND CDialog::ModalOwner() const
{
    // Without a parent, a modal dialog belongs to the application's main window.
    CWnd* pMainWnd = AfxGetMainWnd();
    HWND hWnd = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd()
                                        : (pMainWnd != this ? pMainWnd->GetSafeHwnd() : nullptr);
    // A child can not own a dialog: the owner is its top-level window.
    while (hWnd != nullptr && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
    return hWnd;
}

INT_PTR CDialog::DoModal()
{
    HWND hOwner = ModalOwner();
    BOOL ownerWasEnabled = hOwner != nullptr && ::IsWindowEnabled(hOwner);
    if (ownerWasEnabled) ::EnableWindow(hOwner, FALSE);

    m_bModal = TRUE;
    m_bModalDone = FALSE;
    m_nModalResult = -1;
    if (CreateFromTemplate(m_lpszTemplateName, hOwner)) {
        if (!m_bModalDone && !IsWindowVisible()) ShowWindow(SW_SHOWNORMAL);
        RunModalLoop();
        // Hide first and enable the owner before destroying, so the activation returns to it.
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    // The owner may have been destroyed meanwhile, taking this dialog with it.
    if (hOwner != nullptr && ::IsWindow(hOwner)) {
        if (ownerWasEnabled) ::EnableWindow(hOwner, TRUE);
        if (::GetActiveWindow() == nullptr) ::SetActiveWindow(hOwner);
    }
    DestroyWindow();
    m_bModal = FALSE;
    return m_nModalResult;
}

void CDialog::RunModalLoop()
{
    while (!m_bModalDone && m_hWnd != nullptr) {
        if (!AfxPumpMessage()) {
            m_nModalResult = IDCANCEL;
            break;
        }
    }
}
