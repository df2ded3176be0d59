// The rows of the weather widget's list: the today row, one row per following day, the provider
// row, or the one message row that replaces them all.
#include "NetworkState.h"
#include "SarvodObject.h"
#include "ForecastText.h"
#include "LayerLink.h"
#include "LayerScrollV.h"
#include "LayerSurface.h"
#include "LayerWiring.h"

#include <vector>

namespace {

// The provider's home page, opened by the provider row.
const char kProviderHome[] = "http://www.weather.com/";

struct DayName
{
    const char* english;
    const char* key;
};
const DayName kDayNames[] = {
    { "Monday", "TxtMonday" }, { "Tuesday", "TxtTuesday" }, { "Wednesday", "TxtWednesday" },
    { "Thursday", "TxtThursday" }, { "Friday", "TxtFriday" }, { "Saturday", "TxtSaturday" },
    { "Sunday", "TxtSunday" },
};

CString* RowText(LONG_PTR word) { return reinterpret_cast<CString*>(word); }

} // namespace

void CSarvodObject::BuildRows(IXMLDOMNode* root)
{
    if (!root) return;
    CComRef<IXMLDOMNodeList> current;
    CComRef<IXMLDOMNode> node;
    if (CXmlDocument::SelectNodes(root, "//cc", current) && current->nextNode(node.Out()) == S_OK && node)
        AddTodayRow(node.Get());
    CComRef<IXMLDOMNodeList> days;
    if (CXmlDocument::SelectNodes(root, "//dayf/day", days)) {
        days->nextNode(node.Out());  // the first day is today
        while (days->nextNode(node.Out()) == S_OK && node) AddDayRow(node.Get());
    }
    AddProviderRow();
}

void CSarvodObject::AddTodayRow(IXMLDOMNode* current)
{
    CString html = m_rowSkin.todayHtml;
    html.Replace("%TEMP%", ForecastText::Temperature(CXmlDocument::ValueOf(current, "tmp"), m_convert != 0));
    html.Replace("%TOWN%", ForecastText::EscapeMarkup(CXmlDocument::ValueOf(current, "obst")));
    AddRow(GetDataString("NavigateURL", "") + m_townCode, html, IconPath(CXmlDocument::ValueOf(current, "icon")));
}

void CSarvodObject::AddDayRow(IXMLDOMNode* day)
{
    CString html = m_rowSkin.daysHtml;
    html.Replace("%TEMP%", ForecastText::Temperature(CXmlDocument::ValueOf(day, "hi"), m_convert != 0));
    html.Replace("%DAY%", ForecastText::EscapeMarkup(CXmlDocument::ValueOf(day, "@t")));
    AddRow("", TranslateDayNames(html), IconPath(CXmlDocument::ValueOf(day, "part[@p=\"d\"]/icon")));
}

void CSarvodObject::AddProviderRow()
{
    AddRow(kProviderHome, m_rowSkin.poweredByHtml, GetSkinFolder() + "WeatherIcons\\TWCLogo.png");
}

// An icon code names a file of the skin only when it cannot step out of its folder.
CString CSarvodObject::IconPath(const CString& code)
{
    return ForecastText::IsSafeCode(code) ? GetSkinFolder() + "WeatherIcons\\" + code + ".png" : CString();
}

CString CSarvodObject::TranslateDayNames(CString text)
{
    for (const DayName& day : kDayNames) text.Replace(day.english, GetTradText(GetLanguage(), day.key, day.english));
    return text;
}

void CSarvodObject::AddRow(const CString& target, const CString& html, const CString& image)
{
    CLayerSurface* surface = GetSurface();
    surface->SetScrollX(0);
    surface->SetScrollY(0);
    Gdiplus::Rect container;
    surface->GetContainerRect(&container);
    int top = container.Y;
    if (surface->GetScrollingCount() > 0) {
        SIZE content;
        surface->GetContentSize(&content);
        top = container.Y + content.cy + m_rowSkin.spacing;
    }
    CLayerLink* row = new CLayerLink(surface, container.X, top, m_rowSkin.width, m_rowSkin.height);
    CLayerElement* element = row->GetElement();
    element->SetFixed(FALSE);
    element->SetUserData3(reinterpret_cast<LONG_PTR>(new CString(target)));
    element->SetUserData4(reinterpret_cast<LONG_PTR>(new CString(html)));
    element->SetUserData5(reinterpret_cast<LONG_PTR>(new CString(image)));
    row->SetTarget(target);
    element->SetOwnerWindow(GetSafeHwnd());
    CLayerWiring().Move(WMU_LIX_HOVER).RightClick(WM_RBUTTONDOWN).ApplyTo(element);
    StyleRow(row);
}

void CSarvodObject::StyleRow(CLayerLink* row)
{
    CLayerElement* element = row->GetElement();
    const ForecastRowSkin& s = m_rowSkin;
    ApplyControlLook(row, m_rowLook);
    row->SetImage(*RowText(element->GetUserData5()), s.iconMarginLeft, s.iconMarginTop, s.iconMarginRight,
                  s.iconMarginBottom);
    row->SetHtmlText(*RowText(element->GetUserData4()), s.htmlMarginLeft, s.htmlMarginTop, s.htmlMarginRight,
                     s.htmlMarginBottom);
    row->SetHtmlHPosition(0);
    row->SetHtmlVPosition(0);
    element->Invalidate();
}

void CSarvodObject::ClearRows()
{
    CLayerSurface* surface = GetSurface();
    if (!surface) return;
    std::vector<CLayerElement*> rows;
    for (CLayerElement* element = surface->GetFirstScrolling(); element; element = surface->GetNextScrolling())
        rows.push_back(element);
    for (CLayerElement* row : rows) {
        delete RowText(row->GetUserData3());
        delete RowText(row->GetUserData4());
        delete RowText(row->GetUserData5());
        row->Destroy();
    }
}

void CSarvodObject::ShowMessageRow(const char* key)
{
    ClearRows();
    AddRow("", GetTradText(GetLanguage(), key, ""), "");
    ShowNewRows();
}

void CSarvodObject::ShowNewRows()
{
    UpdateLayout();
    ResetList();
    GetSurface()->RenderContainer();
}

void CSarvodObject::ResetList()
{
    m_list->SetPos(0);
    GetSurface()->ScrollToPercentY(0);
    GetSurface()->ScrollToPercentX(0);
    m_list->GetElement()->Invalidate();
}
