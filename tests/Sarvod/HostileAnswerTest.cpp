// The weather widget and its town search against answers that no real provider sends: answers
// too large, endless redirections, addresses that are no web addresses, over-long texts, and a
// feed of a thousand days.
#include "WeatherFixture.h"
#include "AnswerWatch.h"
#include "LayerControlCore.h"
#include "LayerControlElement.h"
#include "LayerSurface.h"
#include "MessagePump.h"
#include "ModalDriver.h"
#include "SarvodResource.h"
#include "SkelvonConfig.h"
#include "TestPaths.h"
#include "WebDownload.h"

#include <shlobj.h>
#include <climits>
#include <set>

namespace {

// The files larger than the download limit under a folder tree.
void AddLargeFiles(const CString& folder, std::set<CString>& files)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(folder + "\\*", &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        CString name = found.cFileName;
        if (name == "." || name == "..") continue;
        CString path = folder + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) AddLargeFiles(path, files);
        else if (found.nFileSizeHigh || found.nFileSizeLow > WebDownload::kWeatherLimits.bytes) files.insert(path);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

} // namespace

class HostileAnswers : public WeatherFixture
{
protected:
    void SetUp() override
    {
        WeatherFixture::SetUp();
        SetSkinKey("TodayHTML", "%TEMP%|%TOWN%");
        SetSkinKey("DaysHTML", "%DAY%:%TEMP%");
        SetSkinKey("PoweredByHTML", "provider");
    }
    // Every file larger than the limit in the application folder and in the user's profile
    // (which holds the system's Internet cache and temporary folder).
    std::set<CString> LargeFiles()
    {
        std::set<CString> files;
        AddLargeFiles(m_app, files);
        char profile[MAX_PATH] = {};
        SHGetFolderPathA(nullptr, CSIDL_PROFILE, nullptr, 0, profile);
        AddLargeFiles(profile, files);
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        AddLargeFiles(CString(temp).TrimRight('\\'), files);
        return files;
    }
    std::vector<CString> Htmls(CSarvodObject* widget)
    {
        std::vector<CString> htmls;
        for (const ShownRow& row : Rows(widget)) htmls.push_back(row.whole);
        return htmls;
    }
};

TEST_F(HostileAnswers, AnAnswerInflatingTo200MBIsRefusedTheForecastStaysAndNoLargeFileIsLeft)
{
    const std::set<CString> before = LargeFiles();
    ServeForecast("live.xml", "50");
    CSarvodObject* widget = NewWidget({ Url("/feed/live.xml"), "1800000", "FRXX0076", "CONVERTF_TO_C" });
    Refresh(widget);
    const std::vector<CString> forecast = Htmls(widget);
    ASSERT_EQ(6u, forecast.size());

    WriteServerFile("live.xml.gzip", "200");
    {
        // Asked for as long as the refresh lasts; an answer may take seconds, not forever.
        AnswerWatch probe(widget->GetSafeHwnd(), AnswerWatch::Asking(0, 5000).Pause(20));
        PeriodicRefresh(widget);
        EXPECT_EQ(0, probe.Unanswered()) << "the desktop answered throughout";
    }
    std::vector<CString> shown = Htmls(widget);
    ASSERT_EQ(7u, shown.size());
    EXPECT_STREQ(MessageRowText("MsgErrorTooLarge", Url("/feed/live.xml")), shown[0]);
    EXPECT_EQ(forecast, std::vector<CString>(shown.begin() + 1, shown.end())) << "the last forecast stays";
    EXPECT_TRUE(ServerLogged("DONE /feed/live.xml"));
    for (const CString& file : LargeFiles()) EXPECT_TRUE(before.count(file)) << "a new large file: " << file;

    // The next good answer replaces all of it.
    DeleteFileA(m_serverDir + "\\live.xml.gzip");
    PeriodicRefresh(widget);
    EXPECT_EQ(forecast, Htmls(widget));
}

TEST_F(HostileAnswers, RedirectionsAreFollowedUpToTheLimitAndOnlyToTheWeb)
{
    CString file = m_serverDir + "\\forecast.xml";
    struct Case { const char* what; CString url; const char* key; } cases[] = {
        { "five redirections", Url("/hop/5/forecast.xml"), nullptr },
        { "six redirections", Url("/hop/6/forecast.xml"), "MsgErrorTooManyRedirects" },
        { "to a file", Url("/away?file:///" + file), "MsgErrorBadURL" },
    };
    for (const Case& c : cases) {
        CSarvodObject* widget = NewWidgetOn(c.url);
        Refresh(widget);
        std::vector<CString> shown = Htmls(widget);
        if (!c.key) {
            EXPECT_EQ(6u, shown.size()) << c.what;
        } else {
            ASSERT_EQ(1u, shown.size()) << c.what;
            EXPECT_STREQ(MessageRowText(c.key, c.url), shown[0]) << c.what;
        }
        DestroyWidget();
    }
}

TEST_F(HostileAnswers, OnlyWebAddressesAreFetched)
{
    const CString file = m_serverDir + "\\forecast.xml";
    const CString urls[] = { "file:///" + file, file, "ftp://" + m_server + "/feed/forecast.xml" };
    for (const CString& url : urls) {
        CSarvodObject* widget = NewWidgetOn(url);
        Refresh(widget);
        std::vector<CString> shown = Htmls(widget);
        ASSERT_EQ(1u, shown.size()) << url;
        EXPECT_STREQ(MessageRowText("MsgErrorBadURL", url), shown[0]) << url;
        DestroyWidget();
    }
}

TEST_F(HostileAnswers, PeriodsBelowTheShortestChoiceReadAsIt)
{
    struct Case { const char* line; int period; } cases[] = {
        { "1", 1800000 }, { "20000", 1800000 }, { "1799999", 1800000 }, { "1800000", 1800000 },
        { "3600000", 3600000 }, { "0", 0 }, { "-5", 0 }, { "99999999999", INT_MAX },
    };
    for (const Case& c : cases) {
        CSarvodObject* widget = NewWidget({ Url("/feed/forecast.xml"), c.line, "FRXX0076", "" });
        EXPECT_EQ(c.period, widget->GetRefreshPeriod()) << c.line;
        DestroyWidget();
    }
}

TEST_F(HostileAnswers, OverLongTextsDropTheirRowAndKeepTheOthers)
{
    CString feed = TestPaths::ReadFileBytes(m_serverDir + "\\forecast.xml");
    feed.Replace("t=\"Monday\"", "t=\"" + CString('M', 300) + "\"");
    WriteServerFile("long-day.xml", feed);
    feed.Replace("<obst>", "<obst>" + CString('P', 300));
    WriteServerFile("long-town.xml", feed);
    struct Case { const char* file; std::vector<CString> rows; } cases[] = {
        { "long-day.xml", { "10°C|Paris &amp; &lt;Orly&gt;", "Sunday:0°C", "Tuesday:-17°C", "Wednesday:N/A", "provider" } },
        { "long-town.xml", { "Sunday:0°C", "Tuesday:-17°C", "Wednesday:N/A", "provider" } },
    };
    for (const Case& c : cases) {
        CSarvodObject* widget = NewWidgetOn(Url(CString("/feed/") + c.file));
        Refresh(widget);
        EXPECT_EQ(c.rows, Htmls(widget)) << c.file;
        DestroyWidget();
    }
}

TEST_F(HostileAnswers, AThousandDaysAreMadeIntoRowsASliceAtATimeAndOnlyTheRowsSeenAreDressed)
{
    CString feed = "<weather><cc><tmp>50</tmp><obst>Paris</obst><icon>28</icon></cc><dayf>";
    for (int day = 0; day <= 1000; ++day) {
        CString one;
        one.Format("<day t=\"Monday\"><hi>%d</hi><part p=\"d\"><icon>11</icon></part></day>", day);
        feed += one;
    }
    WriteServerFile("days.xml", feed + "</dayf></weather>");
    CSarvodObject* widget = NewWidgetOn(Url("/feed/days.xml"), false);
    widget->SendMessage(WM_COMMAND, IDM_WEATHER_REFRESH, 0);
    // The download is waited for without dispatching, then handled by its one message.
    MSG downloaded = {};
    bool arrived = false;
    for (const DWORD start = GetTickCount(); !arrived && GetTickCount() - start < 30000;) {
        arrived = PeekMessageA(&downloaded, widget->GetSafeHwnd(), WMU_WEATHER_DOWNLOADED, WMU_WEATHER_DOWNLOADED,
                               PM_REMOVE) != FALSE;
        if (!arrived) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_POSTMESSAGE);  // woken as it comes
    }
    ASSERT_TRUE(arrived);
    DispatchMessageA(&downloaded);
    ASSERT_EQ(kFeedIdle, widget->GetDownloadState());
    EXPECT_TRUE(widget->IsMakingRows()) << "the rows are made by the slices that follow";
    // Slices take turns, so that none holds the thread for a step and a drawing together.
    CLayerSurface* surface = widget->GetSurface();
    int pushes = 0;
    surface->SetPushFunction([&pushes](HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD) {
        ++pushes;
        return TRUE;
    });
    widget->SendMessage(WM_TIMER, IDT_WEATHER_ROWS, 0);
    EXPECT_EQ(0, pushes) << "a slice that readies rows draws nothing";
    widget->SendMessage(WM_TIMER, IDT_WEATHER_ROWS, 0);
    EXPECT_EQ(1, pushes) << "the next slice draws them";
    surface->SetPushFunction(nullptr);
    EXPECT_TRUE(PumpUntil([widget] { return !widget->IsMakingRows(); }, 60000));
    std::vector<CString> shown = Htmls(widget);
    ASSERT_EQ(1002u, shown.size()) << "today, 1,000 days and the provider";
    EXPECT_STREQ("50°F|Paris", shown[0]);
    EXPECT_STREQ("Monday:1°F", shown[1]);
    EXPECT_STREQ("Monday:1000°F", shown[1000]);
    EXPECT_STREQ("provider", shown[1001]);

    // The rows get their windows when the pointer first comes over the widget: only those seen.
    auto rowsWithWindows = [this, widget] {
        std::vector<size_t> rows;
        const std::vector<ShownRow> all = Rows(widget);
        for (size_t row = 0; row < all.size(); ++row)
            if (static_cast<CLayerControlElement*>(all[row].element)->GetControl().GetControlHwnd()) rows.push_back(row);
        return rows;
    };
    widget->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    std::vector<size_t> dressed = rowsWithWindows();
    ASSERT_FALSE(dressed.empty());
    EXPECT_EQ(0u, dressed.front());
    EXPECT_LT(dressed.back(), 10u) << dressed.size() << " rows have windows";

    // Scrolled to the end, the last rows are dressed by the slices that follow the drawing that
    // found them, and drawn again.
    surface->ScrollToPercentY(100);
    widget->SendMessage(WM_TIMER, IDT_LIX_REFRESH, 0);
    EXPECT_TRUE(widget->IsMakingRows());
    EXPECT_TRUE(PumpUntil([widget] { return !widget->IsMakingRows(); }, 60000));
    widget->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    dressed = rowsWithWindows();
    EXPECT_EQ(1001u, dressed.back());
    EXPECT_LT(dressed.size(), 20u);
    const ShownRow last = Rows(widget)[1001];
    const Gdiplus::Rect place = last.element->GetVisiblePart();
    ASSERT_FALSE(place.IsEmptyArea());
    const CLayerBuffer& buffer = surface->GetBuffer();
    std::vector<DWORD> pixels(buffer.GetWidth() * buffer.GetHeight());
    buffer.CopyTopDown(pixels.data());
    int dark = 0;
    for (int y = place.Y; y < place.GetBottom(); ++y)
        for (int x = place.X; x < place.GetRight(); ++x) {
            const DWORD pixel = pixels[y * buffer.GetWidth() + x];
            dark += (pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF) < 150;
        }
    EXPECT_GT(dark, 20) << "the last row's text is drawn";
}
