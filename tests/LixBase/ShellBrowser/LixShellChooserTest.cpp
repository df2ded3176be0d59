// The shell browser run modally as a chooser and as a folder popup: what each gesture chooses,
// runs or browses into.
#include <functional>
#include "BrowserFixture.h"
#include "BrowserScript.h"
#include "EasyPidl.h"
#include "LixShell.h"

namespace {

using Gesture = std::function<void(BrowserScript&, CLixShell&)>;

class LixShellChooserTest : public BrowserFixture
{
protected:
    CString PathOfResult(const CLixShell& browser) const
    {
        return browser.GetResult().IsEmpty() ? CString() : CEasyPidl(browser.GetResult(), TRUE).GetPath();
    }

    // Clicks a row as the mouse does: press and release on its window.
    static void ClickRow(CLixShell& browser, const char* path)
    {
        const int row = Browser::RowOf(browser, path);
        ASSERT_GE(row, 0) << path;
        ::SendMessageA(browser.GetRowWindow(row), BM_CLICK, 0, 0);
    }

    static void FocusRow(CLixShell& browser, const char* path)
    {
        const int row = Browser::RowOf(browser, path);
        ASSERT_GE(row, 0) << path;
        ::SetFocus(browser.GetRowWindow(row));
    }
};

} // namespace

TEST_F(LixShellChooserTest, EachGestureChoosesItsItemOrNothing)
{
    struct Case
    {
        const char* name;
        const char* start;     // relative to the fixture root
        Gesture gesture;
        const char* expected;  // relative path of the chosen item, "" for nothing, ".." the root's parent
    };
    const auto loaded = [](CLixShell& b) { return [&b] { return Browser::Loaded(b); }; };
    const Case cases[] = {
        {"Enter on a folder row", "", [&](BrowserScript& s, CLixShell& b) {
             s.Then("loaded", loaded(b), [&] { FocusRow(b, Path("Sub0")); })
                 .Do("enter", [&] { Browser::PressKey(b, VK_RETURN); });
         }, "Sub0"},
        {"click on a file row", "", [&](BrowserScript& s, CLixShell& b) {
             s.Then("loaded", loaded(b), [&] { ClickRow(b, Path("a.txt")); });
         }, "a.txt"},
        {"click on an archive shown as a folder", "", [&](BrowserScript& s, CLixShell& b) {
             s.Then("loaded", loaded(b), [&] { ClickRow(b, Path("Arch.zip")); });
         }, "Arch.zip"},
        {"click on a folder row browses, then Cancel", "", [&](BrowserScript& s, CLixShell& b) {
             s.Then("loaded", loaded(b), [&] { ClickRow(b, Path("Sub0")); })
                 .Then("in Sub0", [&] { return Browser::Loaded(b) && b.GetCurrentFolder().GetPath().CompareNoCase(Path("Sub0")) == 0; },
                       [&] { Browser::Post(b, WMU_SHELL_CANCEL); });
         }, ""},
        {"Escape", "", [&](BrowserScript& s, CLixShell& b) {
             s.Then("loaded", loaded(b), [&] { Browser::PressKey(b, VK_ESCAPE); });
         }, ""},
        {"deactivation", "", [&](BrowserScript& s, CLixShell& b) {
             s.Then("loaded", loaded(b), [&] { b.SendMessage(WM_ACTIVATEAPP, FALSE, 0); });
         }, ""},
        {"double click on the folder header", "Sub0", [&](BrowserScript& s, CLixShell& b) {
             s.Then("loaded", loaded(b), [&] { ::PostMessageA(b.GetFolderHeaderWindow(), WM_LBUTTONDBLCLK, 0, 0); });
         }, "Sub0"},
        {"OK without rows", "Sub1", [&](BrowserScript& s, CLixShell& b) {
             s.Then("loaded", loaded(b), [&] { Browser::Post(b, WMU_SHELL_OK); });
         }, "Sub1"},
        {"OK on the parent header", "", [&](BrowserScript& s, CLixShell& b) {
             s.Then("loaded", loaded(b), [&] { ::SetFocus(b.GetParentHeaderWindow()); })
                 .Do("ok", [&] { Browser::Post(b, WMU_SHELL_OK); });
         }, ".."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLixShell browser(300, 200, *c.start ? Path(c.start) : root, FALSE, ShippedSkin(), ShippedTrad(), 0);
        Place(browser);
        browser.SetBrowseInPlace(TRUE);
        browser.SetChooser(TRUE);
        browser.EnableOkCancel();
        browser.SetCloseOnDeactivate(TRUE);
        BrowserScript script;
        c.gesture(script, browser);
        EXPECT_TRUE(script.Run(browser)) << script.Stalled();

        CString expected;
        if (std::string(c.expected) == "..") expected = root.Left(root.ReverseFind('\\'));
        else if (*c.expected) expected = Path(c.expected);
        EXPECT_STREQ(expected, PathOfResult(browser));
        EXPECT_TRUE(s_run.empty()) << "a chooser runs nothing";
    }
}

TEST_F(LixShellChooserTest, PopupRunsWhatIsNotBrowsedIntoAndCloses)
{
    struct Case
    {
        const char* name;
        Gesture gesture;
        const char* run;  // relative path of the item run; "" the root
    };
    const auto loaded = [](CLixShell& b) { return [&b] { return Browser::Loaded(b); }; };
    const Case cases[] = {
        {"click on a file row", [&](BrowserScript& s, CLixShell& b) {
             s.Then("loaded", loaded(b), [&] { ClickRow(b, Path("b.txt")); });
         }, "b.txt"},
        {"click on an archive shown as a folder", [&](BrowserScript& s, CLixShell& b) {
             s.Then("loaded", loaded(b), [&] { ClickRow(b, Path("Arch.zip")); });
         }, "Arch.zip"},
        {"Space on a focused file row", [&](BrowserScript& s, CLixShell& b) {
             s.Then("loaded", loaded(b), [&] { FocusRow(b, Path("a.txt")); })
                 .Do("space", [&] { Browser::PressKey(b, VK_SPACE); });
         }, "a.txt"},
        {"Enter on a focused file row", [&](BrowserScript& s, CLixShell& b) {
             s.Then("loaded", loaded(b), [&] { FocusRow(b, Path("b.txt")); })
                 .Do("enter", [&] { Browser::PressKey(b, VK_RETURN); });
         }, "b.txt"},
        {"double click on the folder header", [&](BrowserScript& s, CLixShell& b) {
             s.Then("loaded", loaded(b), [&] { ::PostMessageA(b.GetFolderHeaderWindow(), WM_LBUTTONDBLCLK, 0, 0); });
         }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_run.clear();
        CLixShell browser(300, 200, root, FALSE, ShippedSkin(), ShippedTrad(), 0);
        Place(browser);
        browser.SetBrowseInPlace(TRUE);
        browser.SetThumbnails(TRUE, FALSE);
        BrowserScript script;
        c.gesture(script, browser);
        EXPECT_TRUE(script.Run(browser)) << script.Stalled();
        ASSERT_EQ(1u, s_run.size());
        EXPECT_STREQ(*c.run ? Path(c.run) : root, s_run[0].c_str());
        EXPECT_STREQ("", browser.GetResult());
    }
}

TEST_F(LixShellChooserTest, NestedBrowsersCloseTogetherWithTheInnerResult)
{
    for (BOOL chooser : {TRUE, FALSE}) {
        SCOPED_TRACE(chooser ? "chooser" : "popup");
        s_run.clear();
        CLixShell browser(300, 200, root, FALSE, ShippedSkin(), ShippedTrad(), 0);
        Place(browser);
        browser.SetChooser(chooser);
        BrowserScript script;
        CLixShell* inner = nullptr;
        BOOL outerBusy = FALSE;
        RECT outerRect = {};
        script.Then("loaded", [&] { return Browser::Loaded(browser); },
                    [&] { Browser::Post(browser, WMU_SHELL_ROW_OPEN + 2 * Browser::RowOf(browser, Path("Sub0"))); })
            .Then("nested loaded", [&] { return (inner = browser.GetNestedBrowser()) && Browser::Loaded(*inner); },
                  [&] {
                      outerBusy = browser.IsBusy();
                      ::GetWindowRect(browser.GetSafeHwnd(), &outerRect);
                      EXPECT_EQ(1, inner->GetDepth());
                      ClickRow(*inner, Path("Sub0\\d.txt"));
                  });
        EXPECT_TRUE(script.Run(browser)) << script.Stalled();
        EXPECT_TRUE(outerBusy);
        EXPECT_EQ(0, outerRect.left) << "the outer browser steps aside";
        EXPECT_EQ(0, outerRect.top);
        EXPECT_FALSE(browser.IsBusy());
        if (chooser) {
            EXPECT_STREQ(Path("Sub0\\d.txt"), PathOfResult(browser));
            EXPECT_TRUE(s_run.empty());
        } else {
            EXPECT_STREQ("", browser.GetResult());
            ASSERT_EQ(1u, s_run.size());
            EXPECT_STREQ(Path("Sub0\\d.txt"), s_run[0].c_str());
        }
    }
}

TEST_F(LixShellChooserTest, CancelInANestedBrowserEndsTheChain)
{
    CLixShell browser(300, 200, root, FALSE, ShippedSkin(), ShippedTrad(), 0);
    Place(browser);
    browser.SetChooser(TRUE);
    BrowserScript script;
    script.Then("loaded", [&] { return Browser::Loaded(browser); },
                [&] { Browser::Post(browser, WMU_SHELL_ROW_OPEN + 2 * Browser::RowOf(browser, Path("Sub0"))); })
        .Then("nested", [&] { return browser.GetNestedBrowser() && Browser::Loaded(*browser.GetNestedBrowser()); },
              [&] { Browser::PressKey(*browser.GetNestedBrowser(), VK_ESCAPE); });
    EXPECT_TRUE(script.Run(browser)) << script.Stalled();
    EXPECT_STREQ("", browser.GetResult());
    EXPECT_EQ(nullptr, browser.GetSafeHwnd());
}
