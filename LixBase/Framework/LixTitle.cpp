#include "LixTitle.h"
#include "CDataExchange.h"
#include "LixDialogTexts.h"
#include "LixResource.h"

IMPLEMENT_DYNAMIC(CLixTitle, CDialog)

namespace {

// The caption shares the alarm dialog's built-in text: the title has no English text of its own.
const LixDialogText kTitleTexts[] = {
    {0, "DlgTitle", "Lix Alarm"},
    {IDOK, "BtnOK", "OK"},
    {IDCANCEL, "BtnCancel", "Cancel"},
};

} // namespace

CLixTitle::CLixTitle(int language, const CString& tradFile, const CString& text, CWnd* pParentWnd)
    : CDialog(IDD_LIX_TITLE, pParentWnd), m_text(text), m_language(language), m_tradFile(tradFile)
{
}

CLixTitle::~CLixTitle() = default;

// No length limit: the title goes to the instance file as one line of any length.
void CLixTitle::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_TITLE_TEXT, m_text);
}

BOOL CLixTitle::OnInitDialog()
{
    CDialog::OnInitDialog();
    CLixDialogTexts(m_tradFile, m_language).Apply(*this, kTitleTexts);
    GetDlgItem(IDC_TITLE_TEXT)->SetFocus();
    return FALSE;
}
