#pragma once
// The alarm dialog of a widget: a date, a time of day and whether the alarm is on. The result is
// read through the getters after a run that ended with OK.
#include "CDialog.h"
#include "COleDateTime.h"

class CLixAlarm : public CDialog
{
    DECLARE_DYNAMIC(CLixAlarm)
public:
    // alarmText: "%Y%m%d%H%M%S" of the stored alarm; any other text shows the current time.
    CLixAlarm(int language, const CString& tradFile, BOOL alarmOn, const CString& alarmText,
              CWnd* pParentWnd = nullptr);
    ~CLixAlarm() override;

    BOOL IsAlarmEnabled() const { return m_alarmEnabled; }
    // The two pickers as 14 characters, whether the alarm is enabled or not.
    CString GetAlarmText();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnAlarmEnabledClicked();
    DECLARE_MESSAGE_MAP()

private:
    BOOL HasStoredAlarm() const;
    void TakeStoredAlarm();
    void EnablePickers(BOOL enable);
    void FitPickers();

    CString m_alarmText;
    BOOL m_alarmOn;
    int m_language;
    CString m_tradFile;
    COleDateTime m_date;
    COleDateTime m_time;
    BOOL m_alarmEnabled = FALSE;
};
