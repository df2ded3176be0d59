#include "PellarnObject.h"
#include "CStdioFile.h"
#include "FilePath.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
#include "LixMenuItems.h"

#include "NumberText.h"

namespace {

const char* const kHandPrefix[CPellarnObject::kHandCount] = { "Hour", "Minute", "Second" };

} // namespace

BEGIN_MESSAGE_MAP(CPellarnObject, CLixObject)
    ON_WM_TIMER()
    ON_COMMAND(IDM_CLOCK_SHOWSECOND, OnShowSecond)
END_MESSAGE_MAP()

CPellarnObject::CPellarnObject(CWnd* parent) : CLixObject(parent)
{
    SetAlarmSupported(1);
    SetResizable(0);
    SetSkinMenu(1);
    SetAutoHide(0);
}

ClockAngles CPellarnObject::Now() const
{
    SYSTEMTIME now;
    ReadLocalTime(&now);
    return ClockAngles::At(now);
}

BOOL CPellarnObject::OnInitDialog()
{
    CLixObject::OnInitDialog();
    SetTimer(IDT_CLOCK_TICK, 999, nullptr);
    return TRUE;
}

void CPellarnObject::OnCreateLayers()
{
    for (HandSkin& hand : m_hands) hand.layer = new CLayerStatic(GetSurface(), 20, 20, 50, 50, TRUE);
}

void CPellarnObject::OnLoadSkin()
{
    CString folder = GetSkinFolder();
    for (int h = 0; h < kHandCount; ++h) {
        CString prefix = kHandPrefix[h];
        HandSkin& hand = m_hands[h];
        hand.x = GetSkinInt(prefix + "PosX", 85);
        hand.y = GetSkinInt(prefix + "PosY", 5);
        hand.width = GetSkinInt(prefix + "Width", 15);
        hand.height = GetSkinInt(prefix + "Height", 15);
        hand.image = PathInsideFolder(folder, GetSkinString(prefix + "ImgFileName", ""));
    }
}

void CPellarnObject::OnApplySkin()
{
    for (HandSkin& hand : m_hands) {
        hand.layer->GetElement()->SetPos(hand.x, hand.y);
        hand.layer->GetElement()->Resize(hand.width, hand.height);
        hand.layer->SetImage(hand.image, 0, 0, 0, 0);  // also turns the hand back to 0
    }
    m_hands[kSecond].layer->GetElement()->Show(m_showSecond);
    // The image load has just reset the layers: set every angle without comparing.
    ClockAngles now = Now();
    const int angles[kHandCount] = { now.hour, now.minute, now.second };
    for (int h = 0; h < kHandCount; ++h) {
        m_hands[h].angle = angles[h];
        m_hands[h].layer->SetAngle(angles[h]);
    }
    InvalidateHand(kHour);
    InvalidateHand(kMinute);
    if (m_showSecond) InvalidateHand(kSecond);
}

void CPellarnObject::OnBuildMenu()
{
    static const LixMenuItem kItems[] = {
        { MenuAt(0), MF_STRING, IDM_CLOCK_SHOWSECOND, "MenuShowSecond", nullptr },
        { MenuAt(1), MF_SEPARATOR, 0, nullptr, nullptr },
    };
    InsertLixMenuItems(*this, *GetPopupMenu(FALSE), kItems);
}

void CPellarnObject::OnUpdateMenu()
{
    GetPopupMenu(FALSE)->CheckMenuItem(IDM_CLOCK_SHOWSECOND, MF_BYCOMMAND | (m_showSecond ? MF_CHECKED : MF_UNCHECKED));
}

void CPellarnObject::SaveLixLines(CStdioFile* file) { file->WriteString(m_showSecond ? "1\n" : "0\n"); }

void CPellarnObject::LoadLixLines(CStdioFile* file)
{
    CString line;
    if (file->ReadString(line)) m_showSecond = CNumberText::ReadClamped(line) != 0;
}

BOOL CPellarnObject::TurnHand(Hand hand, int angle)
{
    if (m_hands[hand].angle == angle) return FALSE;
    m_hands[hand].angle = angle;
    m_hands[hand].layer->SetAngle(angle);
    return TRUE;
}

void CPellarnObject::InvalidateHand(Hand hand) { m_hands[hand].layer->GetElement()->Invalidate(); }

void CPellarnObject::OnInitLix()
{
    m_hands[kSecond].layer->GetElement()->Show(m_showSecond);
    ClockAngles now = Now();
    if (TurnHand(kHour, now.hour)) InvalidateHand(kHour);
    if (TurnHand(kMinute, now.minute)) InvalidateHand(kMinute);
    if (TurnHand(kSecond, now.second) && m_showSecond) InvalidateHand(kSecond);
}

void CPellarnObject::Tick()
{
    SYSTEMTIME now;
    ReadLocalTime(&now);
    CString tabText;
    tabText.Format("%s %02u:%02u:%02u", static_cast<const char*>(GetTitle()), now.wHour, now.wMinute, now.wSecond);
    GetSurface()->SetTabText(tabText);

    ClockAngles angles = ClockAngles::At(now);
    BOOL changed[kHandCount] = { TurnHand(kHour, angles.hour), TurnHand(kMinute, angles.minute),
                                 m_showSecond && TurnHand(kSecond, angles.second) };
    // Nothing is drawn while rolled into the tab: the next full drawing shows the hands.
    if (IsTabMode() && IsTabRolled()) return;
    for (int h = 0; h < kHandCount; ++h)
        if (changed[h]) InvalidateHand(static_cast<Hand>(h));
}

void CPellarnObject::OnTimer(UINT_PTR id)
{
    if (id == IDT_CLOCK_TICK) Tick();
    CLixObject::OnTimer(id);
}

void CPellarnObject::OnShowSecond()
{
    ChangeSavedState(m_showSecond, !m_showSecond);
    m_hands[kSecond].layer->GetElement()->Show(m_showSecond);
    if (m_showSecond && TurnHand(kSecond, Now().second)) InvalidateHand(kSecond);
    InvalidateHand(kSecond);
}
