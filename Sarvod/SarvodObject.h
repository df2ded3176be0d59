#pragma once
// The weather widget: the current weather and the coming days of one town, as a scrolling list
// of rows read from the provider's forecast feed. The feed is downloaded on a worker (a
// CDownloadJob) at a refresh the user asks for, once after creation and, by choice, every 30 or
// 60 minutes; the window polls the job, and every failure shows as one message row.
#include <string>
#include "NetworkState.h"
#include "LixObject.h"
#include "LixControlSkins.h"
#include "XmlDocument.h"

class CDownloadJob;
class CLayerLink;
class CLayerScrollV;

const UINT IDM_WEATHER_REFRESH = 6001;
const UINT IDM_WEATHER_REFRESHNONE = 6002;
const UINT IDM_WEATHER_REFRESH30 = 6005;
const UINT IDM_WEATHER_REFRESH60 = 6006;
const UINT IDM_WEATHER_CONFIG = 6007;

const UINT_PTR IDT_WEATHER_POLL = 10;
const UINT_PTR IDT_WEATHER_TIMEOUT = 11;
const UINT_PTR IDT_WEATHER_PERIOD = 12;
const UINT_PTR IDT_WEATHER_FIRSTLOAD = 13;

// The download state as the window sees it.
enum FeedDownloadState { kFeedIdle = 0, kFeedDownloading = 1, kFeedDone = 2, kFeedFailed = 3 };

// The look every row shares (the Today* keys) and the three row templates.
struct ForecastRowSkin
{
    int width, height, spacing;
    int iconMarginLeft, iconMarginTop, iconMarginRight, iconMarginBottom;
    int htmlMarginLeft, htmlMarginTop, htmlMarginRight, htmlMarginBottom;
    CString todayHtml, daysHtml, poweredByHtml;
};

// The times of the refresh cycle, in milliseconds; tests shorten them.
struct WeatherTimings
{
    UINT poll;       // how often a running download is looked at
    UINT timeout;    // how long a download may take
    UINT firstLoad;  // from creation to the first refresh
};

class CSarvodObject : public CLixObject
{
public:
    explicit CSarvodObject(CWnd* parent);
    ~CSarvodObject() override;

    BOOL OnInitDialog() override;
    void OnCreateLayers() override;
    void OnLoadSkin() override;
    void OnApplySkin() override;
    void OnLayout(int* width, int* height) override;
    void OnBuildMenu() override;
    void OnUpdateMenu() override;
    void LoadLixLines(CStdioFile* file) override;
    void SaveLixLines(CStdioFile* file) override;

    void StartRefresh();

    const CString& GetFeedUrl() const { return m_feedUrl; }
    const CString& GetTownCode() const { return m_townCode; }
    int IsConverting() const { return m_convert; }
    int GetRefreshPeriod() const { return m_refreshPeriod; }
    FeedDownloadState GetDownloadState() const;
    CLayerScrollV* GetForecastList() const { return m_list; }

    static void SetTimings(const WeatherTimings* timings);
    static void SetInterfaceReader(CNetworkState::IfTableReader reader);
    static CNetworkState::IfTableReader GetInterfaceReader() { return s_interfaceReader; }

protected:
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg void OnRefreshNow();
    afx_msg void OnRefreshNone();
    afx_msg void OnRefreshPeriod(UINT id);
    afx_msg void OnSettings();
    DECLARE_MESSAGE_MAP()

private:
    // The refresh cycle.
    void HandleFinishedDownload();
    void EndDownload();
    void ParseFeed();
    void RearmPeriod();
    void StartPeriodTimer();
    CString FeedPath();
    BOOL IsNetworkUp() const;

    // The rows (SarvodRows.cpp).
    void BuildRows(IXMLDOMNode* root);
    void AddTodayRow(IXMLDOMNode* current);
    void AddDayRow(IXMLDOMNode* day);
    void AddProviderRow();
    void AddRow(const CString& target, const CString& html, const CString& image);
    void StyleRow(CLayerLink* row);
    void ShowMessageRow(const char* key);
    void ClearRows();
    void ShowNewRows();
    void ResetList();
    CString IconPath(const CString& code);
    CString TranslateDayNames(CString text);

    CLayerScrollV* m_list = nullptr;
    CString m_feedUrl;
    CDownloadJob* m_download = nullptr;
    // The feed that the rows show, as it was read; empty forces the next rebuild.
    std::string m_lastFeed;
    int m_refreshPeriod = 0;
    CString m_townCode;
    int m_convert = 1;
    CXmlDocument* m_document = nullptr;
    LixScrollListSkin m_listSkin = {};
    LixControlLook m_rowLook = {};
    ForecastRowSkin m_rowSkin = {};

    static WeatherTimings s_timings;
    static CNetworkState::IfTableReader s_interfaceReader;
};
