// The rows of the weather widget's list: the today row, one row per following day, the provider
// row, or the one message row that replaces them all (a refusal's message row stands above the
// last forecast instead).
//
// A feed may list many days, and each row costs its drawing: the rows are made a slice at a
// time on a timer, so that the other widgets sharing this thread keep answering meanwhile.
#include "NetworkState.h"
#include "SarvodObject.h"
#include "ForecastText.h"
#include "LayerLink.h"
#include "LayerScrollV.h"
#include "LayerSurface.h"
#include "LayerWiring.h"
#include "WebDownload.h"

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

// One slice of rows: at most this many, and no more once this many milliseconds have gone.
const size_t kRowsPerSlice = 20;
const DWORD kSliceMilliseconds = 15;
// From one slice to the next: time for the thread's other messages.
const UINT kSliceInterval = 10;

CString* RowText(LONG_PTR word) { return reinterpret_cast<CString*>(word); }

} // namespace

void CSarvodObject::ShowForecast(const Forecast& forecast)
{
    std::vector<ForecastRowContent> rows;
    AddForecastRows(rows, forecast);
    ShowRows(std::move(rows));
}

// A download refused for its size or its redirections: its message above the last forecast.
void CSarvodObject::ShowRefusal(const char* key, const CString& url)
{
    std::vector<ForecastRowContent> rows = { MessageRow(key, url) };
    if (m_hasForecast) AddForecastRows(rows, m_lastForecast);
    ShowRows(std::move(rows));
}

void CSarvodObject::ShowMessageRow(const char* key, const CString& url) { ShowRows({ MessageRow(key, url) }); }

void CSarvodObject::AddForecastRows(std::vector<ForecastRowContent>& rows, const Forecast& forecast)
{
    if (forecast.hasToday) rows.push_back(TodayRow(forecast.today));
    const std::vector<CString> dayNames = DayNames();
    for (const ForecastDay& day : forecast.days) rows.push_back(DayRow(day, dayNames));
    rows.push_back(ProviderRow());
}

ForecastRowContent CSarvodObject::TodayRow(const ForecastToday& today)
{
    CString html = m_rowSkin.todayHtml;
    html.Replace("%TEMP%", ForecastText::Temperature(today.temperature, m_convert != 0));
    html.Replace("%TOWN%", ForecastText::EscapeMarkup(today.place));
    return { GetDataString("NavigateURL", "") + m_townCode, html, IconPath(today.icon) };
}

ForecastRowContent CSarvodObject::DayRow(const ForecastDay& day, const std::vector<CString>& dayNames)
{
    CString html = m_rowSkin.daysHtml;
    html.Replace("%TEMP%", ForecastText::Temperature(day.high, m_convert != 0));
    html.Replace("%DAY%", ForecastText::EscapeMarkup(day.weekday));
    for (size_t i = 0; i < dayNames.size(); ++i) html.Replace(kDayNames[i].english, dayNames[i]);
    return { CString(), html, IconPath(day.icon) };
}

ForecastRowContent CSarvodObject::ProviderRow()
{
    return { kProviderHome, m_rowSkin.poweredByHtml, GetSkinFolder() + "WeatherIcons\\TWCLogo.png" };
}

// The message of the key; with an address, the address under it, as the user can find it in the
// library's data file.
ForecastRowContent CSarvodObject::MessageRow(const char* key, const CString& url)
{
    CString html = GetTradText(GetLanguage(), key, "");
    if (!url.IsEmpty()) {
        CString address = GetTradText(GetLanguage(), "MsgFailedAddress", "Address: %s");
        address.Replace("%s", ForecastText::EscapeMarkup(WebDownload::ShownAddress(url)));
        html += "<br>" + address;
    }
    return { CString(), html, CString() };
}

// An icon code names a file of the skin only when it cannot step out of its folder.
CString CSarvodObject::IconPath(const CString& code)
{
    return ForecastText::IsSafeCode(code) ? GetSkinFolder() + "WeatherIcons\\" + code + ".png" : CString();
}

// The translated day names, in the order of kDayNames, read once for all the rows.
std::vector<CString> CSarvodObject::DayNames()
{
    std::vector<CString> names;
    for (const DayName& day : kDayNames) names.push_back(GetTradText(GetLanguage(), day.key, day.english));
    return names;
}

void CSarvodObject::ShowRows(std::vector<ForecastRowContent> rows)
{
    ClearRows();
    m_pendingRows = std::move(rows);
    m_nextRow = 0;
    AddRowSlice();
}

void CSarvodObject::AddRowSlice()
{
    const DWORD start = ::GetTickCount();
    for (size_t made = 0; m_nextRow < m_pendingRows.size() && made < kRowsPerSlice; ++made) {
        AddRow(m_pendingRows[m_nextRow++]);
        if (::GetTickCount() - start >= kSliceMilliseconds) break;
    }
    ShowNewRows();
    if (IsMakingRows()) {
        SetTimer(IDT_WEATHER_ROWS, kSliceInterval, nullptr);
        return;
    }
    KillTimer(IDT_WEATHER_ROWS);
    m_pendingRows.clear();
    m_nextRow = 0;
}

void CSarvodObject::AddRow(const ForecastRowContent& content)
{
    CLayerSurface* surface = GetSurface();
    surface->SetScrollX(0);
    surface->SetScrollY(0);
    Gdiplus::Rect container;
    surface->GetContainerRect(&container);
    int top = container.Y;
    if (surface->GetScrollingCount() > 0) {
        SIZE size;
        surface->GetContentSize(&size);
        top = container.Y + size.cy + m_rowSkin.spacing;
    }
    CLayerLink* row = new CLayerLink(surface, container.X, top, m_rowSkin.width, m_rowSkin.height);
    CLayerElement* element = row->GetElement();
    element->SetFixed(FALSE);
    element->SetUserData3(reinterpret_cast<LONG_PTR>(new CString(content.target)));
    element->SetUserData4(reinterpret_cast<LONG_PTR>(new CString(content.html)));
    element->SetUserData5(reinterpret_cast<LONG_PTR>(new CString(content.image)));
    row->SetTarget(content.target);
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

// Every row goes, and so do the rows not made yet.
void CSarvodObject::ClearRows()
{
    m_pendingRows.clear();
    m_nextRow = 0;
    if (GetSafeHwnd()) KillTimer(IDT_WEATHER_ROWS);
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
