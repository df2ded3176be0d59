// The alarm dialog run modally and worked through its controls: what it opens with, the check
// box switching the pickers, values read back from the pickers, translated texts, Enter and Escape.
#include <gtest/gtest.h>
#include "Afx.h"
#include <commctrl.h>
#include "COleDateTime.h"
#include "LixAlarm.h"
#include "LixResource.h"
#include "ModalDriver.h"
#include "TestPaths.h"
#include "WindowPicture.h"
#include "TradFileFixture.h"

namespace {

const char kMarch15[] = "20070315143000";

// What the dialog showed when it opened.
struct AlarmOpening
{
    bool checked = false;
    bool dateEnabled = false;
    bool timeEnabled = false;
    SYSTEMTIME date = {};
    SYSTEMTIME time = {};
    CString caption, ok, cancel, check;
};

AlarmOpening ReadOpening(HWND dialog)
{
    AlarmOpening seen;
    seen.checked = ModalDriver::IsChecked(dialog, IDC_ALARM_ENABLED);
    seen.dateEnabled = ModalDriver::IsEnabled(dialog, IDC_ALARM_DATE);
    seen.timeEnabled = ModalDriver::IsEnabled(dialog, IDC_ALARM_TIME);
    seen.date = ModalDriver::PickerTime(dialog, IDC_ALARM_DATE);
    seen.time = ModalDriver::PickerTime(dialog, IDC_ALARM_TIME);
    seen.caption = ModalDriver::TextOf(dialog);
    seen.ok = ModalDriver::TextOf(::GetDlgItem(dialog, IDOK));
    seen.cancel = ModalDriver::TextOf(::GetDlgItem(dialog, IDCANCEL));
    seen.check = ModalDriver::TextOf(::GetDlgItem(dialog, IDC_ALARM_ENABLED));
    return seen;
}

// What a picker shows and how wide it is: its text in its own font, and its client width.
struct PickerFit
{
    CString text;
    int textWidth = 0;
    int clientWidth = 0;
};

PickerFit MeasurePicker(HWND dialog, int id)
{
    PickerFit fit;
    HWND picker = ::GetDlgItem(dialog, id);
    fit.text = ModalDriver::TextOf(picker);
    HDC dc = ::GetDC(picker);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(picker, WM_GETFONT, 0, 0)));
    SIZE size = {};
    ::GetTextExtentPoint32A(dc, fit.text, fit.text.GetLength(), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(picker, dc);
    fit.textWidth = size.cx;
    RECT client;
    ::GetClientRect(picker, &client);
    fit.clientWidth = client.right;
    return fit;
}

CString Now14()
{
    return COleDateTime::GetCurrentTime().Format("%Y%m%d%H%M%S");
}

class LixAlarmTest : public TradFileFixture
{
protected:
    static void SetUpTestSuite()
    {
        INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_DATE_CLASSES};
        ::InitCommonControlsEx(&classes);
    }

    // Runs the dialog; the script sees it open, then it ends with the given key.
    INT_PTR Run(CLixAlarm& dialog, UINT closingKey, const ModalDriver::Script& work = nullptr)
    {
        ModalDriver driver([&](HWND window) {
            m_opening = ReadOpening(window);
            if (work) work(window);
            ModalDriver::PressKey(window, closingKey);
        });
        INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(driver.Ran());
        EXPECT_FALSE(driver.WasForcedClosed());
        return result;
    }

    AlarmOpening m_opening;
};

TEST_F(LixAlarmTest, StoredAlarmOpensCheckedAtItsDateAndTimeAndComesBackUnchanged)
{
    CLixAlarm dialog(0, MissingTrad(), TRUE, kMarch15);
    EXPECT_EQ(IDOK, Run(dialog, VK_RETURN));

    EXPECT_TRUE(m_opening.checked);
    EXPECT_TRUE(m_opening.dateEnabled);
    EXPECT_TRUE(m_opening.timeEnabled);
    EXPECT_EQ(2007, m_opening.date.wYear);
    EXPECT_EQ(3, m_opening.date.wMonth);
    EXPECT_EQ(15, m_opening.date.wDay);
    EXPECT_EQ(14, m_opening.time.wHour);
    EXPECT_EQ(30, m_opening.time.wMinute);
    EXPECT_EQ(0, m_opening.time.wSecond);

    EXPECT_TRUE(dialog.IsAlarmEnabled());
    EXPECT_STREQ(kMarch15, dialog.GetAlarmText());
}

// Each of these opens unchecked, with disabled pickers at the time of construction, and OK
// gives that time back with the alarm off.
TEST_F(LixAlarmTest, NoUsableAlarmOpensUncheckedAtTheCurrentTime)
{
    struct Case
    {
        BOOL on;
        const char* text;
    } cases[] = {
        {FALSE, kMarch15},
        {TRUE, "00000000000000"},
        {TRUE, "2007031514300"},
        {TRUE, "200703151430000"},
        {TRUE, ""},
        {TRUE, "2007ab15143000"},  // no date and time of day
        {TRUE, "20071315143000"},
        {TRUE, "20070315246000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CString before = Now14();
        CLixAlarm dialog(0, MissingTrad(), c.on, c.text);
        EXPECT_EQ(IDOK, Run(dialog, VK_RETURN));
        CString after = Now14();

        EXPECT_FALSE(m_opening.checked);
        EXPECT_FALSE(m_opening.dateEnabled);
        EXPECT_FALSE(m_opening.timeEnabled);
        EXPECT_FALSE(dialog.IsAlarmEnabled());
        CString result = dialog.GetAlarmText();
        EXPECT_EQ(14, result.GetLength());
        EXPECT_LE(before.Compare(result), 0) << (LPCSTR)result;
        EXPECT_GE(after.Compare(result), 0) << (LPCSTR)result;
    }
}

TEST_F(LixAlarmTest, CheckBoxSwitchesBothPickersAndTheirValuesAreReadBack)
{
    bool enabledAfterCheck[2] = {};
    bool enabledAfterUncheck[2] = {};
    CLixAlarm dialog(0, MissingTrad(), FALSE, "");
    EXPECT_EQ(IDOK, Run(dialog, VK_RETURN, [&](HWND window) {
        HWND check = ::GetDlgItem(window, IDC_ALARM_ENABLED);
        ModalDriver::Click(check);
        enabledAfterCheck[0] = ModalDriver::IsEnabled(window, IDC_ALARM_DATE);
        enabledAfterCheck[1] = ModalDriver::IsEnabled(window, IDC_ALARM_TIME);
        ModalDriver::Click(check);
        enabledAfterUncheck[0] = ModalDriver::IsEnabled(window, IDC_ALARM_DATE);
        enabledAfterUncheck[1] = ModalDriver::IsEnabled(window, IDC_ALARM_TIME);
        ModalDriver::Click(check);

        SYSTEMTIME date = {2031, 12, 0, 24, 0, 0, 0, 0};
        SYSTEMTIME time = {1899, 12, 0, 30, 7, 5, 9, 0};
        ModalDriver::SetPickerTime(window, IDC_ALARM_DATE, date);
        ModalDriver::SetPickerTime(window, IDC_ALARM_TIME, time);
    }));

    EXPECT_TRUE(enabledAfterCheck[0] && enabledAfterCheck[1]);
    EXPECT_FALSE(enabledAfterUncheck[0] || enabledAfterUncheck[1]);
    EXPECT_TRUE(dialog.IsAlarmEnabled());
    EXPECT_STREQ("20311224070509", dialog.GetAlarmText());
}

TEST_F(LixAlarmTest, EscapeCancelsWithoutTakingTheControls)
{
    CLixAlarm dialog(0, MissingTrad(), TRUE, kMarch15);
    EXPECT_EQ(IDCANCEL, Run(dialog, VK_ESCAPE, [](HWND window) {
        SYSTEMTIME date = {2031, 12, 0, 24, 0, 0, 0, 0};
        ModalDriver::SetPickerTime(window, IDC_ALARM_DATE, date);
    }));
    // The caller ignores a cancelled dialog; it still holds what it opened with.
    EXPECT_TRUE(dialog.IsAlarmEnabled());
    EXPECT_STREQ(kMarch15, dialog.GetAlarmText());
}

TEST_F(LixAlarmTest, TextsComeFromTheLanguageSectionWithEnglishDefaults)
{
    CString trad = WriteTrad(
        "[EN]\n"
        "DlgAlarm=Wake up\n"
        "[FR]\n"
        "DlgAlarm=Alarme\n"
        "BtnOK=NULL\n"
        "BtnCancel=Annuler\n"
        "ChkAlarm=Alarme activée\n");
    struct Case
    {
        int language;
        CString file;
        const char *caption, *ok, *cancel, *check;
    } cases[] = {
        {1, trad, "Alarme", "", "Annuler", "Alarme activée"},
        {0, trad, "Wake up", "OK", "Cancel", "Alarm enabled"},
        {7, trad, "Wake up", "OK", "Cancel", "Alarm enabled"},
        {1, MissingTrad(), "Lix Alarm", "OK", "Cancel", "Alarm enabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        CLixAlarm dialog(c.language, c.file, FALSE, "");
        EXPECT_EQ(IDCANCEL, Run(dialog, VK_ESCAPE));
        EXPECT_STREQ(c.caption, m_opening.caption);
        EXPECT_STREQ(c.ok, m_opening.ok);
        EXPECT_STREQ(c.cancel, m_opening.cancel);
        EXPECT_STREQ(c.check, m_opening.check);
    }
}

// The longest date (a Wednesday in September) and an afternoon time show whole in their pickers
// in the user's own formats, with the shipped clock's texts of the user's language; a second
// run of this test under a French locale gives the French dialog.
TEST_F(LixAlarmTest, TheLongestDateAndTimeShowWhole)
{
    bool french = PRIMARYLANGID(::GetUserDefaultLangID()) == LANG_FRENCH;
    CString trad = TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/PlugLix/Pellarn/Trad/Pellarn.Trad");
    CLixAlarm dialog(french ? 1 : 0, trad, TRUE, "20260923155858");
    PickerFit date, time;
    RECT client = {}, ok = {};
    EXPECT_EQ(IDCANCEL, Run(dialog, VK_ESCAPE, [&](HWND window) {
        date = MeasurePicker(window, IDC_ALARM_DATE);
        time = MeasurePicker(window, IDC_ALARM_TIME);
        ::GetClientRect(window, &client);
        ::GetWindowRect(::GetDlgItem(window, IDOK), &ok);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&ok), 2);
        EXPECT_FALSE(SaveScreenPicture(window, french ? "alarm-dialog-fr.png" : "alarm-dialog-en.png").IsEmpty());
    }));

    EXPECT_NE(-1, date.text.Find(french ? "septembre" : "September")) << (LPCSTR)date.text;
    EXPECT_NE(-1, time.text.Find("58")) << (LPCSTR)time.text;
    int button = ::GetSystemMetrics(SM_CXVSCROLL);  // the drop-down or up-down button
    EXPECT_LE(date.textWidth + button, date.clientWidth) << (LPCSTR)date.text;
    EXPECT_LE(time.textWidth + button, time.clientWidth) << (LPCSTR)time.text;
    EXPECT_LE(ok.right, client.right);  // the buttons moved along
}

} // namespace
