#pragma once
// The system-meters widget: one figure of the computer (processor load, memory, disk space or
// the traffic of a network interface) as a bar and a line of text on a single skinned layer.
// What it shows is defined by texts with placeholders: the gauge, whose figure read as an
// integer is the bar level in percent, and the widget's title, whose expansion is the text on
// the meter and on its tab. Presets from the context menu set both, with a unit and a refresh
// interval; everything runs on timers of the widget window.
#include "DunaviSkin.h"
#include "LixObject.h"
#include "MeterFigures.h"
#include "MeterPresets.h"
#include "LixMessages.h"

class CLayerStatic;

class CDunaviObject : public CLixObject
{
public:
    explicit CDunaviObject(CWnd* parent);
    ~CDunaviObject() override;

    BOOL OnInitDialog() override;
    void SetTitle(const CString& text, BOOL notify) override;
    void OnLoadToolTipTexts() override;
    void OnCreateLayers() override;
    void OnLoadSkin() override;
    void OnApplySkin() override;
    void OnBuildMenu() override;
    void OnUpdateMenu() override;
    void LoadLixLines(CStdioFile* file) override;
    void SaveLixLines(CStdioFile* file) override;
    void OnLayout(int* width, int* height) override;

    // Replaces the placeholders of the text with the computer's figures.
    void ExpandMeterText(CString& text);
    // The tooltip's text before expansion: the five ToolTipInfo translations joined.
    CString BuildToolTipText();

    CLayerStatic* GetMeterLayer() const { return m_meter; }
    int GetRefreshInterval() const { return m_interval; }
    const CString& GetGauge() const { return m_gauge; }
    const CString& GetUnit() const { return m_unit; }
    float GetValue() const { return m_value; }
    const CString& GetShownTitle() const { return m_shownTitle; }
    int GetShownLevel() const { return m_shownLevel; }
    CMeterFigures& GetFigures() { return m_figures; }

protected:
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnRefreshInterval(UINT id);
    afx_msg void OnMeterPreset(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void Refresh();
    void UpdateToolTip();
    // The refresh 100 ms from now: after any change of what the meter shows.
    void RefreshSoon();
    // The gauge's figure as an integer: leading blanks, a sign and the leading digits.
    float ReadGaugeValue();
    static int LevelOf(float value);

    CLayerStatic* m_meter = nullptr;
    CMenu m_metersMenu;
    CMenu m_refreshMenu;
    int m_interval = 1000;
    UINT m_refreshPeriod = 0;  // the period the refresh timer runs at; 0 when it is not armed
    CString m_gauge;
    float m_value = -1.0f;
    CString m_unit;
    CString m_shownTitle;
    int m_shownLevel = -1;  // none pushed yet
    CMeterFigures m_figures;
    DunaviSkin m_meterSkin;
};
