#include "LixAlarm.h"
#include "CDataExchange.h"
#include "LixDialogTexts.h"
#include "LixResource.h"
#include <cstdlib>

IMPLEMENT_DYNAMIC(CLixAlarm, CDialog)

BEGIN_MESSAGE_MAP(CLixAlarm, CDialog)
    ON_BN_CLICKED(IDC_ALARM_ENABLED, OnAlarmEnabledClicked)
END_MESSAGE_MAP()

namespace {

const int kAlarmTextLength = 14;
const char kNoAlarm[] = "00000000000000";

const LixDialogText kAlarmTexts[] = {
    {0, "DlgAlarm", "Lix Alarm"},
    {IDOK, "BtnOK", "OK"},
    {IDCANCEL, "BtnCancel", "Cancel"},
    {IDC_ALARM_ENABLED, "ChkAlarm", "Alarm enabled"},
};

// The decimal number in characters [first, first + count) of the text.
int NumberAt(const CString& text, int first, int count)
{
    return std::atoi(text.Mid(first, count));
}

} // namespace

CLixAlarm::CLixAlarm(int language, const CString& tradFile, BOOL alarmOn, const CString& alarmText,
                     CWnd* pParentWnd)
    : CDialog(IDD_LIX_ALARM, pParentWnd),
      m_alarmText(alarmText),
      m_alarmOn(alarmOn),
      m_language(language),
      m_tradFile(tradFile),
      m_date(COleDateTime::GetCurrentTime()),
      m_time(m_date)
{
}

CLixAlarm::~CLixAlarm() = default;

CString CLixAlarm::GetAlarmText()
{
    m_alarmText = m_date.Format("%Y%m%d") + m_time.Format("%H%M%S");
    return m_alarmText;
}

void CLixAlarm::DoDataExchange(CDataExchange* pDX)
{
    DDX_DateTimeCtrl(pDX, IDC_ALARM_DATE, m_date);
    DDX_DateTimeCtrl(pDX, IDC_ALARM_TIME, m_time);
    DDX_Check(pDX, IDC_ALARM_ENABLED, m_alarmEnabled);
}

BOOL CLixAlarm::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_alarmEnabled = HasStoredAlarm();
    if (m_alarmEnabled) TakeStoredAlarm();
    EnablePickers(m_alarmEnabled);
    CLixDialogTexts(m_tradFile, m_language).Apply(*this, kAlarmTexts);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CLixAlarm::HasStoredAlarm() const
{
    return m_alarmOn && m_alarmText != kNoAlarm && m_alarmText.GetLength() == kAlarmTextLength;
}

// The date at midnight, the time of day on the zero date: each picker keeps only its own part.
void CLixAlarm::TakeStoredAlarm()
{
    m_date.SetDate(NumberAt(m_alarmText, 0, 4), NumberAt(m_alarmText, 4, 2), NumberAt(m_alarmText, 6, 2));
    m_time.SetTime(NumberAt(m_alarmText, 8, 2), NumberAt(m_alarmText, 10, 2), NumberAt(m_alarmText, 12, 2));
}

void CLixAlarm::OnAlarmEnabledClicked()
{
    UpdateData(TRUE);
    EnablePickers(m_alarmEnabled);
}

void CLixAlarm::EnablePickers(BOOL enable)
{
    GetDlgItem(IDC_ALARM_DATE)->EnableWindow(enable);
    GetDlgItem(IDC_ALARM_TIME)->EnableWindow(enable);
}
