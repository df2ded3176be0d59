#include "MervaneConfig.h"
#include "CDataExchange.h"
#include "CWinApp.h"
#include "LixDialogTexts.h"
#include "LixModal.h"
#include "PosquinResource.h"

#include <commdlg.h>

IMPLEMENT_DYNAMIC(CMervaneConfig, CDialog)

namespace {

// Every key is its own default: a translation file without it shows the key.
const LixDialogText kSetupTexts[] = {
    {0, "DlgConfig", "DlgConfig"},
    {IDC_MAIL_PROGRAM_LABEL, "TextMailer", "TextMailer"},
    {IDC_MAIL_SERVER_LABEL, "TextServer", "TextServer"},
    {IDC_MAIL_LOGIN_LABEL, "TextLogin", "TextLogin"},
    {IDC_MAIL_PASSWORD_LABEL, "TextPasword", "TextPasword"},
    {IDOK, "BtnOK", "BtnOK"},
    {IDCANCEL, "BtnCancel", "BtnCancel"},
};

const char kLineBreakText[] = "The POP server, login and password cannot hold a line break.";

BOOL PickWithOpenDialog(HWND owner, CString& path)
{
    char file[MAX_PATH] = {};
    lstrcpynA(file, path, MAX_PATH);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    CLixModal open(owner);
    if (!::GetOpenFileNameA(&ofn)) return FALSE;
    path = file;
    return TRUE;
}

} // namespace

CMervaneConfig::FilePickerFn CMervaneConfig::s_filePicker = PickWithOpenDialog;

void CMervaneConfig::SetFilePicker(FilePickerFn picker) { s_filePicker = picker ? picker : PickWithOpenDialog; }

BEGIN_MESSAGE_MAP(CMervaneConfig, CDialog)
    ON_BN_CLICKED(IDC_MAIL_BROWSE, OnBrowseMailClient)
END_MESSAGE_MAP()

CMervaneConfig::CMervaneConfig(CWnd* pParentWnd) : CDialog(IDD_MAIL_SETUP, pParentWnd) {}

void CMervaneConfig::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_MAIL_SERVER, m_server);
    DDX_Text(pDX, IDC_MAIL_LOGIN, m_login);
    DDX_Text(pDX, IDC_MAIL_PASSWORD, m_password);
    DDV_MaxChars(pDX, m_server, 100);
    DDV_MaxChars(pDX, m_login, 50);
    DDV_MaxChars(pDX, m_password, 50);
    RefuseLineBreak(pDX, IDC_MAIL_SERVER, m_server);
    RefuseLineBreak(pDX, IDC_MAIL_LOGIN, m_login);
    RefuseLineBreak(pDX, IDC_MAIL_PASSWORD, m_password);
    DDX_Text(pDX, IDC_MAIL_PROGRAM, m_mailProgram);
    DDV_MaxChars(pDX, m_mailProgram, 200);
}

void CMervaneConfig::RefuseLineBreak(CDataExchange* pDX, int id, const CString& value)
{
    if (!pDX->m_bSaveAndValidate || pDX->HasFailed() || value.FindOneOf("\r\n") < 0) return;
    // What follows a line break would reach the server as a command of its own.
    pDX->PrepareEditCtrl(id);
    AfxMessageBox(CLixDialogTexts(m_tradFile, m_language).Lookup("MsgLineBreak", kLineBreakText),
                  MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

BOOL CMervaneConfig::OnInitDialog()
{
    CDialog::OnInitDialog();
    CLixDialogTexts(m_tradFile, m_language).Apply(*this, kSetupTexts);
    return TRUE;
}

void CMervaneConfig::OnBrowseMailClient()
{
    UpdateData(TRUE);
    CString path = m_mailProgram;
    if (!s_filePicker(GetSafeHwnd(), path)) return;
    m_mailProgram = path;
    UpdateData(FALSE);
}
