#pragma once
// The weather widget: the current weather and the coming days of one town, as a scrolling list
// of rows read from the provider's forecast feed. The feed is downloaded and read on a worker (a
// CDownloadJob) at a refresh the user asks for, once after creation and, by choice, every 30 or
// 60 minutes; the job comes back to the window, which makes the rows a few at a time, and every
// failure shows as one message row (a refused download keeps the last forecast under it).
//
// One download at a time: a refresh asked while one runs lets it stand, and its answer is the
// refresh's; should the widget's address have changed meanwhile (a new town), the answer for the
// old one is left aside and the new address downloaded once it is in. A download that outlasts
// the widget's patience is given up (cancelled) and shown as a time-out.
#include "NetworkState.h"
#include <vector>
#include "DownloadJob.h"
#include "Forecast.h"
#include "ForecastReader.h"
#include "ForecastRow.h"
#include "LixObject.h"
#include "LixControlLook.h"
#include "LixMessages.h"
#include "LixScrollListSkin.h"

class CLayerScrollV;

const UINT IDM_WEATHER_REFRESH = 6001;
const UINT IDM_WEATHER_REFRESHNONE = 6002;
const UINT IDM_WEATHER_REFRESH30 = 6005;
const UINT IDM_WEATHER_REFRESH60 = 6006;
const UINT IDM_WEATHER_CONFIG = 6007;

// The download state as the window sees it.
enum FeedDownloadState { kFeedIdle = 0, kFeedDownloading = 1 };

// The times of the refresh cycle, in milliseconds; tests shorten them.
struct WeatherTimings
{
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
    // True while rows are still being made, or rows in view dressed.
    BOOL IsMakingRows() const { return m_makingRows; }
    CLayerScrollV* GetForecastList() const { return m_list; }
    // The rows made, top to bottom.
    const std::vector<CForecastRow*>& GetRows() const { return m_rows; }

    static void SetTimings(const WeatherTimings* timings);
    static void SetInterfaceReader(CNetworkState::IfTableReader reader);
    static CNetworkState::IfTableReader GetInterfaceReader() { return s_interfaceReader; }

protected:
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnDownloaded(WPARAM ticket, LPARAM);
    afx_msg void OnRefreshNow();
    afx_msg void OnRefreshNone();
    afx_msg void OnRefreshPeriod(UINT id);
    afx_msg void OnSettings();
    DECLARE_MESSAGE_MAP()

private:
    typedef CDownloadJob<CForecastReader> FeedJob;

    // The refresh cycle.
    void HandleFinishedDownload(FeedJob& job);
    void GiveUpDownload();
    void ShowForecastRead(const CString& url, const CForecastReader& reader);
    void FailRefresh(const char* key, const CString& url);
    void RearmPeriod();
    void StartPeriodTimer();
    CString FeedPath();
    BOOL IsNetworkUp() const;

    // The rows (SarvodRows.cpp).
    void ShowForecast();
    // Shows the leading rows, then those of the forecast (NULL: none).
    void ShowRows(std::vector<ForecastRowContent> leadingRows, const Forecast* forecast);
    size_t RowCount() const;
    ForecastRowContent RowContent(size_t index);
    ForecastRowContent TodayRow(const ForecastToday& today);
    ForecastRowContent DayRow(const ForecastDay& day);
    ForecastRowContent ProviderRow();
    ForecastRowContent MessageRow(const char* key, const CString& url);
    // Runs the row slices, unless they run.
    void StartRowSlices();
    void AddRowSlice();
    void ReadyRows();
    void DrawRows();
    void AddRow(const ForecastRowContent& content);
    // The first row within the container not ready to draw; NULL when every row seen is.
    CForecastRow* UnreadyRowInView();
    void ShowMessageRow(const char* key, const CString& url);
    void ShowRefusal(const char* key, const CString& url);
    void ClearRows();
    void ResetList();
    CString IconPath(const CString& code);
    std::vector<CString> DayNames();

    CLayerScrollV* m_list = nullptr;
    CString m_feedUrl;
    CAsyncWork<FeedJob> m_download;
    // The address of the download that runs; empty when none does.
    CString m_downloadUrl;
    // The last forecast read; the rows show it, and nothing else, when m_showingForecast is set
    // (cleared to make the next download rebuild them whatever it brings).
    Forecast m_lastForecast;
    bool m_hasForecast = false;
    bool m_showingForecast = false;
    // The rows made, top to bottom; those still to make are the rest of the leading rows and
    // of the forecast's, from m_nextRow on.
    std::vector<CForecastRow*> m_rows;
    std::vector<ForecastRowContent> m_leadingRows;
    const Forecast* m_rowsForecast = nullptr;  // m_lastForecast or none
    std::vector<CString> m_dayNames;
    size_t m_nextRow = 0;
    BOOL m_makingRows = FALSE;  // the slices' timer runs
    // The next slice draws what the last one readied, rather than readying more.
    BOOL m_sliceDrawsNext = FALSE;
    int m_refreshPeriod = 0;
    CString m_townCode;
    int m_convert = 1;
    LixScrollListSkin m_listSkin = {};
    LixControlLook m_rowLook = {};
    ForecastRowSkin m_rowSkin = {};

    static WeatherTimings s_timings;
    static CNetworkState::IfTableReader s_interfaceReader;
};
