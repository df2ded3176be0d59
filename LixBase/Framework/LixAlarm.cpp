#include "LixAlarm.h"
#include "CDataExchange.h"
#include "LixDialogTexts.h"
#include "LixInstanceFile.h"
#include "LixResource.h"
#include <vector>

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

// The long dates of one week in every month, so every month and weekday name, in the user's
// format: the date picker shows that format, and the names differ in length.
std::vector<CString> LongDateTexts()
{
    std::vector<CString> texts;
    SYSTEMTIME day = {};
    day.wYear = 2026;
    for (WORD month = 1; month <= 12; ++month)
        for (WORD date = 22; date <= 28; ++date) {
            day.wMonth = month;
            day.wDay = date;
            FILETIME file;  // the round trip fills in the day of the week
            ::SystemTimeToFileTime(&day, &file);
            ::FileTimeToSystemTime(&file, &day);
            char text[128] = {};
            ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, &day, nullptr, text, sizeof(text));
            texts.push_back(text);
        }
    return texts;
}

// Every hour of a day in the user's time format (12-hour times carry their AM and PM texts).
std::vector<CString> TimeTexts()
{
    std::vector<CString> texts;
    SYSTEMTIME time = {};
    time.wYear = 2026;
    time.wMonth = time.wDay = 1;
    for (WORD hour = 0; hour < 24; ++hour) {
        time.wHour = hour;
        time.wMinute = time.wSecond = 58;
        char text[64] = {};
        ::GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, text, sizeof(text));
        texts.push_back(text);
    }
    return texts;
}

// The widest of the texts in the window's font.
int WidestText(HWND window, const std::vector<CString>& texts)
{
    HDC dc = ::GetDC(window);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const CString& text : texts) {
        SIZE size = {};
        ::GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
        if (size.cx > widest) widest = size.cx;
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return widest;
}

// How many pixels the picker lacks for the longest of its texts, its button and its frame.
int MissingWidth(HWND picker, const std::vector<CString>& texts)
{
    int needed = WidestText(picker, texts) + ::GetSystemMetrics(SM_CXVSCROLL) + 4 * ::GetSystemMetrics(SM_CXEDGE) + 8;
    RECT client;
    ::GetClientRect(picker, &client);
    return needed > client.right ? needed - client.right : 0;
}

// A child's rectangle in its dialog's client coordinates.
RECT ChildRect(HWND dialog, int id)
{
    RECT rect = {};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void MoveChild(HWND dialog, int id, int right, int wider)
{
    RECT rect = ChildRect(dialog, id);
    ::SetWindowPos(::GetDlgItem(dialog, id), nullptr, rect.left + right, rect.top, rect.right - rect.left + wider,
                   rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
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
    FitPickers();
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

// The template's pickers cut long dates and 12-hour times: each grows to its longest text, the
// time picker and the buttons move right and the dialog widens with them.
void CLixAlarm::FitPickers()
{
    int date = MissingWidth(::GetDlgItem(m_hWnd, IDC_ALARM_DATE), LongDateTexts());
    int time = MissingWidth(::GetDlgItem(m_hWnd, IDC_ALARM_TIME), TimeTexts());
    if (date == 0 && time == 0) return;
    MoveChild(m_hWnd, IDC_ALARM_DATE, 0, date);
    MoveChild(m_hWnd, IDC_ALARM_TIME, date, time);
    MoveChild(m_hWnd, IDOK, date + time, 0);
    MoveChild(m_hWnd, IDCANCEL, date + time, 0);
    RECT window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.right - window.left + date + time, window.bottom - window.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLixAlarm::EnablePickers(BOOL enable)
{
    GetDlgItem(IDC_ALARM_DATE)->EnableWindow(enable);
    GetDlgItem(IDC_ALARM_TIME)->EnableWindow(enable);
}
