// The settings dialog's town search against the provider of the tests, run modally.
#include "WeatherFixture.h"
#include "AnswerWatch.h"
#include "MessagePump.h"
#include "ModalDriver.h"
#include "SarvodResource.h"
#include "LixMessages.h"
#include "SkelvonConfig.h"
#include "WebDownload.h"
#include "WorkLedger.h"

namespace {

std::vector<CString> ListRows(HWND dialog)
{
    HWND list = ::GetDlgItem(dialog, IDC_WEATHER_TOWNS);
    std::vector<CString> rows;
    int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::vector<char> text(::SendMessageA(list, LB_GETTEXTLEN, i, 0) + 1);
        ::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        rows.push_back(text.data());
    }
    return rows;
}

int RowCount(HWND dialog)
{
    return static_cast<int>(::SendDlgItemMessageA(dialog, IDC_WEATHER_TOWNS, LB_GETCOUNT, 0, 0));
}

// A search answer listing that many towns, "Town <n>" of code "AAXX<n>".
CString TownList(int towns)
{
    CString list = "<search>";
    for (int n = 0; n < towns; ++n) {
        CString town;
        town.Format("<loc id=\"AAXX%d\">Town %d</loc>", n, n);
        list += town;
    }
    return list + "</search>";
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
        CSkelvonConfig::SetSearchTimeout(0);
        CSkelvonConfig::SetRowStepTime();
        WeatherFixture::TearDown();
    }

    // Types the name, presses Go and waits until the search has ended and its rows are all there.
    void Search(HWND dialog, const char* name)
    {
        ::SetWindowTextA(::GetDlgItem(dialog, IDC_WEATHER_TOWN_NAME), name);
        ModalDriver::Click(::GetDlgItem(dialog, IDC_WEATHER_GO));
        EXPECT_TRUE(PumpUntil([&] { return ModalDriver::IsEnabled(dialog, IDC_WEATHER_GO) && !m_dialog.IsAddingRows(); },
                              30000));
    }

    INT_PTR Run(const ModalDriver::Script& script) { return ModalDriver::RunModal(m_dialog, script); }

    void UseSearch(const CString& url)
    {
        WritePrivateProfileStringA("SarvodData", "SearchRSSURL", url, m_dialog.m_dataFile);
    }
    // The rows a failed search leaves: its message and the address that failed, if any.
    std::vector<CString> FailureRows(const char* key, const CString& url)
    {
        std::vector<CString> rows = { Trad("MsgConnecting"), Trad(key) };
        if (!url.IsEmpty()) {
            rows.push_back(AddressLine(url));
        }
        return rows;
    }
    // Searches for a name and gives the rows it ends with.
    std::vector<CString> SearchRows(const char* name)
    {
        std::vector<CString> rows;
        Run([&](HWND dialog) {
            Search(dialog, name);
            rows = ListRows(dialog);
            ModalDriver::Click(::GetDlgItem(dialog, IDCANCEL));
        });
        return rows;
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

TEST_F(TownSearch, EveryFailureAddsItsRowsAfterConnecting)
{
    const CString file = m_serverDir + "\\towns.xml";
    struct Case { const char* what; const char* name; bool networkUp; CString url; const char* key; bool address; } cases[] = {
        { "empty name", "", true, Url("/search/towns.xml?where="), "MsgErrorInvalidCountry", false },
        { "no connection", "Paris", false, Url("/search/towns.xml?where="), "MsgErrorNoConnection", false },
        { "refused port", "Paris", true, RefusedUrl("/search/towns.xml?where="), "MsgErrorBadURL", true },
        { "no XML", "Paris", true, Url("/search/not-xml.txt?where="), "MsgErrorNoXMLDoc", true },
        { "no town", "Paris", true, Url("/search/no-towns.xml?where="), "MsgErrorNoCountry", false },
        { "a file", "Paris", true, "file:///" + file + "?where=", "MsgErrorBadURL", true },
        { "a redirection to a file", "Paris", true, Url("/away?file:///" + file + "&where="), "MsgErrorBadURL", true },
    };
    for (const Case& c : cases) {
        std::vector<CString> rows;
        bool listEnabled = true;
        m_dialog.m_interfaceReader = c.networkUp ? NetworkUp : NetworkDown;
        UseSearch(c.url);
        const std::vector<CString> expected = FailureRows(c.key, c.address ? c.url + c.name : CString());
        Run([&](HWND dialog) {
            ::SetWindowTextA(::GetDlgItem(dialog, IDC_WEATHER_TOWN_NAME), c.name);
            // Go is disabled without a name: the test presses it all the same.
            Notify(dialog, IDC_WEATHER_GO, BN_CLICKED);
            PumpUntil([&] { return ListRows(dialog).size() >= expected.size(); }, 30000);
            rows = ListRows(dialog);
            listEnabled = ModalDriver::IsEnabled(dialog, IDC_WEATHER_TOWNS);
            ModalDriver::Click(::GetDlgItem(dialog, IDCANCEL));
        });
        EXPECT_EQ(expected, rows) << c.what;
        EXPECT_FALSE(listEnabled) << c.what;
    }
    EXPECT_TRUE(TempFiles("SEARCH*").empty());
}

TEST_F(TownSearch, AnAnswerTooLargeIsRefusedAndOverLongTownsAreLeftOut)
{
    WriteServerFile("big.xml", "<search/>");
    WriteServerFile("big.xml.gzip", "200");
    UseSearch(Url("/search/big.xml?where="));
    EXPECT_EQ(FailureRows("MsgErrorTooLarge", Url("/search/big.xml?where=Paris")), SearchRows("Paris"));

    WriteServerFile("long.xml", "<search><loc id=\"AAXX0001\">First</loc><loc id=\"" + CString('A', 10000) +
                                    "\">Long Code</loc><loc id=\"AAXX0003\">" + CString('N', 300) +
                                    "</loc><loc id=\"AAXX0004\">Last</loc></search>");
    UseSearch(Url("/search/long.xml?where="));
    EXPECT_EQ(std::vector<CString>({ "First (AAXX0001)", "Last (AAXX0004)" }), SearchRows("Paris"));
    EXPECT_TRUE(TempFiles("SEARCH*").empty());
}

TEST_F(TownSearch, AgainstASilentServerTheDialogKeepsAnsweringAndTimesOut)
{
    CSkelvonConfig::SetSearchTimeout(600000);  // given by the test, once the server holds the search
    UseSearch(Url("/silent/towns.xml?where="));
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
        ::SendMessageA(dialog, WM_TIMER, IDT_TOWN_SEARCH_TIMEOUT, 0);
        PumpUntil([dialog] { return ModalDriver::IsEnabled(dialog, IDC_WEATHER_GO); }, 30000);
        rows = ListRows(dialog);
        ModalDriver::Click(::GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_TRUE(goDisabled);
    EXPECT_FALSE(answeredAlready);
    EXPECT_EQ(FailureRows("MsgErrorBadURL", Url("/silent/towns.xml?where=Paris")), rows);
    // The late answer goes to a file that its own search deletes.
    Hold(false);
    EXPECT_TRUE(ServerLogged("DONE /silent/towns.xml?where=Paris"));
    EXPECT_TRUE(PumpUntil([&] { return TempFiles("SEARCH*").empty(); }));
}

TEST_F(TownSearch, ANewNameAndTheDialogsEndCancelTheSearchUnderWay)
{
    UseSearch(Url("/trickle/towns.xml?where="));
    bool firstClosed = false, oneWorker = false;
    Run([&](HWND dialog) {
        ::SetWindowTextA(::GetDlgItem(dialog, IDC_WEATHER_TOWN_NAME), "Paris");
        ModalDriver::Click(::GetDlgItem(dialog, IDC_WEATHER_GO));
        ServerLogged("BODY /trickle/towns.xml?where=Paris");
        // Another name, another search: the first one's connection is closed.
        ::SetWindowTextA(::GetDlgItem(dialog, IDC_WEATHER_TOWN_NAME), "Lyon");
        ModalDriver::Click(::GetDlgItem(dialog, IDC_WEATHER_GO));
        firstClosed = ServerLogged("DONE /trickle/towns.xml?where=Paris");
        ServerLogged("BODY /trickle/towns.xml?where=Lyon");
        oneWorker = PumpUntil([] { return CWorkLedger::Alive() == 1; });
        ModalDriver::Click(::GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_TRUE(firstClosed);
    EXPECT_TRUE(oneWorker);
    EXPECT_TRUE(WorkersEnded()) << "the dialog's end cancelled the second search";
    EXPECT_TRUE(ServerLogged("DONE /trickle/towns.xml?where=Lyon"));
    EXPECT_TRUE(TempFiles("SEARCH*").empty());
}

// An answer of 10,000 towns (the list keeps the first 1,000): the rows arrive while the dialog
// answers another program throughout, each row with its code.
TEST_F(TownSearch, ALongAnswerFillsTheListWhileTheDialogAnswers)
{
    WriteServerFile("many.xml", TownList(10000));
    UseSearch(Url("/search/many.xml?where="));
    std::vector<CString> rows;
    int unanswered = -1;
    CString chosen;
    Run([&](HWND dialog) {
        ::SetWindowTextA(::GetDlgItem(dialog, IDC_WEATHER_TOWN_NAME), "Town");
        {
            AnswerWatch asks(dialog, AnswerWatch::Asking(0, 1000));
            ModalDriver::Click(::GetDlgItem(dialog, IDC_WEATHER_GO));
            PumpUntil([&] { return RowCount(dialog) == 1000; }, 120000);
            unanswered = asks.Unanswered();
        }
        rows = ListRows(dialog);
        ::SendDlgItemMessageA(dialog, IDC_WEATHER_TOWNS, LB_SETCURSEL, 999, 0);
        Notify(dialog, IDC_WEATHER_TOWNS, LBN_DBLCLK);
    });
    EXPECT_EQ(0, unanswered) << "the dialog held its thread over a second";
    ASSERT_EQ(1000u, rows.size());
    EXPECT_STREQ("Town 0 (AAXX0)", rows.front());
    EXPECT_STREQ("Town 999 (AAXX999)", rows.back());
    EXPECT_STREQ("AAXX999", m_dialog.m_townCode);
}

// A typed name goes into the search address as one value of its query, whatever it holds.
TEST_F(TownSearch, TheTypedNameReachesTheServerAsOneEscapedValue)
{
    struct Case { const char* name; const char* query; } cases[] = {
        { "..\\..\\..\\windows", "..%5C..%5C..%5Cwindows" },
        { "Paris&unit=m", "Paris%26unit%3Dm" },
        { "Old Town", "Old%20Town" },
        { "S\xE8te #1/2?+%", "S%C3%A8te%20%231%2F2%3F%2B%25" },
    };
    for (const Case& c : cases) {
        SearchRows(c.name);
        EXPECT_TRUE(ServerLogged(CString("GET /search/towns.xml?where=")  + c.query)) << c.name;
    }
}

// While a long answer's rows are still being added, a new name empties the list and a new search
// shows its own answer: no row of the first one comes after.
TEST_F(TownSearch, ANewNameOrANewSearchStopsTheRowsOfTheLastAnswer)
{
    CSkelvonConfig::SetRowStepTime(0);  // a row a step: the long answer is still being shown
    WriteServerFile("many.xml", TownList(1000));
    const std::vector<CString> oldTowns = { "Old Town, Somewhere (AAXX0001)", "Old (Lower) Town (AAXX0002)",
                                            "Bad Code Town" };
    for (bool searchAgain : { false, true }) {
        UseSearch(Url("/search/many.xml?where="));
        bool filling = false, usable = false;
        std::vector<CString> rows;
        Run([&](HWND dialog) {
            ::SetWindowTextA(::GetDlgItem(dialog, IDC_WEATHER_TOWN_NAME), "Town");
            ModalDriver::Click(::GetDlgItem(dialog, IDC_WEATHER_GO));
            PumpUntil([dialog] { return RowCount(dialog) > 1; }, 30000);
            filling = m_dialog.IsAddingRows();
            usable =
                ModalDriver::IsEnabled(dialog, IDC_WEATHER_GO) && ModalDriver::IsEnabled(dialog, IDC_WEATHER_TOWNS);
            if (searchAgain) {
                UseSearch(Url("/search/towns.xml?where="));
                Search(dialog, "Old");
            } else {
                ::SetWindowTextA(::GetDlgItem(dialog, IDC_WEATHER_TOWN_NAME), "Old");
            }
            for (int tick = 0; tick < 3; ++tick) ::SendMessageA(dialog, WM_TIMER, IDT_TOWN_ROWS, 0);
            rows = ListRows(dialog);
            ModalDriver::Click(::GetDlgItem(dialog, IDCANCEL));
        });
        EXPECT_TRUE(filling) << searchAgain;
        EXPECT_TRUE(usable) << searchAgain;
        EXPECT_EQ(searchAgain ? oldTowns : std::vector<CString>(), rows) << searchAgain;
    }
    EXPECT_TRUE(TempFiles("SEARCH*").empty());
}
