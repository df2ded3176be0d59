// The folder popup and the icon chooser as the box opens them: the shell browser itself, driven
// from inside its modal loop.
#include <functional>
#include "BoxFixture.h"
#include "BrowserScript.h"
#include "MenuDriver.h"
#include "OpenedBrowser.h"
#include "LixShell.h"

namespace {

std::vector<CString> runByBrowser;

// Whether the window lies above the other one in the z-order.
bool IsAbove(HWND window, HWND other)
{
    for (HWND below = GetWindow(window, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT))
        if (below == other) return true;
    return false;
}

} // namespace

class BoxBrowserTest : public BoxTest
{
protected:
    void SetUp() override
    {
        BoxTest::SetUp();
        // The browser's shipped look, which the box's skin names.
        TestPaths::CopyTree(TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/Orlimb"), app + "\\Orlimb");
        CObjectBox::SetBrowserRunner(nullptr);
        runByBrowser.clear();
        Browser::RecordRuns(&runByBrowser);
    }
    void TearDown() override
    {
        Browser::RecordRuns(nullptr);
        BoxTest::TearDown();
    }
};

TEST_F(BoxBrowserTest, AFolderObjectInOrlimbModeShowsItsFolderInThePopup)
{
    const CString folder = files + "\\Folder";
    CreateDirectoryA(folder, nullptr);
    const CString letter = folder + "\\letter.txt";
    TestPaths::WriteFileBytes(letter, "x", 1);
    CCantrelObject* box = BoxFromLines({ "LIXORLIMB", ItemText(folder), "", "", "" });
    CString shown;
    OpenedBrowser driver([&](CLixShell& browser) {
        if (!Browser::Loaded(browser)) return false;
        shown = browser.GetCurrentFolder().GetPath();
        Browser::ClickRow(browser, letter);  // a popup runs a file and closes
        return true;
    });
    Send(box, 0, 0);
    EXPECT_TRUE(driver.Done());
    EXPECT_STRCASEEQ(folder, shown);
    EXPECT_EQ(std::vector<CString>({ letter }), runByBrowser);
    EXPECT_TRUE(ran.empty()) << "the folder itself is not run";
}

TEST_F(BoxBrowserTest, ChangeIconTakesTheFileChosenInTheBrowser)
{
    const CString old = MakeFile("old.png");
    const CString chosen = MakeFile("new.png");
    CCantrelObject* box = BoxFromLines({ "", "Text", old, "C:\\" });
    Send(box, 0, 2);
    struct Case
    {
        const char* what;
        std::function<void(CLixShell&)> gesture;
        CString iconFile;
    } cases[] = {
        { "Escape chooses nothing", [](CLixShell& b) { Browser::PressKey(b, VK_ESCAPE); }, old },
        { "a click on a file chooses it", [&](CLixShell& b) { Browser::ClickRow(b, chosen); }, chosen },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString shown;
        OpenedBrowser driver([&](CLixShell& browser) {
            if (!Browser::Loaded(browser)) return false;
            shown = browser.GetCurrentFolder().GetPath();
            c.gesture(browser);
            return true;
        });
        box->SendMessage(WM_COMMAND, IDM_BOX_CHANGE_ICON, 0);
        EXPECT_TRUE(driver.Done());
        EXPECT_STRCASEEQ(files, shown) << "the browser starts in the icon file's folder";
        EXPECT_STREQ(c.iconFile, CObjectBox::ObjectIconFile(box->Objects()[0]));
        EXPECT_TRUE(runByBrowser.empty()) << "a chooser runs nothing";
    }
}

// Seen twice: a widget's menu under the folder popup. The popup lies above every window, and so
// does a menu when it opens; but this system's window manager may put the popup back above the
// open menu. The menu then comes back above it, and above every widget, top-most or of the
// desktop layer, as soon as its loop has nothing left to do (and tells its owner so).
TEST_F(BoxBrowserTest, AWidgetsMenuStaysAboveThePopupBrowserAndEveryWidget)
{
    const CString folder = files + "\\Folder";
    CreateDirectoryA(folder, nullptr);
    CCantrelObject* opener = BoxFromLines({ "LIXORLIMB", ItemText(folder), "", "", "" });
    const LIXHANDLE openerLix = lix;
    CCantrelObject* layered = BoxFromLines({}, "20261212101011");
    layered->SetTopMost(FALSE);  // the desktop layer, under the ordinary windows
    const LIXHANDLE layeredLix = lix;
    CCantrelObject* clicked = BoxFromLines({}, "20261212101012");  // top-most, as a new widget is

    bool covered = false, onTop = false;
    MenuDriver menus(*clicked, [&](HWND menu, int) {
        HWND browser = *OpenedBrowser::FindBrowser();
        SetWindowPos(browser, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        covered = IsAbove(browser, menu);
        clicked->SendMessage(WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(menu));
        onTop = (GetWindowLongA(menu, GWL_EXSTYLE) & WS_EX_TOPMOST) && IsAbove(menu, browser);
        for (CCantrelObject* box : { opener, layered, clicked }) onTop = onTop && IsAbove(menu, *box);
        EndMenu();
        return true;
    });
    bool rightClicked = false;
    OpenedBrowser driver([&](CLixShell& browser) {
        if (rightClicked) return false;  // the menu's loop serves this timer too
        rightClicked = true;
        clicked->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));  // returns once the menu has closed
        Browser::PressKey(browser, VK_ESCAPE);
        return true;
    });
    Send(opener, 0, 0);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(1, menus.menusSeen);
    EXPECT_TRUE(covered);
    EXPECT_TRUE(onTop);
    for (LIXHANDLE other : { openerLix, layeredLix }) DestroyLix(other);
}
