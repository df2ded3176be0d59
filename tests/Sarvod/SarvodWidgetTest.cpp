// The weather widget against the provider of the tests: the rows of a feed, the message rows of
// every failure, the refresh cycle and the instance lines.
#include "WeatherFixture.h"
#include "Base64.h"
#include "CStdioFile.h"
#include "LayerSurface.h"
#include "LixApp.h"
#include "MessagePump.h"
#include "HtmlMeasure.h"
#include "PngWriter.h"
#include "SkinNumbers.h"
#include "SurfacePixels.h"
#include "TestPaths.h"

namespace {

CString Decoded(const CString& base64)
{
    std::vector<char> bytes(Base64DecodedLength(base64) + 1);
    int length = Base64DecodeToBuffer(base64, bytes.data(), static_cast<int>(bytes.size()));
    return CString(bytes.data(), length);
}

} // namespace

class WeatherWidget : public WeatherFixture
{
protected:
    // Templates that show the values alone, so that the tests read them exactly.
    void PlainTemplates()
    {
        SetSkinKey("TodayHTML", "%TEMP%|%TOWN%");
        SetSkinKey("DaysHTML", "%DAY%:%TEMP%");
        SetSkinKey("PoweredByHTML", "provider");
    }
    // The one message row the list holds, or a note of what it holds instead.
    CString MessageShown(CSarvodObject* widget)
    {
        std::vector<ShownRow> rows = Rows(widget);
        if (rows.size() != 1) return "(rows: " + CString(std::to_string(rows.size()).c_str()) + ")";
        EXPECT_STREQ("", rows[0].target);
        EXPECT_STREQ("", rows[0].image);
        return rows[0].whole;
    }
    // The files of downloads in the temporary folder (the feed file is the widget's own).
    std::vector<CString> DownloadFiles()
    {
        std::vector<CString> files;
        for (const CString& file : TempFiles("*"))
            if (file.Find(".XML.") >= 0) files.push_back(file);
        return files;
    }
    int m_pushes = 0;

    void SaveRendering(CSarvodObject* widget, const char* name)
    {
        widget->GetSurface()->Render();
        const CLayerBuffer& buffer = widget->GetSurface()->GetBuffer();
        std::vector<DWORD> pixels(buffer.GetWidth() * buffer.GetHeight());
        buffer.CopyTopDown(pixels.data());
        PngWriter::SaveArgb(name, pixels.data(), buffer.GetWidth(), buffer.GetHeight());
    }
};

TEST_F(WeatherWidget, AFeedGivesTodayTheDaysAndTheProviderStackedAndLinked)
{
    CSarvodObject* widget = NewWidgetOn(Url("/feed/forecast.xml"));
    Refresh(widget);
    SaveRendering(widget, "sarvod-forecast.png");
    std::vector<ShownRow> rows = Rows(widget);
    ASSERT_EQ(6u, rows.size()) << "today, four days (the first day is today) and the provider";
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[0].y + 50 * static_cast<int>(i), rows[i].y) << i;

    CString icons = m_app + "\\PlugLix\\Sarvod\\Skin\\Default\\WeatherIcons\\";
    EXPECT_STREQ("http://weather.example/town/FRXX0076", rows[0].target);
    EXPECT_STREQ(icons + "28.png", rows[0].image);
    EXPECT_NE(-1, rows[0].html.Find("Paris &amp; &lt;Orly&gt;")) << rows[0].html;
    EXPECT_STREQ("", rows[1].target);
    EXPECT_STREQ(icons + "11.png", rows[1].image);
    EXPECT_STREQ("", rows[2].image) << "an icon code that is no plain name names no file";
    EXPECT_STREQ("http://www.weather.com/", rows[5].target);
    EXPECT_STREQ(icons + "TWCLogo.png", rows[5].image);
    EXPECT_STREQ(Url("/feed/forecast.xml"), widget->GetFeedUrl());
}

TEST_F(WeatherWidget, TemperaturesInFahrenheitOrCelsius)
{
    PlainTemplates();
    struct Case { bool convert; const char* today; const char* days[4]; } cases[] = {
        { true, "10°C|Paris &amp; &lt;Orly&gt;", { "Sunday:0°C", "Monday:0°C", "Tuesday:-17°C", "Wednesday:N/A" } },
        { false, "50°F|Paris &amp; &lt;Orly&gt;", { "Sunday:33°F", "Monday:31°F", "Tuesday:0°F", "Wednesday:N/A" } },
    };
    for (const Case& c : cases) {
        CSarvodObject* widget = NewWidgetOn(Url("/feed/forecast.xml"), c.convert);
        Refresh(widget);
        std::vector<ShownRow> rows = Rows(widget);
        ASSERT_EQ(6u, rows.size());
        EXPECT_STREQ(c.today, rows[0].html);
        for (int day = 0; day < 4; ++day) EXPECT_STREQ(c.days[day], rows[1 + day].html) << c.convert;
        EXPECT_STREQ("provider", rows[5].html);
        DestroyWidget();
    }
}

TEST_F(WeatherWidget, DayNamesInFrench)
{
    PlainTemplates();
    LixApp().m_language = 1;
    CSarvodObject* widget = NewWidgetOn(Url("/feed/forecast.xml"));
    Refresh(widget);
    std::vector<ShownRow> rows = Rows(widget);
    ASSERT_EQ(6u, rows.size());
    const char* days[] = { "TxtSunday", "TxtMonday", "TxtTuesday", "TxtWednesday" };
    for (int day = 0; day < 4; ++day) EXPECT_EQ(0, rows[1 + day].html.Find(Trad(days[day], 1) + ":")) << rows[1 + day].html;
    EXPECT_STREQ("Lundi", Trad("TxtMonday", 1));
}

TEST_F(WeatherWidget, EveryFailureShowsItsMessageRow)
{
    // Every failure after the network was found names the address that failed.
    struct Case { const char* what; bool networkUp; CString url; const char* key; } cases[] = {
        { "no connection", false, Url("/feed/forecast.xml"), "MsgErrorNoConnection" },
        { "refused port", true, RefusedUrl("/feed/forecast.xml"), "MsgErrorBadURL" },
        { "no XML", true, Url("/feed/not-xml.txt"), "MsgErrorNoRSSDoc" },
        { "404 page", true, Url("/feed/missing.xml"), "MsgErrorNoRSSDoc" },
    };
    for (const Case& c : cases) {
        CSarvodObject::SetInterfaceReader(c.networkUp ? NetworkUp : NetworkDown);
        CSarvodObject* widget = NewWidgetOn(c.url);
        Refresh(widget);
        EXPECT_STREQ(MessageRowText(c.key, c.networkUp ? c.url : CString()), MessageShown(widget)) << c.what;
        EXPECT_FALSE(Trad(c.key).IsEmpty());
        CSarvodObject::SetInterfaceReader(NetworkUp);
        DestroyWidget();
    }
}

// A failure's message row holds what its text area shows, with the shipped look, in English and
// in French: a message and an address too long for it are cut visibly ("..."), never clipped
// half-way, and the row's tooltip holds the whole text, the address whole.
TEST_F(WeatherWidget, AMessageRowShowsWhatItsAreaHoldsAndItsTooltipTheWhole)
{
    const CString skin = m_app + "\\PlugLix\\Sarvod\\Skin\\Default\\Sarvod.Skin";
    auto key = [&](const char* name) { return static_cast<int>(GetPrivateProfileIntA("SarvodSkin", name, 0, skin)); };
    const int width = key("TodayWidth") - key("TodayHTMLMarginLeft") - key("TodayHTMLMarginRight");
    const int height = key("TodayHeight") - key("TodayHTMLMarginTop") - key("TodayHTMLMarginBottom");
    const CString url = RefusedUrl("/weather/local/FRXX0076?cc=*&dayf=5&link=xoap&prod=xoap");
    for (int language : { 0, 1 }) {
        SCOPED_TRACE(language);
        LixApp().m_language = language;
        CSarvodObject* widget = NewWidgetOn(url);
        Refresh(widget);
        std::vector<ShownRow> rows = Rows(widget);
        ASSERT_EQ(1u, rows.size());
        EXPECT_STREQ(MessageRowText("MsgErrorBadURL", url, language), rows[0].whole);
        CHtmlMeasure measure(width);
        const SIZE shown = measure.Measure(rows[0].html);
        EXPECT_LE(shown.cx, width) << rows[0].html;
        EXPECT_LE(shown.cy, height) << rows[0].html;
        EXPECT_STREQ("...", rows[0].html.Right(3)) << "cut visibly: " << rows[0].html;
        SaveRendering(widget, language == 1 ? "sarvod-message-fr.png" : "sarvod-message-en.png");
        DestroyWidget();
    }
    LixApp().m_language = 0;
}

TEST_F(WeatherWidget, ASilentServerTimesOutTheNextRefreshDownloadsAgainAndTheLateAnswerIsIgnored)
{
    ServeForecast("silent.xml", "50");
    CSarvodObject* widget = NewWidget({ Url("/silent/silent.xml"), "1800000", "FRXX0076", "CONVERTF_TO_C" });
    Hold(true);
    widget->SendMessage(WM_COMMAND, IDM_WEATHER_REFRESH, 0);
    ASSERT_TRUE(ServerLogged("GET /silent/silent.xml"));
    widget->SendMessage(WM_TIMER, IDT_WEATHER_TIMEOUT, 0);  // the server holds the request past its time-out
    WaitUntilHandled(widget);
    EXPECT_STREQ(MessageRowText("MsgErrorTimeout", Url("/silent/silent.xml")), MessageShown(widget));

    // The late answer arrives, and nothing comes of it.
    Hold(false);
    ASSERT_TRUE(ServerLogged("DONE /silent/silent.xml"));
    EXPECT_TRUE(WorkersEnded());
    widget->SendMessage(WM_TIMER, IDT_WEATHER_TIMEOUT, 0);
    EXPECT_STREQ(MessageRowText("MsgErrorTimeout", Url("/silent/silent.xml")), MessageShown(widget));

    ServeForecast("silent.xml", "68");
    PeriodicRefresh(widget);
    std::vector<ShownRow> rows = Rows(widget);
    ASSERT_EQ(6u, rows.size());
    EXPECT_NE(-1, rows[0].html.Find("20°C")) << rows[0].html;
    int requests = 0;
    for (const CString& line : ServerLog()) requests += line == "GET /silent/silent.xml";
    EXPECT_EQ(2, requests);
    EXPECT_TRUE(PumpUntil([&] { return DownloadFiles().empty(); })) << "every download's own file is gone";
}

TEST_F(WeatherWidget, AChangedFeedOfTheSameSizeRebuildsAndTheSameFeedPushesNothing)
{
    ServeForecast("same.xml", "12");
    CSarvodObject* widget = NewWidget({ Url("/feed/same.xml"), "1800000", "FRXX0076", "" });
    Refresh(widget);
    ASSERT_EQ(6u, Rows(widget).size());
    ASSERT_NE(-1, Rows(widget)[0].html.Find("12°F"));

    ServeForecast("same.xml", "13");
    PeriodicRefresh(widget);
    std::vector<ShownRow> rows = Rows(widget);
    ASSERT_EQ(6u, rows.size());
    EXPECT_NE(-1, rows[0].html.Find("13°F")) << rows[0].html;

    // The counter outlives the widget, which pushes once more as it goes.
    widget->GetSurface()->SetPushFunction([this](HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD) {
        ++m_pushes;
        return TRUE;
    });
    widget->SendMessage(WM_TIMER, IDT_LIX_REFRESH, 0);
    m_pushes = 0;
    PeriodicRefresh(widget);
    widget->SendMessage(WM_TIMER, IDT_LIX_REFRESH, 0);
    EXPECT_EQ(0, m_pushes);
    EXPECT_EQ(rows[0].element, Rows(widget)[0].element) << "the rows stay as they are";
}

TEST_F(WeatherWidget, ThePeriodTimerRunsOnlyWithAPeriodAndATown)
{
    CSarvodObject* widget = NewWidget({ "", "0", "", "" });
    struct Step { UINT command; int period; } steps[] = {
        { IDM_WEATHER_REFRESH30, 1800000 }, { IDM_WEATHER_REFRESH60, 3600000 }, { IDM_WEATHER_REFRESHNONE, 0 },
    };
    for (const Step& step : steps) {
        widget->SendMessage(WM_COMMAND, step.command, 0);
        EXPECT_EQ(step.period, widget->GetRefreshPeriod());
        // Without a town, no timer runs: killing it finds none.
        EXPECT_FALSE(widget->KillTimer(IDT_WEATHER_PERIOD));
    }
    DestroyWidget();
    widget = NewWidgetOn(Url("/feed/forecast.xml"));
    widget->SendMessage(WM_COMMAND, IDM_WEATHER_REFRESH30, 0);
    EXPECT_TRUE(widget->KillTimer(IDT_WEATHER_PERIOD));
    widget->SendMessage(WM_COMMAND, IDM_WEATHER_REFRESHNONE, 0);
    Refresh(widget);
    EXPECT_FALSE(widget->KillTimer(IDT_WEATHER_PERIOD)) << "period 0: no timer after a refresh";
}

TEST_F(WeatherWidget, TheMenuOffersRefreshSettingsAndPeriodsWithTheChosenOneChecked)
{
    CSarvodObject* widget = NewWidgetOn(Url("/feed/forecast.xml"));
    CMenu* menu = widget->GetPopupMenu(TRUE);
    HMENU popup = menu->GetSafeHmenu();
    const UINT ownItems[] = { IDM_WEATHER_REFRESH, 0, IDM_WEATHER_CONFIG, static_cast<UINT>(-1), 0 };
    for (int position = 0; position < 5; ++position)
        EXPECT_EQ(ownItems[position], GetMenuItemID(popup, position)) << position;
    char text[64] = {};
    GetMenuStringA(popup, 0, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(Trad("MenuRefresh"), text);
    HMENU periods = GetSubMenu(popup, 3);
    const UINT periodItems[] = { IDM_WEATHER_REFRESHNONE, IDM_WEATHER_REFRESH30, IDM_WEATHER_REFRESH60 };
    for (int position = 0; position < 3; ++position) EXPECT_EQ(periodItems[position], GetMenuItemID(periods, position));
    GetMenuStringA(periods, 1, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ("30m", text);
    for (UINT chosen : periodItems) {
        widget->SendMessage(WM_COMMAND, chosen, 0);
        menu = widget->GetPopupMenu(TRUE);
        for (UINT item : periodItems)
            EXPECT_EQ(item == chosen, (menu->GetMenuState(item, MF_BYCOMMAND) & MF_CHECKED) != 0) << chosen << " " << item;
    }
}

TEST_F(WeatherWidget, InstanceLinesComeBackAsTheyWere)
{
    struct Case {
        std::vector<CString> lines;
        const char* url; int period; const char* code; int convert;
    } cases[] = {
        { { "http://a/feed", "1800000", "FRXX0076", "CONVERTF_TO_C" }, "http://a/feed", 1800000, "FRXX0076", 1 },
        { { "http://a/feed", "3600000", "FRXX0076", "convertf_to_c" }, "http://a/feed", 3600000, "FRXX0076", 0 },
        { { "http://a/feed", "3600000", "FRXX0076", "" }, "http://a/feed", 3600000, "FRXX0076", 0 },
        { { "http://a/feed", "1800000" }, "http://a/feed", 1800000, "", 1 },
    };
    for (const Case& c : cases) {
        CSarvodObject* widget = NewWidget(c.lines);
        widget->KillTimer(IDT_WEATHER_PERIOD);
        EXPECT_STREQ(c.url, widget->GetFeedUrl());
        EXPECT_EQ(c.period, widget->GetRefreshPeriod());
        EXPECT_STREQ(c.code, widget->GetTownCode());
        EXPECT_EQ(c.convert, widget->IsConverting());
        widget->SaveLix();
        DestroyWidget();

        CString text = TestPaths::ReadFileBytes(InstancePath());
        CString decoded = Decoded(text);
        CString expected;
        expected.Format("Weather\r\n%s\r\n%d\r\n%s\r\n%s\r\n", c.url, c.period, c.code, c.convert ? "CONVERTF_TO_C" : "");
        EXPECT_NE(-1, decoded.Find(expected)) << decoded;
    }
}

TEST_F(WeatherWidget, TheSettingsDialogSetsTheTownAndRefreshes)
{
    CSarvodObject* widget = NewWidget({ "", "0", "", "CONVERTF_TO_C" });
    EXPECT_TRUE(ChooseForecastTown(widget, true));
    WaitUntilHandled(widget);
    EXPECT_STREQ("forecast", widget->GetTownCode());
    EXPECT_STREQ(Url("/feed/forecast.xml"), widget->GetFeedUrl());
    EXPECT_EQ(0, widget->IsConverting());
    EXPECT_TRUE(widget->IsModified());
    std::vector<ShownRow> rows = Rows(widget);
    ASSERT_EQ(6u, rows.size());
    EXPECT_NE(-1, rows[0].html.Find("50°F")) << rows[0].html;
}

// Every number of the skin at once at an extreme: a number past what a size, a position or a
// colour may be is refused, and the widget is drawn as though its key were missing; leading
// zeros change nothing.
TEST_F(WeatherWidget, SkinNumbersAtTheExtremesAreRefusedWhereTheyAreRead)
{
    ExpectSkinNumbersAtTheirExtremesRead(m_app + "\\PlugLix\\Sarvod\\Skin\\Default\\Sarvod.Skin", [this] {
        CSarvodObject* widget = NewWidget({ "", "0", "", "" });
        if (widget == nullptr) return std::vector<DWORD>();
        const std::vector<DWORD> pixels = SurfacePixels(widget->GetSurface());
        DestroyWidget();
        return pixels;
    });
}
