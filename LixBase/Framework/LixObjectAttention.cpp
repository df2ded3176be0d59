// CLixObject: the up-down spin, the circular movement, the alarm and the title.
#include "LixObject.h"
#include "LayerButton.h"
#include "LayerSurface.h"

#include <math.h>

namespace {

const int kCentreSteps = 35;    // moves to and from the centre
const int kCircleRadius = 60;
const int kAngleStep = 5;       // half-degrees per tick of the shake timer

// origin + (target - origin) * step / steps, truncated toward zero as a distance.
int StepToward(int origin, int target, int step, int steps)
{
    int distance = target - origin;
    int moved = (distance < 0 ? -distance : distance) * step / steps;
    return distance < 0 ? origin - moved : origin + moved;
}

} // namespace

void CLixObject::MoveWindowTo(int x, int y)
{
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The widget's resting place while an animation moves it: what a save in the meantime keeps.
void CLixObject::RememberAnimationOrigin()
{
    RECT window;
    GetWindowRect(&window);
    m_animOriginX = window.left;
    m_animOriginY = window.top;
}

void CLixObject::AnimateLixUpDown()
{
    if (m_animating) return;
    if (!IsActiveWindow()) {
        SetFocus();
        m_mouseTracked = TRUE;
    }
    m_animating = TRUE;
    RememberAnimationOrigin();
    m_savedTopMost = IsTopMost();
    SetTopMost(TRUE);
    m_shownForAnimation = m_hidden;
    if (m_hidden) ShowLix();
    BOOL unrolled = m_tabMode && m_tabRolled;
    if (unrolled) RollTab(FALSE);
    m_surface->AnimateSpin();
    if (unrolled) {
        RollTab(TRUE);
        m_mouseTracked = FALSE;
    }
    if (m_shownForAnimation) {
        HideLix();
        m_mouseTracked = FALSE;
    }
    SetTopMost(m_savedTopMost);
    m_animating = FALSE;
}

void CLixObject::AnimateLixAround()
{
    RECT window;
    GetWindowRect(&window);
    if (!m_animating) {
        m_animating = TRUE;
        m_shownForAnimation = m_hidden;
        ShowLix();
        m_savedTopMost = IsTopMost();
        SetTopMost(TRUE);
        if (!IsActiveWindow()) {
            SetFocus();
            m_mouseTracked = TRUE;
        }
        if (m_tabMode) {
            if (m_tabRolled) RollTab(FALSE);
            KillTimer(IDT_LIX_TAB);
            m_tabRolled = FALSE;
        }
        GetWindowRect(&window);
        RememberAnimationOrigin();
        int width = window.right - window.left, height = window.bottom - window.top;
        m_animCentreX = ::GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
        m_animCentreY = ::GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2 + kCircleRadius;
        for (int i = 0; i < kCentreSteps; ++i)
            MoveWindowTo(StepToward(m_animOriginX, m_animCentreX, i, kCentreSteps),
                         StepToward(m_animOriginY, m_animCentreY, i, kCentreSteps));
        MoveWindowTo(m_animCentreX, m_animCentreY);
        SetTimer(IDT_LIX_SHAKE, 50, nullptr);
        return;
    }
    KillTimer(IDT_LIX_SHAKE);
    m_animAngle = 0;
    int currentX = window.left, currentY = window.top;
    for (int i = kCentreSteps; i >= 1; --i)
        MoveWindowTo(StepToward(m_animOriginX, currentX, i, kCentreSteps),
                     StepToward(m_animOriginY, currentY, i, kCentreSteps));
    MoveWindowTo(m_animOriginX, m_animOriginY);
    if (m_tabMode && !m_shownForAnimation) {
        RollTab(TRUE);
        m_mouseTracked = FALSE;
    }
    SetTopMost(m_savedTopMost);
    if (m_shownForAnimation) {
        HideLix();
        m_mouseTracked = FALSE;
    }
    m_animating = FALSE;
}

// One step of the circle around the point 60 pixels above the centre position.
void CLixObject::ShakeStep()
{
    m_animAngle += kAngleStep;
    double a = m_animAngle * 3.14159265358979323846 / 360.0;
    MoveWindowTo(static_cast<int>(sin(a) * kCircleRadius + m_animCentreX),
                 static_cast<int>(cos(a) * kCircleRadius + m_animCentreY - kCircleRadius));
}

void CLixObject::ShowBoxLater(const CString& text)
{
    m_waitingBox = text;
    PostMessage(WMU_LIX_SHOW_BOX);
}

// Nothing of the widget is touched once the box has returned: an exit meanwhile destroyed the
// widget, and the box with it. The box is captioned with the widget's label, in its language:
// without a caption the system would give its own word for an error.
void CLixObject::ShowWaitingBox()
{
    CString text = m_waitingBox;
    m_waitingBox.Empty();
    if (!text.IsEmpty()) AfxShowMessageBox(m_hWnd, text, GetLabel(), MB_OK);
}

void CLixObject::SetAlarm(BOOL on, const CString& time)
{
    if (time == CLixInstanceFile::kNoAlarm || time.GetLength() != 14) {
        m_alarmOn = FALSE;
        m_alarmTime = CLixInstanceFile::kNoAlarm;
    } else {
        m_alarmOn = on;
        m_alarmTime = time;  // kept for the next use of the dialog when off
    }
    // The next tick looks only at what comes after this moment: a time already past when it
    // is set must not fire, even when the previous tick lies further back than that time.
    m_lastAlarmTick = LocalTimeStamp();
    if (m_alarmOn) SetTimer(IDT_LIX_ALARM, 990, nullptr);
    else KillTimer(IDT_LIX_ALARM);
    SetButtonState(m_buttons[kBtnAlarm], kBtnAlarm, m_alarmOn);
    SaveLix();
    ::PostMessageA(m_hostWnd, WMU_LIX_CHANGED, 0, 0);
}
