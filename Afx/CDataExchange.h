#pragma once
// CDataExchange: one pass of a dialog's data exchange, either filling the controls from the
// members or reading and validating the controls into the members.
//
// A refused value (a number that does not parse, a text over its maximum length) is reported in
// a message box, gives the control the focus and marks the pass as failed; the exchanges after
// it do nothing, and UpdateData returns FALSE.
#include <windows.h>
#include <commctrl.h>
#include "CString.h"

class CWnd;

class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // The control with this id, remembered as the one to focus when a check fails.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Refuses the pass: focus on the last prepared control.
    void Fail();
    BOOL HasFailed() const { return m_bFailed; }
    // The edit control prepared last, or NULL when the last control was not an edit.
    HWND LastEditControl() const { return m_bEditLastControl ? m_hWndLastControl : nullptr; }

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

private:
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
    BOOL m_bFailed = FALSE;
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, SYSTEMTIME& value);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

// Any date type that converts to and from SYSTEMTIME the framework's way (GetAsSystemTime and
// construction from a SYSTEMTIME) is exchanged with a date-time picker.
template <class DateTime>
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, DateTime& value)
{
    SYSTEMTIME time = {};
    if (!pDX->m_bSaveAndValidate) value.GetAsSystemTime(time);
    DDX_DateTimeCtrl(pDX, nIDC, time);
    if (pDX->m_bSaveAndValidate && !pDX->HasFailed()) value = DateTime(time);
}
