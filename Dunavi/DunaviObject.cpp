#include "DunaviObject.h"
#include "CStdioFile.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
#include "LixMenuItems.h"
#include "NumberText.h"

#include <stdlib.h>

namespace {

const UINT kSoon = 100;  // ms from a change to the refresh that shows it
const UINT kToolTipPeriod = 60000;
const UINT kInterfacesPeriod = 10000;
const int kShortestInterval = 1000;
const int kToolTipLines = 5;

} // namespace

BEGIN_MESSAGE_MAP(CDunaviObject, CLixObject)
    ON_WM_TIMER()
    ON_COMMAND_RANGE(IDM_METER_REFRESH_NONE, IDM_METER_REFRESH_60S, OnRefreshInterval)
    ON_COMMAND_RANGE(IDM_METER_PRESET_FIRST, IDM_METER_PRESET_LAST, OnMeterPreset)
END_MESSAGE_MAP()

CDunaviObject::CDunaviObject(CWnd* parent) : CLixObject(parent)
{
    SetAlarmSupported(1);
    SetResizable(1);
    SetSkinMenu(1);
    SetAutoHide(0);
}

CDunaviObject::~CDunaviObject() = default;

BOOL CDunaviObject::OnInitDialog()
{
    CLixObject::OnInitDialog();
    RefreshSoon();
    SetTimer(IDT_METER_TOOLTIP, kToolTipPeriod, nullptr);
    SetTimer(IDT_METER_INTERFACES, kInterfacesPeriod, nullptr);
    return TRUE;
}

void CDunaviObject::SetTitle(const CString& text, BOOL notify)
{
    CLixObject::SetTitle(text, notify);
    m_value = -1.0f;
    RefreshSoon();
}

void CDunaviObject::RefreshSoon()
{
    if (!GetSafeHwnd()) return;
    SetTimer(IDT_METER_REFRESH, kSoon, nullptr);
    m_refreshPeriod = kSoon;
}

void CDunaviObject::ExpandMeterText(CString& text) { m_figures.Expand(text, m_value, m_unit); }

CString CDunaviObject::BuildToolTipText()
{
    CString text;
    for (int line = 1; line <= kToolTipLines; ++line) {
        CString key;
        key.Format("ToolTipInfo%d", line);
        text += GetTradText(GetLanguage(), key, key);
    }
    return text;
}

void CDunaviObject::OnLoadToolTipTexts()
{
    CString text = BuildToolTipText();
    ExpandMeterText(text);
    GetToolTip()->AddTool(m_meter, text, nullptr, 0);
}

void CDunaviObject::UpdateToolTip()
{
    CString text = BuildToolTipText();
    ExpandMeterText(text);
    GetToolTip()->UpdateTipText(text, m_meter, 0);
}

void CDunaviObject::OnCreateLayers() { m_meter = new CLayerStatic(GetSurface(), 0, 0, 100, 100); }

void CDunaviObject::OnLoadSkin()
{
    CLixSkinSource& skin = *this;
    m_meterSkin.Load(skin, GetSkinFolder());
}

float CDunaviObject::ReadGaugeValue()
{
    CString gauge = m_gauge;
    ExpandMeterText(gauge);
    return static_cast<float>(strtol(gauge, nullptr, 10));
}

int CDunaviObject::LevelOf(float value)
{
    int level = static_cast<int>(value);
    return level < 0 ? 0 : level > 100 ? 100 : level;
}

void CDunaviObject::OnApplySkin()
{
    m_value = ReadGaugeValue();
    CString title = GetTitle();
    ExpandMeterText(title);
    const DunaviSkin& s = m_meterSkin;
    m_meter->SetImageLast(s.backgroundLast);
    m_meter->SetBackgroundImage(s.backgroundImage, s.cutLeft, s.cutTop, s.cutRight, s.cutBottom);
    // The bar's colour resets its level and margins: they follow it.
    m_meter->SetMeter(s.meterDirection, s.meterAlpha, s.meterRed, s.meterGreen, s.meterBlue);
    m_meter->SetMeterMargins(s.meterMarginLeft, s.meterMarginTop, s.meterMarginRight, s.meterMarginBottom);
    m_shownLevel = LevelOf(m_value);
    m_meter->SetMeterLevel(m_shownLevel);
    m_meter->SetText(title, s.titleFont, s.titleSize, s.titleType, s.titleVPos, s.titleHPos, s.titleDirection,
                     s.titleAlpha, s.titleRed, s.titleGreen, s.titleBlue);
    m_meter->SetTextOutline(s.outlineAlpha, s.outlineRed, s.outlineGreen, s.outlineBlue);
    m_meter->SetTextMargins(s.titleMarginLeft, s.titleMarginTop, s.titleMarginRight, s.titleMarginBottom);
    m_meter->SetTextShadowed(s.titleShadowed);
    // What the layer shows now is what the next refresh compares with.
    m_shownTitle = title;
    GetSurface()->SetTabText(title);
    m_meter->GetElement()->Invalidate();
    RefreshSoon();
}

void CDunaviObject::OnLayout(int* width, int* height)
{
    const DunaviSkin& s = m_meterSkin;
    CLayerElement* element = m_meter->GetElement();
    element->SetPos(s.marginLeft, s.marginTop);
    element->Resize(*width - s.marginRight - s.marginLeft, *height - s.marginBottom - s.marginTop);
}

void CDunaviObject::Refresh()
{
    m_value = ReadGaugeValue();
    CString title = GetTitle();
    ExpandMeterText(title);
    BOOL changed = FALSE;
    if (title != m_shownTitle) {
        m_shownTitle = title;
        m_meter->UpdateText(title);
        changed = TRUE;
    }
    // The level is pushed whenever it changes, whether the text did or not.
    int level = LevelOf(m_value);
    if (level != m_shownLevel) {
        m_shownLevel = level;
        m_meter->SetMeterLevel(level);
        changed = TRUE;
    }
    if (changed) m_meter->GetElement()->Invalidate();
    // The framework writes the raw title on the tab when it enters the tab mode: the tab keeps
    // the expanded one (an equal text costs nothing).
    GetSurface()->SetTabText(m_shownTitle);
    // Below a second (the shortest choice, or a shorter interval from an instance file) the meter
    // refreshes every tenth of a second, and its value reads -1 between two refreshes.
    if (m_interval < kShortestInterval) {
        ChangeSavedState(m_interval, 0);
        m_value = -1.0f;
    }
    const UINT period = m_interval >= kShortestInterval ? static_cast<UINT>(m_interval) : kSoon;
    // A timer that already runs at the period keeps running: arming it again at every refresh
    // would cost two server calls each time.
    if (m_refreshPeriod != period) SetTimer(IDT_METER_REFRESH, period, nullptr);
    m_refreshPeriod = period;
}

void CDunaviObject::OnTimer(UINT_PTR id)
{
    if (id == IDT_METER_REFRESH) Refresh();
    else if (id == IDT_METER_TOOLTIP) UpdateToolTip();
    else if (id == IDT_METER_INTERFACES) m_figures.RefreshInterfaces();
    CLixObject::OnTimer(id);
}

void CDunaviObject::OnBuildMenu()
{
    int language = GetLanguage();
    m_metersMenu.CreatePopupMenu();
    for (const MeterPreset& preset : kMeterPresets)
        m_metersMenu.AppendMenu(MF_STRING, preset.command, GetTradText(language, preset.menuKey, preset.menuKey));
    m_refreshMenu.CreatePopupMenu();
    for (const RefreshChoice& choice : kRefreshChoices)
        m_refreshMenu.AppendMenu(MF_STRING, choice.command,
                                 choice.interval == 0 ? GetTradText(language, choice.text, choice.text) : CString(choice.text));
    const LixMenuItem items[] = {
        { MenuAt(0), MF_POPUP, SubMenuCommand(m_metersMenu.Detach()), "MenuMeters", nullptr },
        { MenuAt(1), MF_POPUP, SubMenuCommand(m_refreshMenu.Detach()), "MenuRefreshTime", nullptr },
        { MenuAt(2), MF_SEPARATOR, 0, nullptr, nullptr },
    };
    InsertLixMenuItems(*this, *GetPopupMenu(FALSE), items);
}

void CDunaviObject::OnUpdateMenu()
{
    CMenu* menu = GetPopupMenu(FALSE);
    for (const RefreshChoice& choice : kRefreshChoices)
        menu->CheckMenuItem(choice.command, MF_BYCOMMAND | (m_interval == choice.interval ? MF_CHECKED : MF_UNCHECKED));
}

void CDunaviObject::OnRefreshInterval(UINT id)
{
    for (const RefreshChoice& choice : kRefreshChoices)
        if (choice.command == id) ChangeSavedState(m_interval, choice.interval);
    m_value = -1.0f;
    RefreshSoon();
}

void CDunaviObject::OnMeterPreset(UINT id)
{
    const MeterPreset& preset = kMeterPresets[id - IDM_METER_PRESET_FIRST];
    SetTitle(preset.title, TRUE);
    ChangeSavedState(m_gauge, CString(preset.gauge));
    ChangeSavedState(m_unit, CString(preset.unit));
    ChangeSavedState(m_interval, preset.interval);
    m_value = -1.0f;
    RefreshSoon();
}

void CDunaviObject::SaveLixLines(CStdioFile* file)
{
    CString interval;
    interval.Format("%d", m_interval);
    file->WriteString(interval + "\n" + m_gauge + "\n" + m_unit + "\n");
}

void CDunaviObject::LoadLixLines(CStdioFile* file)
{
    CString line;
    if (!file->ReadString(line)) return;
    m_interval = CNumberText::ReadClamped(line);
    if (!file->ReadString(m_gauge)) return;
    file->ReadString(m_unit);
}
