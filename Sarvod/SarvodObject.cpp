#include "NetworkState.h"
#include "SarvodObject.h"
#include "CStdioFile.h"
#include "LayerScrollV.h"
#include "LayerSurface.h"
#include "LixMenuItems.h"
#include "LixRefreshMenu.h"
#include "LixSkinKeys.h"
#include "NumberText.h"
#include "SkelvonConfig.h"
#include "WebDownload.h"


namespace {

typedef ForecastRowSkin R;
const IntKey<R> kRowKeys[] = {
    { "Width", 0, &R::width }, { "Height", 0, &R::height }, { "Spacing", 0, &R::spacing },
    { "IconMarginLeft", 0, &R::iconMarginLeft }, { "IconMarginTop", 0, &R::iconMarginTop },
    { "IconMarginRight", 0, &R::iconMarginRight }, { "IconMarginBottom", 0, &R::iconMarginBottom },
    { "HTMLMarginLeft", 0, &R::htmlMarginLeft }, { "HTMLMarginTop", 0, &R::htmlMarginTop },
    { "HTMLMarginRight", 0, &R::htmlMarginRight }, { "HTMLMarginBottom", 0, &R::htmlMarginBottom },
};
const TextKey<R> kTemplateKeys[] = {
    { "TodayHTML", &R::todayHtml, "" },
    { "DaysHTML", &R::daysHtml, "" },
    { "PoweredByHTML", &R::poweredByHtml, "" },
};

const LixRefreshChoice kRefreshChoices[] = {
    { IDM_WEATHER_REFRESHNONE, 0, "MenuRefreshNone", true },
    { IDM_WEATHER_REFRESH30, 1800000, "30m", false },
    { IDM_WEATHER_REFRESH60, 3600000, "1h", false },
};

// A period timer runs only for a period above this.
const int kShortestPeriod = 10000;
const char kConvertLine[] = "CONVERTF_TO_C";

// Each download writes a file of its own, so a late worker never meets the next one.
LONG s_downloadNumber = 0;

} // namespace

WeatherTimings CSarvodObject::s_timings = { 15000, 1000 };
CNetworkState::IfTableReader CSarvodObject::s_interfaceReader = ::GetIfTable;

void CSarvodObject::SetTimings(const WeatherTimings* timings)
{
    static const WeatherTimings standard = { 15000, 1000 };
    s_timings = timings ? *timings : standard;
}

void CSarvodObject::SetInterfaceReader(CNetworkState::IfTableReader reader)
{
    s_interfaceReader = reader ? reader : ::GetIfTable;
}

BEGIN_MESSAGE_MAP(CSarvodObject, CLixObject)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_MESSAGE(WMU_WEATHER_DOWNLOADED, OnDownloaded)
    ON_COMMAND(IDM_WEATHER_REFRESH, OnRefreshNow)
    ON_COMMAND(IDM_WEATHER_REFRESHNONE, OnRefreshNone)
    ON_COMMAND_RANGE(IDM_WEATHER_REFRESH30, IDM_WEATHER_REFRESH60, OnRefreshPeriod)
    ON_COMMAND(IDM_WEATHER_CONFIG, OnSettings)
END_MESSAGE_MAP()

CSarvodObject::CSarvodObject(CWnd* parent) : CLixObject(parent)
{
    SetAlarmSupported(1);
    SetResizable(1);
    SetQuantize(1);
    SetSkinMenu(1);
    SetAutoHide(0);
}

CSarvodObject::~CSarvodObject() = default;

BOOL CSarvodObject::OnInitDialog()
{
    CLixObject::OnInitDialog();
    m_download.Bind(GetSafeHwnd(), WMU_WEATHER_DOWNLOADED);
    SetTimer(IDT_WEATHER_FIRSTLOAD, s_timings.firstLoad, nullptr);
    return TRUE;
}

void CSarvodObject::OnCreateLayers()
{
    const LixScrollListSkin& l = m_listSkin;
    m_list = new CLayerScrollV(GetSurface(), l.posX, l.posY, l.width, l.width);
}

void CSarvodObject::OnLoadSkin()
{
    CLixSkinSource& skin = *this;
    ReadScrollListSkin(skin, "ScrollV", GetSkinFolder(), m_listSkin);
    ReadControlLook(skin, "Today", GetSkinFolder(), m_rowLook);
    ReadInts(skin, "Today", kRowKeys, m_rowSkin);
    ReadTexts(skin, "", kTemplateKeys, m_rowSkin);
}

void CSarvodObject::OnApplySkin()
{
    Gdiplus::Rect container;
    GetSurface()->GetContainerRect(&container);
    ApplyScrollListSkin(m_list, m_listSkin, container.Height, GetSafeHwnd());
    if (!IsInitializing()) {
        // A new look: the rows are made again from a fresh download.
        ClearRows();
        if (!m_feedUrl.IsEmpty()) {
            m_showingForecast = false;
            StartRefresh();
        }
    }
    SetFocus();
    ResetList();
}

void CSarvodObject::OnLayout(int*, int*)
{
    Gdiplus::Rect container;
    GetSurface()->GetContainerRect(&container);
    PlaceScrollList(m_list, m_listSkin, container.Height);
}

void CSarvodObject::OnBuildMenu()
{
    const LixMenuItem items[] = {
        { MenuAt(0), MF_STRING, IDM_WEATHER_REFRESH, "MenuRefresh", nullptr },
        { MenuAt(1), MF_SEPARATOR, 0, nullptr, nullptr },
        { MenuAt(2), MF_STRING, IDM_WEATHER_CONFIG, "MenuConfig", nullptr },
        { MenuAt(3), MF_POPUP, SubMenuCommand(BuildRefreshMenu(*this, kRefreshChoices)), "MenuRefreshTime", nullptr },
        { MenuAt(4), MF_SEPARATOR, 0, nullptr, nullptr },
    };
    InsertLixMenuItems(*this, *GetPopupMenu(FALSE), items);
}

void CSarvodObject::OnUpdateMenu()
{
    CheckRefreshChoice(GetPopupMenu(FALSE), kRefreshChoices, m_refreshPeriod);
}

void CSarvodObject::SaveLixLines(CStdioFile* file)
{
    CString period;
    period.Format("%d", m_refreshPeriod);
    file->WriteString(m_feedUrl + "\n" + period + "\n" + m_townCode + "\n" + (m_convert ? kConvertLine : "") + "\n");
}

void CSarvodObject::LoadLixLines(CStdioFile* file)
{
    CString line;
    if (!file->ReadString(m_feedUrl)) return;
    if (!file->ReadString(line)) return;
    m_refreshPeriod = FloorRefreshPeriod(kRefreshChoices, CNumberText::ReadClamped(line));
    if (!file->ReadString(m_townCode)) return;
    if (file->ReadString(line)) m_convert = line == kConvertLine;
}

// --- the refresh cycle

BOOL CSarvodObject::IsNetworkUp() const { return CNetworkState(s_interfaceReader).m_any; }

CString CSarvodObject::FeedPath() { return GetTempFolder() + GetId() + ".XML"; }

FeedDownloadState CSarvodObject::GetDownloadState() const
{
    return m_downloadUrl.IsEmpty() ? kFeedIdle : kFeedDownloading;
}

void CSarvodObject::StartPeriodTimer()
{
    if (m_refreshPeriod > kShortestPeriod) SetTimer(IDT_WEATHER_PERIOD, m_refreshPeriod, nullptr);
}

// After a message row: the next download rebuilds the rows whatever it brings.
void CSarvodObject::RearmPeriod()
{
    m_showingForecast = false;
    StartPeriodTimer();
}

// A message row naming the address that failed, and the period timer again.
void CSarvodObject::FailRefresh(const char* key, const CString& url)
{
    ShowMessageRow(key, url);
    RearmPeriod();
}

void CSarvodObject::StartRefresh()
{
    KillTimer(IDT_WEATHER_PERIOD);
    // The download under way answers this refresh too; the period timer runs again after it.
    if (!m_downloadUrl.IsEmpty()) return;
    if (!IsNetworkUp()) {
        FailRefresh("MsgErrorNoConnection", CString());
        return;
    }
    // A feed comes from the web only: another address could read what it names.
    if (!WebDownload::IsWebAddress(m_feedUrl)) {
        FailRefresh("MsgErrorBadURL", m_feedUrl);
        return;
    }
    ::CreateDirectoryA(GetTempFolder(), nullptr);
    CString file;
    file.Format("%s.%ld", static_cast<LPCSTR>(FeedPath()), InterlockedIncrement(&s_downloadNumber));
    if (!FeedJob::Start(m_download, m_feedUrl, file)) {
        FailRefresh("MsgErrorBadURL", m_feedUrl);
        return;
    }
    m_downloadUrl = m_feedUrl;
    SetTimer(IDT_WEATHER_TIMEOUT, s_timings.timeout, nullptr);
}

LRESULT CSarvodObject::OnDownloaded(WPARAM ticket, LPARAM)
{
    for (FeedJob& job : m_download.Take(ticket)) HandleFinishedDownload(job);
    return 0;
}

void CSarvodObject::HandleFinishedDownload(FeedJob& job)
{
    KillTimer(IDT_WEATHER_TIMEOUT);
    m_downloadUrl.Empty();
    const CString url = job.GetUrl();
    // The answer for an address the widget no longer has: the new one is asked instead.
    if (url != m_feedUrl) {
        StartRefresh();
        return;
    }
    // Only this thread writes the feed file: the worker's own file is moved into its place.
    if (job.MoveFileTo(FeedPath())) {
        ShowForecastRead(url, job.GetReader());
    } else if (job.IsRefused()) {
        ShowRefusal(job.FailureKey(), url);
        RearmPeriod();
    } else {
        FailRefresh("MsgErrorBadURL", url);
    }
}

// The download has taken too long: it is cancelled, and its late answer will be dropped. An
// answer that came meanwhile, its message not yet here, is handled as the message would.
void CSarvodObject::GiveUpDownload()
{
    KillTimer(IDT_WEATHER_TIMEOUT);
    if (m_downloadUrl.IsEmpty()) return;
    std::vector<FeedJob> arrived = m_download.Take();
    if (!arrived.empty()) {
        HandleFinishedDownload(arrived.front());
        return;
    }
    const CString url = m_downloadUrl;
    m_download.Cancel();
    m_downloadUrl.Empty();
    if (url != m_feedUrl) StartRefresh();
    else FailRefresh("MsgErrorTimeout", url);
}

// What the worker read of the feed becomes the rows; the same forecast again leaves them as they
// are, with nothing to draw.
void CSarvodObject::ShowForecastRead(const CString& url, const CForecastReader& reader)
{
    const CForecastReader::Outcome outcome = reader.GetOutcome();
    if (outcome == CForecastReader::kNoDocumentObject) return;
    if (!IsNetworkUp()) {
        FailRefresh("MsgErrorNoConnection", CString());
        return;
    }
    if (outcome != CForecastReader::kRead) {
        FailRefresh("MsgErrorNoRSSDoc", url);
        return;
    }
    const Forecast& forecast = reader.GetForecast();
    if (!m_showingForecast || !(forecast == m_lastForecast)) {
        m_lastForecast = forecast;
        m_hasForecast = true;
        m_showingForecast = true;
        ShowForecast();
    }
    StartPeriodTimer();
}

void CSarvodObject::OnTimer(UINT_PTR id)
{
    switch (id) {
    case IDT_WEATHER_TIMEOUT:
        GiveUpDownload();
        break;
    case IDT_WEATHER_PERIOD:
        StartRefresh();
        break;
    case IDT_WEATHER_FIRSTLOAD:
        KillTimer(IDT_WEATHER_FIRSTLOAD);
        if (!m_feedUrl.IsEmpty()) {
            m_showingForecast = false;
            StartRefresh();
        }
        break;
    case IDT_WEATHER_ROWS:
        AddRowSlice();
        break;
    }
    CLixObject::OnTimer(id);
}

void CSarvodObject::OnDestroy()
{
    // A download still under way ends without a word to the window.
    m_download.Cancel();
    m_downloadUrl.Empty();
    ::DeleteFileA(FeedPath());
    ClearRows();
    CLixObject::OnDestroy();
}

// --- commands

void CSarvodObject::OnRefreshNow()
{
    if (m_feedUrl.IsEmpty()) return;
    m_showingForecast = false;
    StartRefresh();
}

void CSarvodObject::OnRefreshNone()
{
    ChangeSavedState(m_refreshPeriod, 0);
    KillTimer(IDT_WEATHER_PERIOD);
}

void CSarvodObject::OnRefreshPeriod(UINT id)
{
    ChangeSavedState(m_refreshPeriod, RefreshChoicePeriod(kRefreshChoices, id, m_refreshPeriod));
    KillTimer(IDT_WEATHER_PERIOD);
    if (!m_feedUrl.IsEmpty()) StartPeriodTimer();
}

void CSarvodObject::OnSettings()
{
    CSkelvonConfig settings(this);
    settings.m_tempFolder = GetTempFolder();
    settings.m_tradFile = GetTradFile();
    settings.m_libraryName = GetDllName();
    settings.m_dataFile = GetDataFolder() + GetDllName() + ".Data";
    settings.m_language = GetLanguage();
    settings.m_townCode = m_townCode;
    settings.m_convert = m_convert;
    settings.m_interfaceReader = s_interfaceReader;
    if (RunOwnDialog(settings) != IDOK) return;
    ChangeSavedState(m_feedUrl, GetDataString("BeginRSSURL", "") + settings.m_townCode + GetDataString("EndRSSURL", ""));
    ChangeSavedState(m_townCode, settings.m_townCode);
    ChangeSavedState(m_convert, settings.m_convert ? 1 : 0);
    OnRefreshNow();
}
