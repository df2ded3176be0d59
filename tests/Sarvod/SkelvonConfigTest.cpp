// The settings dialog's town search against the provider of the tests, run modally.
#include "WeatherFixture.h"
#include "MessagePump.h"
#include "ModalDriver.h"
#include "SarvodResource.h"
#include "SkelvonConfig.h"

namespace {

std::vector<CString> ListRows(HWND dialog)
{
    HWND list = ::GetDlgItem(dialog, IDC_WEATHER_TOWNS);
    std::vector<CString> rows;
    int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[300] = {};
        ::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        rows.push_back(text);
    }
    return rows;
}

void Notify(HWND dialog, int id, WORD code)
{
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

} // namespace

class TownSearch : public WeatherFixture
{
protected:
    void SetUp() override
    {
        WeatherFixture::SetUp();
        m_dialog.m_tempFolder = m_app + "\\Temp\\";
        m_dialog.m_tradFile = m_app + "\\PlugLix\\Sarvod\\Trad\\Sarvod.Trad";
        m_dialog.m_dataFile = m_app + "\\PlugLix\\Sarvod\\Data\\Sarvod.Data";
        m_dialog.m_libraryName = "Sarvod";
        m_dialog.m_townCode = "FRXX0076";
        m_dialog.m_interfaceReader = NetworkUp;
    }
    void TearDown() override
    {
        CSkelvonConfig::SetSearchTimings(0, 0);
        WeatherFixture::TearDown();
    }

    // Types the name, presses Go and waits until the search has ended.
    static void Search(HWND dialog, const char* name)
    {
        ::SetWindowTextA(::GetDlgItem(dialog, IDC_WEATHER_TOWN_NAME), name);
        ModalDriver::Click(::GetDlgItem(dialog, IDC_WEATHER_GO));
        EXPECT_TRUE(PumpUntil([dialog] { return ModalDriver::IsEnabled(dialog, IDC_WEATHER_GO); }, 30000));
    }

    INT_PTR Run(const ModalDriver::Script& script) { return ModalDriver::RunModal(m_dialog, script); }

    void UseSearch(const char* path)
    {
        WritePrivateProfileStringA("SarvodData", "SearchRSSURL", Url(path), m_dialog.m_dataFile);
    }

    CSkelvonConfig m_dialog;
};

TEST_F(TownSearch, ResultRowsKeepTheirCodesAndADoubleClickTakesOne)
{
    std::vector<CString> rows;
    CString shownCode;
    EXPECT_EQ(IDOK, Run([&](HWND dialog) {
        Search(dialog, "Old Town");
        rows = ListRows(dialog);
        ::SendMessageA(::GetDlgItem(dialog, IDC_WEATHER_TOWNS), LB_SETCURSEL, 2, 0);
        Notify(dialog, IDC_WEATHER_TOWNS, LBN_SELCHANGE);
        shownCode = ModalDriver::TextOf(::GetDlgItem(dialog, IDC_WEATHER_TOWN_CODE));
        ::SendMessageA(::GetDlgItem(dialog, IDC_WEATHER_TOWNS), LB_SETCURSEL, 1, 0);
        Notify(dialog, IDC_WEATHER_TOWNS, LBN_DBLCLK);
    }));
    ASSERT_EQ(3u, rows.size());
    EXPECT_STREQ("Old Town, Somewhere (AAXX0001)", rows[0]);
    EXPECT_STREQ("Old (Lower) Town (AAXX0002)", rows[1]);
    EXPECT_STREQ("Bad Code Town", rows[2]) << "a code that is no plain name is not kept";
    EXPECT_STREQ("FRXX0076", shownCode) << "a row without code leaves the code";
    EXPECT_STREQ("AAXX0002", m_dialog.m_townCode);
    EXPECT_TRUE(ServerLogged("GET /search/towns.xml?where=Old%20Town"));
    EXPECT_TRUE(TempFiles("SEARCH*").empty()) << "the search file is deleted";
}

TEST_F(TownSearch, OkWithoutAChoiceKeepsTheCodeAndCancelDiscards)
{
    EXPECT_EQ(IDOK, Run([&](HWND dialog) {
        Search(dialog, "Old");
        ModalDriver::Click(::GetDlgItem(dialog, IDC_WEATHER_CONVERT));
        ModalDriver::Click(::GetDlgItem(dialog, IDOK));
    }));
    EXPECT_STREQ("FRXX0076", m_dialog.m_townCode);
    EXPECT_EQ(0, m_dialog.m_convert);
}

TEST_F(TownSearch, EveryFailureAddsItsRowAfterConnecting)
{
    struct Case { const char* what; const char* name; bool networkUp; CString url; const char* key; } cases[] = {
        { "empty name", "", true, Url("/search/towns.xml?where="), "MsgErrorInvalidCountry" },
        { "no connection", "Paris", false, Url("/search/towns.xml?where="), "MsgErrorNoConnection" },
        { "refused port", "Paris", true, RefusedUrl("/search/towns.xml?where="), "MsgErrorBadURL" },
        { "no XML", "Paris", true, Url("/search/not-xml.txt?where="), "MsgErrorNoXMLDoc" },
        { "no town", "Paris", true, Url("/search/no-towns.xml?where="), "MsgErrorNoCountry" },
    };
    for (const Case& c : cases) {
        std::vector<CString> rows;
        bool listEnabled = true;
        m_dialog.m_interfaceReader = c.networkUp ? NetworkUp : NetworkDown;
        WritePrivateProfileStringA("SarvodData", "SearchRSSURL", c.url, m_dialog.m_dataFile);
        Run([&](HWND dialog) {
            ::SetWindowTextA(::GetDlgItem(dialog, IDC_WEATHER_TOWN_NAME), c.name);
            // Go is disabled without a name: the test presses it all the same.
            Notify(dialog, IDC_WEATHER_GO, BN_CLICKED);
            PumpUntil([dialog] { return ListRows(dialog).size() >= 2; }, 30000);
            rows = ListRows(dialog);
            listEnabled = ModalDriver::IsEnabled(dialog, IDC_WEATHER_TOWNS);
            ModalDriver::Click(::GetDlgItem(dialog, IDCANCEL));
        });
        ASSERT_EQ(2u, rows.size()) << c.what;
        EXPECT_STREQ(Trad("MsgConnecting"), rows[0]) << c.what;
        EXPECT_STREQ(Trad(c.key), rows[1]) << c.what;
        EXPECT_FALSE(listEnabled) << c.what;
    }
    EXPECT_TRUE(TempFiles("SEARCH*").empty());
}

TEST_F(TownSearch, AgainstASilentServerTheDialogKeepsAnsweringAndTimesOut)
{
    CSkelvonConfig::SetSearchTimings(50, 1500);
    UseSearch("/silent/towns.xml?where=");
    Hold(true);
    bool goDisabled = false, answeredAlready = true;
    std::vector<CString> rows;
    Run([&](HWND dialog) {
        ::SetWindowTextA(::GetDlgItem(dialog, IDC_WEATHER_TOWN_NAME), "Paris");
        ModalDriver::Click(::GetDlgItem(dialog, IDC_WEATHER_GO));
        // Go has returned while the server holds the search.
        goDisabled = !ModalDriver::IsEnabled(dialog, IDC_WEATHER_GO);
        ServerLogged("GET /silent/towns.xml?where=Paris");
        answeredAlready = ServerLogged("DONE /silent/towns.xml?where=Paris", 0);
        PumpUntil([dialog] { return ModalDriver::IsEnabled(dialog, IDC_WEATHER_GO); }, 30000);
        rows = ListRows(dialog);
        ModalDriver::Click(::GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_TRUE(goDisabled);
    EXPECT_FALSE(answeredAlready);
    ASSERT_EQ(2u, rows.size());
    EXPECT_STREQ(Trad("MsgErrorBadURL"), rows[1]);
    // The late answer goes to a file that its own search deletes.
    Hold(false);
    EXPECT_TRUE(ServerLogged("DONE /silent/towns.xml?where=Paris"));
    EXPECT_TRUE(PumpUntil([&] { return TempFiles("SEARCH*").empty(); }));
}
