#include "WeatherFixture.h"
#include "Base64.h"
#include "FileTree.h"
#include "ForecastText.h"
#include "LayerSurface.h"
#include "LixApp.h"
#include "MessagePump.h"
#include "ModalDriver.h"
#include "PPToolTip.h"
#include "SarvodResource.h"
#include "TestPaths.h"
#include "WebDownload.h"
#include "WorkLedger.h"

#include <stdlib.h>

namespace {

const char kId[] = "20261212090400";

// The first refresh waits for the test.
const WeatherTimings kTestTimings = { 20000, 600000 };

} // namespace

CString WeatherFixture::Env(const char* name)
{
    const char* value = getenv(name);
    return value ? CString(value) : CString();
}

void WeatherFixture::SetUp()
{
    m_server = Env("KAVRI_WEATHER_SERVER");
    ASSERT_FALSE(m_server.IsEmpty()) << "run through weather-server.sh, which starts the provider";
    m_serverDir = TestPaths::FromUnixPath(Env("KAVRI_WEATHER_DIR"));
    m_refused = Env("KAVRI_WEATHER_REFUSED");
    Hold(false);
    // The workers a test counts are its own.
    ASSERT_TRUE(WorkersEnded()) << "a worker of an earlier test still runs";
    DeleteFileA(m_serverDir + "\\log");

    m_app = TestPaths::MakeTempFolder("weather");
    CopyTree(TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/PlugLix/Sarvod"), m_app + "\\PlugLix\\Sarvod");
    CreateDirectoryA(m_app + "\\Lix", nullptr);
    CString data = m_app + "\\PlugLix\\Sarvod\\Data\\Sarvod.Data";
    WritePrivateProfileStringA("SarvodData", "BeginRSSURL", Url("/feed/"), data);
    WritePrivateProfileStringA("SarvodData", "EndRSSURL", ".xml", data);
    WritePrivateProfileStringA("SarvodData", "NavigateURL", "http://weather.example/town/", data);
    WritePrivateProfileStringA("SarvodData", "SearchRSSURL", Url("/search/towns.xml?where="), data);
    LixApp().m_appFolder = m_app;
    LixApp().m_language = 0;
    m_host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    CSarvodObject::SetTimings(&kTestTimings);
    CSarvodObject::SetInterfaceReader(NetworkUp);
}

void WeatherFixture::TearDown()
{
    DestroyWidget();
    CSarvodObject::SetInterfaceReader(nullptr);
    CSarvodObject::SetTimings(nullptr);
    LixApp().m_language = 0;
    DestroyWindow(m_host);
    Hold(false);
    TestPaths::RemoveTree(m_app);
}

CString WeatherFixture::InstancePath() const { return m_app + "\\Lix\\" + kId + ".Sarvod"; }

CString WeatherFixture::WriteInstance(const std::vector<CString>& ownLines)
{
    CString text = CString("A\r\n") + kId + "\r\nSarvod\r\nTNNNN00000000000000\r\nDefault\r\n100\r\n100\r\n250\r\n285\r\nWeather\r\n";
    for (const CString& line : ownLines) text += line + "\r\n";
    CString encoded = Base64Encode(static_cast<const char*>(text), text.GetLength());
    EXPECT_TRUE(TestPaths::WriteFileBytes(InstancePath(), static_cast<const char*>(encoded), encoded.GetLength()));
    return kId;
}

CSarvodObject* WeatherFixture::NewWidget(const std::vector<CString>& ownLines)
{
    CString id = WriteInstance(ownLines);
    m_lix = CreateLix(m_host, &id);
    auto* widget = static_cast<CSarvodObject*>(CLixObject::FromHandle(m_lix));
    if (widget) {
        widget->KillTimer(IDT_WEATHER_FIRSTLOAD);
        EXPECT_TRUE(PumpUntil([widget] { return !widget->GetSurface()->IsShowing(); }));
    }
    return widget;
}

CSarvodObject* WeatherFixture::NewWidgetOn(const CString& url, bool convert)
{
    return NewWidget({ url, "0", "FRXX0076", convert ? "CONVERTF_TO_C" : "" });
}

void WeatherFixture::DestroyWidget()
{
    if (m_lix) DestroyLix(m_lix);
    m_lix = 0;
}

void WeatherFixture::WaitUntilHandled(CSarvodObject* widget)
{
    EXPECT_TRUE(PumpUntil([widget] { return widget->GetDownloadState() == kFeedIdle && !widget->IsMakingRows(); }, 30000));
}

bool WeatherFixture::WorkersEnded()
{
    return PumpUntil([] { return CWorkLedger::Alive() == 0; }, 20000);
}

bool WeatherFixture::ChooseForecastTown(CSarvodObject* widget, bool clickConvert)
{
    WriteServerFile("chosen-town.xml", "<search><loc id=\"forecast\">Test Town</loc></search>");
    WritePrivateProfileStringA("SarvodData", "SearchRSSURL", Url("/search/chosen-town.xml?where="),
                               m_app + "\\PlugLix\\Sarvod\\Data\\Sarvod.Data");
    ModalDriver driver([&](HWND dialog) {
        if (clickConvert) ModalDriver::Click(::GetDlgItem(dialog, IDC_WEATHER_CONVERT));
        ::SetWindowTextA(::GetDlgItem(dialog, IDC_WEATHER_TOWN_NAME), "Test");
        ModalDriver::Click(::GetDlgItem(dialog, IDC_WEATHER_GO));
        PumpUntil([&] { return ModalDriver::IsEnabled(dialog, IDC_WEATHER_GO); });
        ::SendMessageA(::GetDlgItem(dialog, IDC_WEATHER_TOWNS), LB_SETCURSEL, 0, 0);
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_WEATHER_TOWNS, LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_WEATHER_TOWNS)));
    }, widget->GetSafeHwnd());
    widget->SendMessage(WM_COMMAND, IDM_WEATHER_CONFIG, 0);
    return driver.Ran();
}

void WeatherFixture::Refresh(CSarvodObject* widget)
{
    widget->SendMessage(WM_COMMAND, IDM_WEATHER_REFRESH, 0);
    WaitUntilHandled(widget);
}

void WeatherFixture::PeriodicRefresh(CSarvodObject* widget)
{
    widget->SendMessage(WM_TIMER, IDT_WEATHER_PERIOD, 0);
    WaitUntilHandled(widget);
}

CString WeatherFixture::Url(const char* path) const { return "http://" + m_server + path; }
CString WeatherFixture::RefusedUrl(const char* path) const { return "http://" + m_refused + path; }

void WeatherFixture::WriteServerFile(const char* name, const CString& content)
{
    EXPECT_TRUE(TestPaths::WriteFileBytes(m_serverDir + "\\" + name, static_cast<const char*>(content), content.GetLength()));
}

void WeatherFixture::ServeForecast(const char* name, const char* temperature)
{
    CString feed = TestPaths::ReadFileBytes(m_serverDir + "\\forecast.xml");
    feed.Replace("<tmp>50</tmp>", CString("<tmp>") + temperature + "</tmp>");
    WriteServerFile(name, feed);
}

void WeatherFixture::Hold(bool on)
{
    if (on) WriteServerFile("hold", "hold");
    else DeleteFileA(m_serverDir + "\\hold");
}

std::vector<CString> WeatherFixture::ServerLog()
{
    std::vector<CString> lines;
    CString text = TestPaths::ReadFileBytes(m_serverDir + "\\log");
    int start = 0;
    for (int end; (end = text.Find('\n', start)) >= 0; start = end + 1) lines.push_back(text.Mid(start, end - start));
    return lines;
}

bool WeatherFixture::ServerLogged(const CString& line, DWORD milliseconds)
{
    return PumpUntil([&] {
        for (const CString& logged : ServerLog())
            if (logged == line) return true;
        return false;
    }, milliseconds);
}

void WeatherFixture::SetSkinKey(const char* key, const char* value)
{
    WritePrivateProfileStringA("SarvodSkin", key, value, m_app + "\\PlugLix\\Sarvod\\Skin\\Default\\Sarvod.Skin");
}

CString WeatherFixture::Trad(const char* key, int language)
{
    char text[258] = {};
    GetPrivateProfileStringA(language == 1 ? "FR" : "EN", key, "", text, sizeof(text),
                             m_app + "\\PlugLix\\Sarvod\\Trad\\Sarvod.Trad");
    return text;
}

CString WeatherFixture::AddressLine(const CString& url)
{
    CString line = Trad("MsgFailedAddress");
    line.Replace("%s", WebDownload::ShownAddress(url));
    return line;
}

CString WeatherFixture::MessageRowText(const char* key, const CString& url, int language)
{
    const CString message = ForecastText::EscapeMarkup(Trad(key, language));
    if (url.IsEmpty()) return message;
    CString line = Trad("MsgFailedAddress", language);
    line.Replace("%s", WebDownload::ShownAddress(url));
    return message + "<br>" + ForecastText::EscapeMarkup(line);
}

std::vector<ShownRow> WeatherFixture::Rows(CSarvodObject* widget)
{
    std::vector<ShownRow> rows;
    CLayerSurface* surface = widget->GetSurface();
    for (CLayerElement* element = surface->GetFirstScrolling(); element; element = surface->GetNextScrolling()) {
        Gdiplus::Rect rect;
        element->GetRect(&rect);
        const CString html = *reinterpret_cast<CString*>(element->GetUserData4());
        CString whole = html;
        for (CForecastRow* row : widget->GetRows()) {
            TipToolInfo tip;
            if (row->GetElement() == element && widget->GetToolTip()->GetToolInfo(&tip, row, 0)) whole = tip.text;
        }
        rows.push_back({ *reinterpret_cast<CString*>(element->GetUserData3()), html,
                         *reinterpret_cast<CString*>(element->GetUserData5()), whole, rect.Y, element });
    }
    return rows;
}

std::vector<CString> WeatherFixture::TempFiles(const char* pattern)
{
    std::vector<CString> files;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(m_app + "\\Temp\\" + pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return files;
    do files.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return files;
}
