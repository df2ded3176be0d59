// CLixObject: the commands that open the framework's dialogs (alarm, title, about box).
#include "LixObject.h"
#include "LixAbout.h"
#include "LixAlarm.h"
#include "LixTitle.h"

void CLixObject::OnAlarmCommand()
{
    if (m_animating) return;
    CLixAlarm dialog(m_language, GetTradFile(), m_alarmOn, m_alarmTime);
    dialog.PlaceBeside(m_hWnd);
    if (dialog.DoModal() == IDOK) SetAlarm(dialog.IsAlarmEnabled(), dialog.GetAlarmText());
}

void CLixObject::OnTitleCommand()
{
    if (m_animating) return;
    CLixTitle dialog(m_language, GetTradFile(), m_title);
    dialog.PlaceBeside(m_hWnd);
    if (dialog.DoModal() == IDOK) SetTitle(dialog.GetText(), TRUE);
}

void CLixObject::OnAboutCommand()
{
    if (m_animating) return;
    const LixAboutSkin& about = m_skin.about;
    CLixAbout box(about.width, about.height, about.background, about.text, nullptr);
    box.SetBackgroundCut(about.cutLeft, about.cutRight, about.cutTop, about.cutBottom);
    box.SetTextMargins(about.marginLeft, about.marginRight, about.marginTop, about.marginBottom);
    box.SetTextPosition(about.hPosition, about.vPosition);
    box.DoModal();
}
