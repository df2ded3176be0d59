#include "LixAlarm.h"
#include "CDataExchange.h"
#include "LixDialogTexts.h"
#include "LixInstanceFile.h"
#include "LixResource.h"

IMPLEMENT_DYNAMIC(CLixAlarm, CDialog)

BEGIN_MESSAGE_MAP(CLixAlarm, CDialog)
    ON_BN_CLICKED(IDC_ALARM_ENABLED, OnAlarmEnabledClicked)
END_MESSAGE_MAP()

namespace {

const LixDialogText kAlarmTexts[] = {
    {0, "DlgAlarm", "Lix Alarm"},
    {IDOK, "BtnOK", "OK"},
    {IDCANCEL, "BtnCancel", "Cancel"},
    {IDC_ALARM_ENABLED, "ChkAlarm", "Alarm enabled"},
};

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

// An alarm that is on with a real date and time: a stored text that does not parse is no alarm,
// rather than one at today's date.
BOOL CLixAlarm::HasStoredAlarm() const
{
    SYSTEMTIME stored;
    return m_alarmOn && CLixInstanceFile::ParseTimeStamp(m_alarmText, &stored);
}

// The date at midnight, the time of day on the zero date: each picker keeps only its own part.
void CLixAlarm::TakeStoredAlarm()
{
    SYSTEMTIME t;
    CLixInstanceFile::ParseTimeStamp(m_alarmText, &t);
    m_date.SetDate(t.wYear, t.wMonth, t.wDay);
    m_time.SetTime(t.wHour, t.wMinute, t.wSecond);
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
