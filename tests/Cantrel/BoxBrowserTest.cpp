// The folder popup and the icon chooser as the box opens them: the shell browser itself, driven
// from inside its modal loop.
#include <functional>
#include "BoxFixture.h"
#include "BrowserScript.h"
#include "OpenedBrowser.h"
#include "LixShell.h"

namespace {

std::vector<CString> runByBrowser;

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
