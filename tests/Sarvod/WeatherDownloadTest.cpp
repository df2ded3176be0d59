// The weather widget's downloads as work off the user-interface thread, against the provider of
// the tests: one download at a time whatever the refreshes ask, a give-up that ends its worker,
// nothing back to a widget that is gone, and the request's own time-out.
#include "WeatherFixture.h"
#include "AsyncWork.h"
#include "MessagePump.h"
#include "WebDownload.h"
#include "WorkLedger.h"

#include <algorithm>

class WeatherDownloads : public WeatherFixture
{
protected:
    int Logged(const CString& line)
    {
        const std::vector<CString> log = ServerLog();
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
    CString TodayShown(CSarvodObject* widget)
    {
        const std::vector<ShownRow> rows = Rows(widget);
        return rows.empty() ? CString() : rows[0].whole;
    }
};

TEST_F(WeatherDownloads, TwoHundredRefreshesAgainstASilentServerMakeOneConnectionAndOneWorker)
{
    ServeForecast("silent.xml", "50");
    CSarvodObject* widget = NewWidgetOn(Url("/silent/silent.xml"));
    Hold(true);
    widget->SendMessage(WM_COMMAND, IDM_WEATHER_REFRESH, 0);
    ASSERT_TRUE(ServerLogged("GET /silent/silent.xml"));
    LONG mostWorkers = 0;
    for (int refresh = 0; refresh < 200; ++refresh) {
        widget->SendMessage(WM_COMMAND, IDM_WEATHER_REFRESH, 0);
        mostWorkers = std::max(mostWorkers, CWorkLedger::Alive());
    }
    EXPECT_EQ(1, mostWorkers);
    EXPECT_EQ(kFeedDownloading, widget->GetDownloadState());

    // The server answers at last: that answer is the refreshes' answer, and no other download
    // was waiting behind it.
    Hold(false);
    WaitUntilHandled(widget);
    EXPECT_TRUE(WorkersEnded());
    EXPECT_EQ(1, Logged("CONNECTION"));
    EXPECT_EQ(1, Logged("GET /silent/silent.xml"));
    EXPECT_EQ(6u, Rows(widget).size());
}

TEST_F(WeatherDownloads, TheGiveUpEndsTheWorkerOfAServerSendingAByteAtATime)
{
    CSarvodObject* widget = NewWidgetOn(Url("/trickle/forecast.xml"));
    widget->SendMessage(WM_COMMAND, IDM_WEATHER_REFRESH, 0);
    ASSERT_TRUE(ServerLogged("BODY /trickle/forecast.xml"));
    ASSERT_EQ(1, CWorkLedger::Alive());

    widget->SendMessage(WM_TIMER, IDT_WEATHER_TIMEOUT, 0);
    EXPECT_EQ(kFeedIdle, widget->GetDownloadState());
    WaitUntilHandled(widget);
    EXPECT_STREQ(MessageRowText("MsgErrorTimeout", Url("/trickle/forecast.xml")), TodayShown(widget));
    EXPECT_TRUE(WorkersEnded()) << "the worker ends at its next read";
    EXPECT_TRUE(ServerLogged("DONE /trickle/forecast.xml")) << "and its connection is closed";
    EXPECT_TRUE(TempFiles("*.XML.*").empty()) << "what it had written is gone";
}

TEST_F(WeatherDownloads, AWidgetDeletedWhileItsDownloadRunsHearsNothingAndLeavesNothing)
{
    ServeForecast("silent.xml", "50");
    CSarvodObject* widget = NewWidgetOn(Url("/silent/silent.xml"));
    const HWND window = widget->GetSafeHwnd();
    Hold(true);
    widget->SendMessage(WM_COMMAND, IDM_WEATHER_REFRESH, 0);
    ASSERT_TRUE(ServerLogged("GET /silent/silent.xml"));
    DestroyWidget();
    EXPECT_FALSE(IsWindow(window));

    // The answer comes, and goes nowhere.
    Hold(false);
    ASSERT_TRUE(ServerLogged("DONE /silent/silent.xml"));
    EXPECT_TRUE(WorkersEnded());
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, WMU_WEATHER_DOWNLOADED, WMU_WEATHER_DOWNLOADED, PM_NOREMOVE));
    EXPECT_TRUE(TempFiles("*.XML*").empty()) << "neither the feed file nor the download's own";
}

TEST_F(WeatherDownloads, ATownChosenWhileADownloadRunsIsDownloadedOnceItEnds)
{
    ServeForecast("silent.xml", "68");
    CSarvodObject* widget = NewWidget({ Url("/silent/silent.xml"), "0", "FRXX0076", "" });
    Hold(true);
    widget->SendMessage(WM_COMMAND, IDM_WEATHER_REFRESH, 0);
    ASSERT_TRUE(ServerLogged("GET /silent/silent.xml"));

    ASSERT_TRUE(ChooseForecastTown(widget, false));
    EXPECT_STREQ(Url("/feed/forecast.xml"), widget->GetFeedUrl());
    EXPECT_FALSE(ServerLogged("GET /feed/forecast.xml", 0)) << "not while the first download runs";

    Hold(false);
    ASSERT_TRUE(ServerLogged("GET /feed/forecast.xml"));
    WaitUntilHandled(widget);
    EXPECT_NE(-1, TodayShown(widget).Find("50°F")) << "the new town's forecast: " << TodayShown(widget);
    EXPECT_TRUE(WorkersEnded());
    EXPECT_EQ(1, Logged("GET /silent/silent.xml"));
}

TEST_F(WeatherDownloads, ARequestsOwnTimeOutEndsItsWaitOnASilentServer)
{
    Hold(true);
    const WebDownload::Limits limits = { 1 << 20, 5, 1000 };
    const CString url = Url("/silent/forecast.xml");
    const CString file = m_app + "\\fetched.xml";
    CAsyncWork<WebDownload::Result> fetch;
    fetch.Start([=](CWorkContext<WebDownload::Result>& work) {
        work.Post(WebDownload::Fetch(url, file, limits, work.GetRun()));
    });
    EXPECT_TRUE(fetch.WaitIdle(15000)) << "the receive time-out ended the wait";
    EXPECT_EQ(std::vector<WebDownload::Result>{ WebDownload::kFailed }, fetch.Take());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(file));
}
