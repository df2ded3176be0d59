#pragma once
// One row of the weather list. A feed may list a thousand days, and dressing a row (its look,
// its icon, its text drawn once, its window) costs milliseconds: a row is made light, with its
// place, its messages and what it shows, and dressed by the widget's row slices when it comes
// into view, a few at a time, so that a jump of the list holds the thread no longer than a
// slice. Most rows of a long feed are never dressed.
#include <functional>
#include "LayerLink.h"
#include "LixControlLook.h"

// The look every row shares (the Today* keys) and the three row templates.
struct ForecastRowSkin
{
    int width, height, spacing;
    int iconMarginLeft, iconMarginTop, iconMarginRight, iconMarginBottom;
    int htmlMarginLeft, htmlMarginTop, htmlMarginRight, htmlMarginBottom;
    CString todayHtml, daysHtml, poweredByHtml;
};

// What one row shows, before it is made, and its tooltip (empty: none).
struct ForecastRowContent
{
    CString target, html, image, tip;
};

class CForecastRow : public CLayerLink
{
public:
    // The skin and the look are the widget's, which outlives its rows; the row asks the widget
    // to dress it when it is drawn in view undressed. The row's element carries its target, text
    // and image (user data 3, 4 and 5) for whoever walks the list.
    CForecastRow(CLayerSurface* surface, int x, int y, const ForecastRowContent& content, const ForecastRowSkin& skin,
                 const LixControlLook& look, std::function<void()> askDressing);

    BOOL HasTip() const { return !m_content.tip.IsEmpty(); }
    // TRUE once the row is dressed and its picture composed: drawing it only copies it.
    BOOL IsReady() const { return m_composed; }
    // One step nearer to ready, a few milliseconds each, so that a slice can stop between
    // them: first the look, the icon, the text and the window (when the pointer comes), then
    // the picture composed of them, when the element is invalidated.
    void PrepareStep();

    void PrepareToShow() override;
    // No window before the row is dressed, whoever asks for one.
    BOOL CreateControlWindow(const RECT& rect, DWORD style) override;

private:
    void Dress();

    const ForecastRowContent m_content;
    const ForecastRowSkin& m_skin;
    const LixControlLook& m_look;
    const std::function<void()> m_askDressing;
    BOOL m_dressed = FALSE;
    BOOL m_composed = FALSE;
};
