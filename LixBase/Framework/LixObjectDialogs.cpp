// CLixObject: the commands that open the framework's dialogs (alarm, title, about box).
#include "LixObject.h"
#include "LixAbout.h"
#include "LixAlarm.h"
#include "LixModal.h"
#include "LixTitle.h"

// The widget owns its dialogs, which open beside it, and is disabled while one runs. The host's
// exit closes the dialog as its Cancel would (CLixModal). The widget can still be deleted or
// closed meanwhile (by the host's Delete, or a command already posted to it): its dialog then goes
// with its window, and nothing of the widget may be touched once the dialog has returned.
INT_PTR CLixObject::RunOwnDialog(CDialog& dialog)
{
    HWND self = m_hWnd;
    CLixModal open(self, self);
    INT_PTR answer = dialog.DoModal();
    return ::IsWindow(self) ? answer : IDCANCEL;
}

void CLixObject::OnAlarmCommand()
{
    if (m_animating) return;
    CLixAlarm dialog(m_language, GetTradFile(), m_alarmOn, m_alarmTime, this);
    if (RunOwnDialog(dialog) == IDOK) SetAlarm(dialog.IsAlarmEnabled(), dialog.GetAlarmText());
}

void CLixObject::OnTitleCommand()
{
    if (m_animating) return;
    CLixTitle dialog(m_language, GetTradFile(), m_title, this);
    if (RunOwnDialog(dialog) == IDOK) SetTitle(dialog.GetText(), TRUE);
}

void CLixObject::OnAboutCommand()
{
    if (m_animating) return;
    CLixAbout box(m_skin.about, this);
    RunOwnDialog(box);
}
