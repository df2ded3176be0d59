#include "ForecastRow.h"
#include "LayerSurface.h"

CForecastRow::CForecastRow(CLayerSurface* surface, int x, int y, const ForecastRowContent& content,
                           const ForecastRowSkin& skin, const LixControlLook& look, std::function<void()> askDressing)
    : CLayerLink(surface, x, y, skin.width, skin.height, TRUE), m_content(content), m_skin(skin), m_look(look),
      m_askDressing(std::move(askDressing))
{
    m_element.SetFixed(FALSE);
    m_element.SetUserData3(reinterpret_cast<LONG_PTR>(&m_content.target));
    m_element.SetUserData4(reinterpret_cast<LONG_PTR>(&m_content.html));
    m_element.SetUserData5(reinterpret_cast<LONG_PTR>(&m_content.image));
    SetTarget(m_content.target);
}

void CForecastRow::Dress()
{
    if (m_dressed) return;
    m_dressed = TRUE;
    const ForecastRowSkin& s = m_skin;
    ApplyControlLook(this, m_look);
    SetImage(m_content.image, s.iconMarginLeft, s.iconMarginTop, s.iconMarginRight, s.iconMarginBottom);
    SetHtmlText(m_content.html, s.htmlMarginLeft, s.htmlMarginTop, s.htmlMarginRight, s.htmlMarginBottom);
    SetHtmlHPosition(0);
    SetHtmlVPosition(0);
    m_element.GetSurface()->NoteWindowOnDemand();
}

// Drawn blank this time: the widget dresses it in its next slice and draws it again.
void CForecastRow::PrepareToShow()
{
    if (!m_dressed) m_askDressing();
}

BOOL CForecastRow::CreateControlWindow(const RECT& rect, DWORD style)
{
    return m_dressed && CLayerLink::CreateControlWindow(rect, style);
}
