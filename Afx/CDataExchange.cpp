#include "CDataExchange.h"
#include "CWnd.h"
#include "CWinApp.h"

#include <limits.h>
#include <stdlib.h>

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    m_hWndLastControl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    m_bEditLastControl = FALSE;
    return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hControl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hControl;
}

void CDataExchange::Fail()
{
    m_bFailed = TRUE;
    if (!m_bSaveAndValidate || m_hWndLastControl == nullptr) return;
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
}

namespace {

// Once a pass failed, the rest of the exchange leaves controls and members alone.
bool Skipped(CDataExchange* pDX) { return pDX->HasFailed() != FALSE; }

CString ControlText(HWND hControl)
{
    CString text;
    if (hControl != nullptr) CWnd::FromHandle(hControl)->GetWindowText(text);
    return text;
}

// An optional sign and decimal digits, blanks around allowed; nothing else.
bool ParseInt(const CString& text, int& value)
{
    CString trimmed(text);
    trimmed.Trim();
    if (trimmed.IsEmpty()) return false;
    char* end = nullptr;
    long parsed = strtol(trimmed, &end, 10);
    if (*end != '\0' || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    if (Skipped(pDX)) return;
    HWND hControl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = ControlText(hControl);
    else ::SetWindowTextA(hControl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    if (Skipped(pDX)) return;
    HWND hControl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format("%d", value);
        ::SetWindowTextA(hControl, text);
    } else if (!ParseInt(ControlText(hControl), value)) {
        AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    if (Skipped(pDX)) return;
    HWND hControl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = static_cast<int>(::SendMessageA(hControl, BM_GETCHECK, 0, 0));
    else ::SendMessageA(hControl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (Skipped(pDX) || rControl.m_hWnd != nullptr) return;
    pDX->PrepareCtrl(nIDC);
    rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd);
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, SYSTEMTIME& value)
{
    if (Skipped(pDX)) return;
    HWND hControl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) ::SendMessageA(hControl, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
    else ::SendMessageA(hControl, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value));
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (Skipped(pDX)) return;
    if (!pDX->m_bSaveAndValidate) {
        // The edit exchanged last stops the typing at the limit itself.
        if (HWND hEdit = pDX->LastEditControl()) ::SendMessageA(hEdit, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
        return;
    }
    if (value.GetLength() <= nChars) return;
    CString text;
    text.Format("Enter no more than %d characters.", nChars);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}
