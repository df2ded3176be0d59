// The rows of the weather widget's list: the today row, one row per following day, the provider
// row, or the one message row that replaces them all (a refusal's message row stands above the
// last forecast instead).
//
// A feed may list many days. Each row is made light and dressed only when it comes into view
// (CForecastRow). The rows are made, and those in view readied first, a slice of time at a time
// on a timer, each followed by a slice that draws them, so that the other widgets sharing this
// thread keep answering meanwhile; a row scrolled into view later is dressed by the same slices.
#include "NetworkState.h"
#include "SarvodObject.h"
#include <algorithm>
#include <functional>
#include "ForecastText.h"
#include "HtmlMeasure.h"
#include "LayerScrollV.h"
#include "LayerSurface.h"
#include "LayerWiring.h"
#include "PPToolTip.h"
#include "TextFit.h"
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

// How long one slice may ready rows (milliseconds); its drawing is the next slice's.
const DWORD kSliceMilliseconds = 10;
// From one slice to the next: time for the thread's other messages.
const UINT kSliceInterval = 10;

// A message row's text: the message, and under it the address line when there is one; both are
// plain text.
CString MessageMarkup(const CString& message, const CString& address)
{
    CString html = ForecastText::EscapeMarkup(message);
    if (!address.IsEmpty()) html += "<br>" + ForecastText::EscapeMarkup(address);
    return html;
}

// The text cut to what `fits` takes, with no blank left before the "...".
CString Elide(const CString& text, const std::function<bool(const CString&)>& fits)
{
    const CString shown = CTextFit::Cut(text, [&](const CString& candidate) { return fits(candidate) ? TRUE : FALSE; });
    if (shown == text) return shown;
    CString kept = shown.Left(shown.GetLength() - (sizeof(CTextFit::kEllipsis) - 1));
    kept.TrimRight();
    return kept + CTextFit::kEllipsis;
}

// What of a message row's text its area shows: the whole text when it fits; else the message
// whole and the address cut to its line, when they fit so; else the two run on as one paragraph
// cut where the area ends. What is cut ends in "...".
CString FitMessage(const CString& message, const CString& address, const std::function<bool(const CString&)>& fits)
{
    const CString whole = MessageMarkup(message, address);
    if (fits(whole)) return whole;
    if (!address.IsEmpty() && fits(MessageMarkup(message, CTextFit::kEllipsis)))
        return MessageMarkup(message, Elide(address, [&](const CString& line) {
            return fits(MessageMarkup(message, line));
        }));
    const CString paragraph = address.IsEmpty() ? message : message + " " + address;
    return ForecastText::EscapeMarkup(Elide(paragraph, [&](const CString& text) {
        return fits(ForecastText::EscapeMarkup(text));
    }));
}

} // namespace

void CSarvodObject::ShowForecast() { ShowRows({}, &m_lastForecast); }

// A download refused for its size or its redirections: its message above the last forecast.
void CSarvodObject::ShowRefusal(const char* key, const CString& url)
{
    ShowRows({ MessageRow(key, url) }, m_hasForecast ? &m_lastForecast : nullptr);
}

void CSarvodObject::ShowMessageRow(const char* key, const CString& url) { ShowRows({ MessageRow(key, url) }, nullptr); }

size_t CSarvodObject::RowCount() const
{
    const size_t forecastRows = m_rowsForecast ? (m_rowsForecast->hasToday ? 1 : 0) + m_rowsForecast->days.size() + 1 : 0;
    return m_leadingRows.size() + forecastRows;
}

// The leading rows, then the forecast's: today, each day and the provider.
ForecastRowContent CSarvodObject::RowContent(size_t index)
{
    if (index < m_leadingRows.size()) return m_leadingRows[index];
    index -= m_leadingRows.size();
    if (m_rowsForecast->hasToday) {
        if (index == 0) return TodayRow(m_rowsForecast->today);
        --index;
    }
    if (index < m_rowsForecast->days.size()) return DayRow(m_rowsForecast->days[index]);
    return ProviderRow();
}

ForecastRowContent CSarvodObject::TodayRow(const ForecastToday& today)
{
    CString html = m_rowSkin.todayHtml;
    html.Replace("%TEMP%", ForecastText::Temperature(today.temperature, m_convert != 0));
    html.Replace("%TOWN%", ForecastText::EscapeMarkup(today.place));
    return { GetDataString("NavigateURL", "") + m_townCode, html, IconPath(today.icon), CString() };
}

ForecastRowContent CSarvodObject::DayRow(const ForecastDay& day)
{
    CString html = m_rowSkin.daysHtml;
    html.Replace("%TEMP%", ForecastText::Temperature(day.high, m_convert != 0));
    html.Replace("%DAY%", ForecastText::EscapeMarkup(day.weekday));
    for (size_t i = 0; i < m_dayNames.size(); ++i) html.Replace(kDayNames[i].english, m_dayNames[i]);
    return { CString(), html, IconPath(day.icon), CString() };
}

ForecastRowContent CSarvodObject::ProviderRow()
{
    return { kProviderHome, m_rowSkin.poweredByHtml, GetSkinFolder() + "WeatherIcons\\TWCLogo.png", CString() };
}

// The message of the key; with an address, the address under it, as the user can find it in the
// library's data file. The row's tooltip holds the whole text when the row shows it cut.
ForecastRowContent CSarvodObject::MessageRow(const char* key, const CString& url)
{
    const CString message = GetTradText(GetLanguage(), key, "");
    CString address;
    if (!url.IsEmpty()) {
        address = GetTradText(GetLanguage(), "MsgFailedAddress", "Address: %s");
        address.Replace("%s", WebDownload::ShownAddress(url));
    }
    const ForecastRowSkin& s = m_rowSkin;
    CHtmlMeasure measure(s.width - s.htmlMarginLeft - s.htmlMarginRight);
    const int height = s.height - s.htmlMarginTop - s.htmlMarginBottom;
    const CString shown = FitMessage(message, address, [&measure, height](const CString& html) {
        return measure.Fits(html, height);
    });
    const CString whole = MessageMarkup(message, address);
    return { CString(), shown, CString(), shown == whole ? CString() : whole };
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

// The rows are made by the slices that follow: a long forecast's rows are written as they are
// reached, not in the message that brought it.
void CSarvodObject::ShowRows(std::vector<ForecastRowContent> leadingRows, const Forecast* forecast)
{
    ClearRows();
    ResetList();
    GetSurface()->InvalidateContainer();
    m_leadingRows = std::move(leadingRows);
    m_rowsForecast = forecast;
    if (forecast) m_dayNames = DayNames();
    StartRowSlices();
}

void CSarvodObject::StartRowSlices()
{
    if (m_makingRows) return;
    m_makingRows = TRUE;
    SetTimer(IDT_WEATHER_ROWS, kSliceInterval, nullptr);
}

// Slices take turns: one readies the rows in view and makes light rows until its time is used,
// the next draws what changed once. A slice that did both would hold the thread for a step and a
// drawing together, which a busy machine stretches past what the other widgets can wait.
void CSarvodObject::AddRowSlice()
{
    if (m_sliceDrawsNext) {
        m_sliceDrawsNext = FALSE;
        DrawRows();
    } else {
        ReadyRows();
        m_sliceDrawsNext = TRUE;
        SetTimer(IDT_WEATHER_ROWS, kSliceInterval, nullptr);
    }
}

void CSarvodObject::ReadyRows()
{
    const DWORD start = ::GetTickCount();
    CLayerSurface::AddingBatch batch(*GetSurface());
    // At least one step, so that a slow machine still moves on.
    for (BOOL first = TRUE; first || ::GetTickCount() - start < kSliceMilliseconds; first = FALSE) {
        if (CForecastRow* row = UnreadyRowInView()) {
            row->PrepareStep();
        } else if (m_nextRow < RowCount()) {
            AddRow(RowContent(m_nextRow++));
        } else {
            break;
        }
    }
}

// Draws the rows readied, then goes on while rows are left to make or to ready.
void CSarvodObject::DrawRows()
{
    UpdateLayout();
    GetSurface()->Refresh();
    if (m_nextRow < RowCount() || UnreadyRowInView()) {
        SetTimer(IDT_WEATHER_ROWS, kSliceInterval, nullptr);
        return;
    }
    KillTimer(IDT_WEATHER_ROWS);
    m_makingRows = FALSE;
    m_leadingRows.clear();
    m_rowsForecast = nullptr;
    m_nextRow = 0;
}

// A light row under the last one.
void CSarvodObject::AddRow(const ForecastRowContent& content)
{
    Gdiplus::Rect container;
    GetSurface()->GetContainerRect(&container);
    int top = container.Y;
    if (!m_rows.empty()) {
        const CLayerElement* last = m_rows.back()->GetElement();
        top = last->GetY() + last->GetHeight() + m_rowSkin.spacing;
    }
    auto* row = new CForecastRow(GetSurface(), container.X, top, content, m_rowSkin, m_rowLook,
                                 [this] { StartRowSlices(); });
    CLayerElement* element = row->GetElement();
    element->SetOwnerWindow(GetSafeHwnd());
    CLayerWiring().Move(WMU_LIX_HOVER).RightClick(WM_RBUTTONDOWN).ApplyTo(element);
    if (!content.tip.IsEmpty()) GetToolTip()->AddTool(row, content.tip);
    m_rows.push_back(row);
}

CForecastRow* CSarvodObject::UnreadyRowInView()
{
    Gdiplus::Rect container;
    GetSurface()->GetContainerRect(&container);
    // The rows stand top to bottom: the first one seen is the first whose bottom is inside.
    auto row = std::partition_point(m_rows.begin(), m_rows.end(), [&container](CForecastRow* candidate) {
        Gdiplus::Rect rect;
        candidate->GetElement()->GetRect(&rect);
        return rect.GetBottom() <= container.Y;
    });
    for (; row != m_rows.end(); ++row) {
        const Gdiplus::Rect visible = (*row)->GetElement()->GetVisiblePart();
        if (visible.IsEmptyArea()) break;
        if (!(*row)->IsReady()) return *row;
    }
    return nullptr;
}

// Every row goes, and so do the rows not made yet.
void CSarvodObject::ClearRows()
{
    m_leadingRows.clear();
    m_rowsForecast = nullptr;
    m_nextRow = 0;
    m_makingRows = FALSE;
    m_sliceDrawsNext = FALSE;
    if (GetSafeHwnd()) KillTimer(IDT_WEATHER_ROWS);
    // Newest first: each row's element is then at the head of the surface's list. A tip goes
    // before its row: the tooltip knows a row without a window yet by its address.
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row) {
        if ((*row)->HasTip()) GetToolTip()->RemoveTool(*row, 0);
        (*row)->GetElement()->Destroy();
    }
    m_rows.clear();
}

void CSarvodObject::ResetList()
{
    m_list->SetPos(0);
    GetSurface()->ScrollToPercentY(0);
    GetSurface()->ScrollToPercentX(0);
    m_list->GetElement()->Invalidate();
}
