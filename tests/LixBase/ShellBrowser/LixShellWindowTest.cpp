// The running shell browser: loading into rows, placement, navigation in place, the parent
// header, keys, context menus, freeing during a load, tooltips and its rendering.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include "AnswerWatch.h"
#include "BrowserFixture.h"
#include "BrowserScript.h"
#include "EasyPidl.h"
#include "LayerControls.h"
#include "LayerImage.h"
#include "LixShell.h"
#include "ListedChildren.h"
#include "PngWriter.h"
#include "ShellChild.h"
#include "ShellListing.h"
#include "ShellRowOrder.h"

namespace {

CString SpecialFolderText(int csidl)
{
    LPITEMIDLIST list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list))) return CString();
    const CString text = CEasyPidl(list).ToText();
    CoTaskMemFree(list);
    return text;
}

class LixShellWindowTest : public BrowserFixture
{
protected:
    static std::vector<std::string> RowPaths(const CLixShell& browser)
    {
        std::vector<std::string> paths;
        for (int i = 0; i < browser.GetRowCount(); ++i)
            paths.push_back(static_cast<const char*>(browser.GetRowItem(i).GetPath()));
        return paths;
    }

    static bool IsIn(const CLixShell& browser, const CString& path)
    {
        return Browser::Loaded(browser) && browser.GetCurrentFolder().GetPath().CompareNoCase(path) == 0;
    }

    static CLayerLink* ParentHeader(const CLixShell& browser)
    {
        return static_cast<CLayerLink*>(CWnd::FromHandlePermanent(browser.GetParentHeaderWindow()));
    }

    // The focus as the browser's keys see it: a row index, -1 for the parent header, -2 other.
    static int FocusOf(const CLixShell& browser)
    {
        HWND focus = ::GetFocus();
        if (focus && focus == browser.GetParentHeaderWindow()) return -1;
        for (int i = 0; i < browser.GetRowCount(); ++i)
            if (browser.GetRowWindow(i) == focus) return i;
        return -2;
    }

    // The row lies whole inside the container at the present scroll.
    static bool IsInContainer(const CLixShell& browser, int row)
    {
        auto* layer = dynamic_cast<CLayerIcon*>(CWnd::FromHandlePermanent(browser.GetRowWindow(row)));
        return layer && layer->GetElement()->GetVisiblePart().Height == layer->GetElement()->GetHeight();
    }

    static int ScrollY(const CLixShell& browser)
    {
        POINT offset = {};
        browser.GetSurface()->GetScrollOffset(&offset);
        return offset.y;
    }

    static void Cancel(CLixShell& browser) { Browser::Post(browser, WMU_SHELL_CANCEL); }

    CLixShell* NewBrowser(const CString& start, BOOL startIsText = FALSE, const CString& skin = CString())
    {
        m_browser.reset(new CLixShell(300, 200, start, startIsText, skin.IsEmpty() ? ShippedSkin() : skin,
                                      ShippedTrad(), 0));
        Place(*m_browser);
        m_browser->SetBrowseInPlace(TRUE);
        return m_browser.get();
    }

    std::unique_ptr<CLixShell> m_browser;
};

} // namespace

TEST_F(LixShellWindowTest, SmallFolderShowsAtOnceLargeOneProgressivelyFoldersFirst)
{
    struct Case
    {
        int children;
        BOOL foldersOnly;
    };
    AddFiles(199 - 5);
    for (const Case& c : {Case{199, FALSE}, Case{199, TRUE}, Case{200, FALSE}, Case{200, TRUE}}) {
        SCOPED_TRACE(testing::Message() << c.children << " children, folders only " << c.foldersOnly);
        if (c.children == 200 && !c.foldersOnly) AddFiles(195);  // one file more: more194.txt
        const std::vector<std::string> expected = ExpectedRowOrder(root, c.foldersOnly);
        ASSERT_EQ(static_cast<size_t>(c.foldersOnly ? 2 : c.children), expected.size());

        CLixShell& browser = *NewBrowser(root);
        browser.SetFoldersOnly(c.foldersOnly);
        browser.SetLoadingStepBudget(0);  // one child a step: the steps can be seen
        int rowsAtFirstTick = -1;
        std::vector<std::string> rows;
        BrowserScript script;
        script.Then("enumerated", [&] { return browser.GetLoadingState() != CShellLoader::LOAD_ENUMERATE; },
                    [&] { rowsAtFirstTick = browser.GetRowCount(); })
            .Then("loaded", [&] { return Browser::Loaded(browser); }, [&] {
                rows = RowPaths(browser);
                Cancel(browser);
            });
        EXPECT_TRUE(script.Run(browser)) << script.Stalled();
        EXPECT_EQ(expected, rows);
        if (c.children < 200) {
            EXPECT_EQ(static_cast<int>(expected.size()), rowsAtFirstTick);
        } else if (!c.foldersOnly) {
            EXPECT_LT(rowsAtFirstTick, static_cast<int>(expected.size())) << "the files come in steps";
        }
        const bool archiveListed = std::find(rows.begin(), rows.end(), std::string(Path("Arch.zip"))) != rows.end();
        EXPECT_EQ(!c.foldersOnly, archiveListed);
    }
}

TEST_F(LixShellWindowTest, WindowStaysOnItsMonitorAlignedRightAndBottomWhenLarger)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoA(MonitorFromPoint(POINT{100, 100}, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT screen = monitor.rcMonitor;
    struct Case
    {
        const char* name;
        POINT at;
        int width, height;
    };
    const Case cases[] = {
        {"larger than the monitor", {100, 100}, 2000, 1500},
        {"past the bottom right corner", {screen.right - 50, screen.bottom - 60}, 250, 420},
        {"inside", {100, 120}, 250, 420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString width, height;
        width.Format("Width=%d", c.width);
        height.Format("Height=%d", c.height);
        CLixShell browser(c.at.x, c.at.y, Path("Sub1"), FALSE, WriteSkin("placed.Skin", {width, height}),
                          ShippedTrad(), 0);
        Place(browser);
        RECT rect = {};
        BrowserScript script;
        script.Then("loaded", [&] { return Browser::Loaded(browser); }, [&] {
            ::GetWindowRect(browser.GetSafeHwnd(), &rect);
            Cancel(browser);
        });
        EXPECT_TRUE(script.Run(browser)) << script.Stalled();
        const LONG expectedX = std::min<LONG>(std::max<LONG>(c.at.x, screen.left), screen.right - c.width);
        const LONG expectedY = std::min<LONG>(std::max<LONG>(c.at.y, screen.top), screen.bottom - c.height);
        EXPECT_EQ(expectedX, rect.left);
        EXPECT_EQ(expectedY, rect.top);
        EXPECT_EQ(c.width, rect.right - rect.left);
        EXPECT_EQ(c.height, rect.bottom - rect.top);
    }
}

TEST_F(LixShellWindowTest, BrowsingInPlaceReplacesTheRowsAndResetsTheScroll)
{
    AddFiles(20);
    CLixShell& browser = *NewBrowser(root);
    int scrolledTo = 0;
    HWND oldRow = nullptr;
    std::vector<std::string> rows;
    int scrollAfter = -1;
    BrowserScript script;
    script.Then("loaded", [&] { return Browser::Loaded(browser); }, [&] { Browser::PressKey(browser, VK_END); })
        .Then("scrolled to the end", [&] { return ScrollY(browser) < 0; }, [&] {
            scrolledTo = ScrollY(browser);
            oldRow = browser.GetRowWindow(0);
            Browser::Post(browser, WMU_SHELL_ROW_OPEN + 2 * Browser::RowOf(browser, Path("Sub0")));
        })
        .Then("in Sub0", [&] { return IsIn(browser, Path("Sub0")); }, [&] {
            rows = RowPaths(browser);
            scrollAfter = ScrollY(browser);
            Cancel(browser);
        });
    EXPECT_TRUE(script.Run(browser)) << script.Stalled();
    EXPECT_LT(scrolledTo, 0);
    EXPECT_FALSE(::IsWindow(oldRow)) << "the old rows are gone";
    const std::vector<std::string> expected = {static_cast<const char*>(Path("Sub0\\c.txt")),
                                               static_cast<const char*>(Path("Sub0\\d.txt")),
                                               static_cast<const char*>(Path("Sub0\\e.txt"))};
    EXPECT_EQ(expected, rows);
    EXPECT_EQ(0, scrollAfter);
}

// A move to another folder in place goes in steps, as the opening does: the message that asks
// for it gives the thread back before anything is drawn, and the new folder is drawn whole.
TEST_F(LixShellWindowTest, BrowsingInPlaceGivesTheThreadBackBeforeDrawingTheNewFolder)
{
    AddFiles(20);
    CLixShell& browser = *NewBrowser(root);
    int pushes = 0, pushesWhileAsked = -1, rowsAfterAsking = -1;
    BrowserScript script;
    script.Then("loaded", [&] { return Browser::Loaded(browser); }, [&] {
              browser.GetSurface()->SetPushFunction([&pushes](HWND window, HDC screen, POINT* position, SIZE* size,
                                                              HDC source, POINT* sourcePoint, COLORREF key,
                                                              BLENDFUNCTION* blend, DWORD flags) {
                  ++pushes;
                  return ::UpdateLayeredWindow(window, screen, position, size, source, sourcePoint, key, blend,
                                               flags);
              });
              pushes = 0;
              browser.SendMessage(WMU_SHELL_ROW_OPEN + 2 * Browser::RowOf(browser, Path("Sub0")), 0, 0);
              pushesWhileAsked = pushes;
              rowsAfterAsking = browser.GetRowCount();
          })
        .Then("in Sub0", [&] { return IsIn(browser, Path("Sub0")); }, [&] { Cancel(browser); });
    EXPECT_TRUE(script.Run(browser)) << script.Stalled();
    EXPECT_EQ(0, pushesWhileAsked);
    EXPECT_EQ(0, rowsAfterAsking) << "the old rows went at once";
}

TEST_F(LixShellWindowTest, BackspaceOnTheDesktopReloadsTheDesktop)
{
    const CString desktop = SpecialFolderText(CSIDL_DESKTOP);
    CLixShell& browser = *NewBrowser(desktop, TRUE);
    HWND firstRow = nullptr;
    CString after;
    BrowserScript script;
    script.Then("loaded", [&] { return Browser::Loaded(browser) && browser.GetRowCount() > 0; }, [&] {
              firstRow = browser.GetRowWindow(0);
              EXPECT_STREQ("", ParentHeader(browser)->GetTarget()) << "the desktop has no parent to show";
              Browser::PressKey(browser, VK_BACK);
          })
        .Then("reloaded", [&] {
            return Browser::Loaded(browser) && browser.GetRowCount() > 0 && browser.GetRowWindow(0) != firstRow;
        }, [&] {
            after = browser.GetCurrentFolder().ToText();
            Cancel(browser);
        });
    EXPECT_TRUE(script.Run(browser)) << script.Stalled();
    EXPECT_STREQ(desktop, after);
}

TEST_F(LixShellWindowTest, StopAtStartFolderBlanksTheHeaderButBackspaceStillGoesUp)
{
    CLixShell& browser = *NewBrowser(root);
    browser.SetStopAtStartFolder();
    const CString above = root.Left(root.ReverseFind('\\'));
    struct Header
    {
        CString target;
        UINT click;
    };
    std::vector<Header> seen;
    const auto note = [&] {
        CLayerLink* header = ParentHeader(browser);
        seen.push_back(Header{header->GetTarget(), header->GetElement()->GetClickMessage()});
    };
    BrowserScript script;
    script.Then("loaded", [&] { return Browser::Loaded(browser); }, [&] {
              note();
              Browser::Post(browser, WMU_SHELL_ROW_OPEN + 2 * Browser::RowOf(browser, Path("Sub0")));
          })
        .Then("in Sub0", [&] { return IsIn(browser, Path("Sub0")); }, [&] {
            note();
            ::SetFocus(browser.GetParentHeaderWindow());
            Browser::PressKey(browser, VK_SPACE);  // clicks the header
        })
        .Then("back at the start", [&] { return IsIn(browser, root); }, [&] {
            note();
            Browser::PressKey(browser, VK_BACK);
        })
        .Then("above the start", [&] { return IsIn(browser, above); }, [&] { Cancel(browser); });
    EXPECT_TRUE(script.Run(browser)) << script.Stalled();
    ASSERT_EQ(3u, seen.size());
    EXPECT_STREQ("", seen[0].target);
    EXPECT_EQ(static_cast<UINT>(WM_LBUTTONDOWN), seen[0].click) << "a blank header drags the window";
    EXPECT_STREQ("NULL", seen[1].target);
    EXPECT_EQ(static_cast<UINT>(WMU_SHELL_PARENT), seen[1].click);
    EXPECT_STREQ("", seen[2].target);
}

TEST_F(LixShellWindowTest, KeysWalkTheRowsAndWrapThroughTheParentHeader)
{
    // Rows: Sub0, Sub1, then Arch.zip, a.txt and b.txt in the shell's order. -1 is the header.
    struct Step
    {
        const char* keys;
        std::vector<UINT> pressed;
        BOOL shift;
        int focus;
    };
    const Step steps[] = {
        {"Shift+Tab from the first row", {VK_TAB}, TRUE, -1},
        {"Shift+Tab from the header", {VK_TAB}, TRUE, 4},
        {"Tab from the last row", {VK_TAB}, FALSE, -1},
        {"Tab from the header", {VK_TAB}, FALSE, 0},
        {"Down, Right", {VK_DOWN, VK_RIGHT}, FALSE, 2},
        {"Up, Left", {VK_UP, VK_LEFT}, FALSE, 0},
        {"Page Up from the first row", {VK_PRIOR}, FALSE, -1},
        {"Page Up on the header", {VK_PRIOR}, FALSE, -1},
        {"Page Down from the header", {VK_NEXT}, FALSE, 0},
        {"Page Down from the first row", {VK_NEXT}, FALSE, 4},
        {"Home", {VK_HOME}, FALSE, 0},
        {"End", {VK_END}, FALSE, 4},
    };
    CLixShell& browser = *NewBrowser(root);
    std::vector<int> focus;
    int firstFocus = -3;
    BrowserScript script;
    script.Then("loaded", [&] { return Browser::Loaded(browser); }, [&] { firstFocus = FocusOf(browser); });
    for (const Step& step : steps) {
        script.Do(step.keys, [&] {
            HWND window = browser.GetSafeHwnd();
            if (step.shift) ::PostMessageA(window, WM_KEYDOWN, VK_SHIFT, 1);
            for (UINT key : step.pressed) Browser::PressKey(browser, key);
            if (step.shift) ::PostMessageA(window, WM_KEYUP, VK_SHIFT, 0xC0000001);
        });
        // Posted keys come before the next timer tick.
        script.Do("look", [&] { focus.push_back(FocusOf(browser)); });
    }
    script.Do("close", [&] { Cancel(browser); });
    EXPECT_TRUE(script.Run(browser)) << script.Stalled();
    EXPECT_EQ(0, firstFocus) << "the first row takes the focus";
    ASSERT_EQ(std::size(steps), focus.size());
    for (size_t i = 0; i < focus.size(); ++i) EXPECT_EQ(steps[i].focus, focus[i]) << steps[i].keys;
}

TEST_F(LixShellWindowTest, ContextMenuKeepsTheBrowserOpenAndStrayRowMessagesAreIgnored)
{
    CLixShell& browser = *NewBrowser(root);
    browser.SetCloseOnDeactivate(TRUE);
    HWND menu = nullptr;
    BOOL busyWithMenu = FALSE;
    BOOL openAfterMenu = FALSE;
    BOOL openAfterStrays = FALSE;
    CString folderAfterStrays;
    BrowserScript script;
    script.Then("loaded", [&] { return Browser::Loaded(browser); }, [&] {
              Browser::Post(browser, WMU_SHELL_ROW_MENU + 2 * Browser::RowOf(browser, Path("a.txt")));
          })
        .Then("menu up", [&] { return (menu = ::FindWindowA("#32768", nullptr)) && ::IsWindowVisible(menu); }, [&] {
            busyWithMenu = browser.IsBusy();
            browser.SendMessage(WM_ACTIVATEAPP, FALSE, 0);
            ::PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 1);
        })
        .Then("menu gone", [&] { return !browser.IsBusy(); }, nullptr)
        .Do("look", [&] {
            openAfterMenu = ::IsWindowVisible(browser.GetSafeHwnd());
            const int count = browser.GetRowCount();
            Browser::Post(browser, WMU_SHELL_ROW_OPEN + 2 * count);
            Browser::Post(browser, WMU_SHELL_ROW_MENU + 2 * count);
            Browser::Post(browser, WMU_SHELL_ROW_OPEN + 2 * (count + 7));
        })
        .Do("look again", [&] {
            openAfterStrays = ::IsWindowVisible(browser.GetSafeHwnd()) && !::FindWindowA("#32768", nullptr);
            folderAfterStrays = browser.GetCurrentFolder().GetPath();
            Cancel(browser);
        });
    EXPECT_TRUE(script.Run(browser)) << script.Stalled();
    EXPECT_TRUE(busyWithMenu);
    EXPECT_TRUE(openAfterMenu) << "neither Escape nor the deactivation closed it";
    EXPECT_TRUE(openAfterStrays);
    EXPECT_STREQ(root, folderAfterStrays);
    EXPECT_TRUE(s_run.empty());
}

TEST_F(LixShellWindowTest, EscapeWhileFilesLoadFreesEveryChildOnce)
{
    AddFiles(300);
    const int children = static_cast<int>(ExpectedRowOrder(root, FALSE).size());
    ListedChildren::Clear();
    CShellListing::SetLister(&ListedChildren::ListWithShell);
    {
        CLixShell& browser = *NewBrowser(root);
        browser.SetFreeHook(&ListedChildren::NoteFreed);
        browser.SetLoadingStepBudget(0);
        int rowsAtEscape = 0;
        BrowserScript script;
        script.Then("loading files", [&] { return browser.GetLoadingState() == CShellLoader::LOAD_FILES; }, [&] {
            rowsAtEscape = browser.GetRowCount();
            Browser::PressKey(browser, VK_ESCAPE);
        });
        EXPECT_TRUE(script.Run(browser)) << script.Stalled();
        EXPECT_LT(rowsAtEscape, children);
        EXPECT_EQ(nullptr, browser.GetSafeHwnd());
        m_browser.reset();
    }
    CShellListing::SetLister(nullptr);
    // Children the listing had not handed over yet are freed by its worker; those it had not
    // found yet are never made.
    const ListedChildren::Record record = ListedChildren::OnceWorkEnded();
    EXPECT_GE(record.handed.size(), static_cast<size_t>(CShellLoader::kProgressiveCount)) << "the folder was known large";
    EXPECT_EQ(record.handed, record.freed);
}

TEST_F(LixShellWindowTest, TheSkinDecidesTooltipsAndTheLanguageTheirWords)
{
    const CString bare = WriteSkin("bare.Skin", {"Width=250"});
    struct Case
    {
        const char* name;
        CString skin;
        BOOL callerTips;
        int language;
        const char* sizeLine;  // in the tooltip of a.txt; NULL: no tooltip at all
    };
    const Case cases[] = {
        {"no ShowToolTip key", bare, TRUE, 0, nullptr},
        {"shipped skin, English", ShippedSkin(), FALSE, 0, "10 bytes"},
        {"shipped skin, French", ShippedSkin(), FALSE, 1, "10 octets"},
        // Descriptions are English for language 0 only (the loading text reads "EN" but for 1).
        {"shipped skin, language 2", ShippedSkin(), FALSE, 2, "10 octets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLixShell browser(300, 200, root, FALSE, c.skin, ShippedTrad(), c.language);
        Place(browser);
        browser.SetShowToolTip(c.callerTips);
        BOOL rowTip = FALSE, headerTip = FALSE;
        TipToolInfo tool;
        BrowserScript script;
        script.Then("loaded", [&] { return Browser::Loaded(browser); }, [&] {
            TipToolInfo header;
            headerTip = browser.GetToolTip().GetToolInfo(&header, CWnd::FromHandle(browser.GetFolderHeaderWindow()), 0);
            const HWND row = browser.GetRowWindow(Browser::RowOf(browser, Path("a.txt")));
            rowTip = browser.GetToolTip().GetToolInfo(&tool, CWnd::FromHandle(row), 0);
            Cancel(browser);
        });
        EXPECT_TRUE(script.Run(browser)) << script.Stalled();
        EXPECT_EQ(c.sizeLine != nullptr, rowTip);
        EXPECT_EQ(c.sizeLine != nullptr, headerTip);
        if (c.sizeLine) {
            const std::string text = static_cast<const char*>(tool.text);
            EXPECT_EQ(0u, text.find("<b>a.txt</b><br>")) << text;
            EXPECT_NE(std::string::npos, text.find(c.sizeLine)) << text;
        }
    }
}

TEST_F(LixShellWindowTest, RendersTheFolderAndRowsKeepTheirIconsWithoutThumbnails)
{
    std::vector<DWORD> pictures[2];
    int width = 0, height = 0;
    for (BOOL thumbnails : {FALSE, TRUE}) {
        CLixShell& browser = *NewBrowser(root);
        browser.SetThumbnails(thumbnails, thumbnails);
        BrowserScript script;
        script.Then("drawn", [&] { return Browser::Drawn(browser); }, [&] {
            const CLayerBuffer& buffer = browser.GetSurface()->GetBuffer();
            width = buffer.GetWidth();
            height = buffer.GetHeight();
            pictures[thumbnails].resize(static_cast<size_t>(width) * height);
            buffer.CopyTopDown(pictures[thumbnails].data());
            Cancel(browser);
        });
        EXPECT_TRUE(script.Run(browser)) << script.Stalled();
    }
    ASSERT_FALSE(PngWriter::SaveArgb("shell-browser.png", pictures[0].data(), width, height).IsEmpty());
    // The shipped look: an opaque backdrop, and rows drawn inside the container.
    EXPECT_EQ(0xFFu, pictures[0][static_cast<size_t>(height / 2) * width + 2] >> 24);
    EXPECT_EQ(pictures[0], pictures[1]) << "no thumbnail here: every row keeps its icon";

    // The chooser's look, with its OK and Cancel buttons, in a subfolder.
    CLixShell& chooser = *NewBrowser(Path("Sub0"));
    chooser.SetChooser(TRUE);
    chooser.EnableOkCancel();
    std::vector<DWORD> picture(static_cast<size_t>(width) * height);
    BrowserScript script;
    script.Then("drawn", [&] { return Browser::Drawn(chooser); }, [&] {
        chooser.GetSurface()->GetBuffer().CopyTopDown(picture.data());
        Cancel(chooser);
    });
    EXPECT_TRUE(script.Run(chooser)) << script.Stalled();
    EXPECT_FALSE(PngWriter::SaveArgb("shell-browser-chooser.png", picture.data(), width, height).IsEmpty());
}

// The browser speaks its widget's language: the chooser's buttons read the dialogs' OK and Cancel
// texts, and a start folder its widget names (the start menu's mirror) shows that name, not its
// file name, in the folder header and, once below it, in the parent header, tooltips included.
TEST_F(LixShellWindowTest, TheButtonsAndANamedStartFolderSpeakTheWidgetsLanguage)
{
    const auto shown = [](HWND window) {
        auto* layer = dynamic_cast<CLayerLink*>(CWnd::FromHandlePermanent(window));
        return layer ? layer->GetPicture()->GetText() : CString("(no layer)");
    };
    const auto tip = [](CLixShell& browser, HWND window) {
        TipToolInfo tool;
        return browser.GetToolTip().GetToolInfo(&tool, CWnd::FromHandlePermanent(window), 0) ? tool.text : CString();
    };
    m_browser.reset(new CLixShell(300, 200, root, FALSE, ShippedSkin(), ShippedTrad(), 1));
    CLixShell& chooser = *m_browser;
    Place(chooser);
    chooser.SetStartFolderName("Démarrer");
    chooser.SetChooser(TRUE);
    chooser.EnableOkCancel();
    std::vector<CString> texts;
    CString startTip;
    BrowserScript script;
    script.Then("drawn", [&] { return Browser::Drawn(chooser); }, [&] {
        texts.push_back(shown(chooser.GetFolderHeaderWindow()));
        startTip = tip(chooser, chooser.GetFolderHeaderWindow());
        for (HWND child = ::GetWindow(chooser, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (child != chooser.GetFolderHeaderWindow() && child != chooser.GetParentHeaderWindow())
                texts.push_back(shown(child));
        Cancel(chooser);
    });
    EXPECT_TRUE(script.Run(chooser)) << script.Stalled();
    ASSERT_FALSE(texts.empty());
    EXPECT_STREQ("Démarrer", texts[0]);
    EXPECT_STREQ("<b>Démarrer</b>", startTip);
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), CString("Annuler")));
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), CString("OK")));
    EXPECT_EQ(texts.end(), std::find(texts.begin(), texts.end(), CString("Cancel")));

    CLixShell& popup = *NewBrowser(root);
    popup.SetStopAtStartFolder();
    popup.SetStartFolderName("Démarrer");
    CString parent, parentTip, folder;
    BrowserScript below;
    below.Then("loaded", [&] { return Browser::Loaded(popup); }, [&] {
              Browser::Post(popup, WMU_SHELL_ROW_OPEN + 2 * Browser::RowOf(popup, Path("Sub0")));
          })
        .Then("in Sub0", [&] { return IsIn(popup, Path("Sub0")); }, [&] {
            parent = shown(popup.GetParentHeaderWindow());
            parentTip = tip(popup, popup.GetParentHeaderWindow());
            folder = shown(popup.GetFolderHeaderWindow());
            Cancel(popup);
        });
    EXPECT_TRUE(below.Run(popup)) << below.Stalled();
    EXPECT_STREQ("Démarrer", parent);
    EXPECT_STREQ("<b>Démarrer</b>", parentTip);
    EXPECT_NE(-1, folder.Find("Sub0")) << "a folder the widget did not name keeps the shell's name: " << folder;
}

TEST_F(LixShellWindowTest, ControlPanelEntriesAreChosenOrRunNeverBrowsed)
{
    const CString controls = SpecialFolderText(CSIDL_CONTROLS);
    ASSERT_FALSE(controls.IsEmpty());
    for (BOOL chooser : {TRUE, FALSE}) {
        SCOPED_TRACE(chooser ? "chooser" : "popup");
        s_run.clear();
        CLixShell& browser = *NewBrowser(controls, TRUE);
        browser.SetChooser(chooser);
        CString entry;
        BrowserScript script;
        script.Then("loaded", [&] { return Browser::Loaded(browser) && browser.GetRowCount() > 0; }, [&] {
            entry = browser.GetRowItem(0).ToText();
            ::SendMessageA(browser.GetRowWindow(0), BM_CLICK, 0, 0);
        });
        EXPECT_TRUE(script.Run(browser)) << script.Stalled();
        if (chooser) {
            EXPECT_STREQ(entry, browser.GetResult());
            EXPECT_TRUE(s_run.empty());
        } else {
            EXPECT_STREQ("", browser.GetResult());
            EXPECT_EQ(1u, s_run.size());
        }
    }
}

TEST_F(LixShellWindowTest, PageUpAndDownWalkAFolderTallerThanAPage)
{
    // A page of 100 / (20 + 5) + 1 = 5 rows over 25 rows: Sub0, Sub1, the archive, a.txt, b.txt
    // and twenty more files. -1 is the parent header.
    AddFiles(20);
    const CString skin = WriteSkin("page.Skin", {"ContainerHeight=100", "ElementHeight=20", "ElementSpacing=5"});
    struct Step
    {
        const char* keys;
        std::vector<UINT> pressed;
        int focus;
    };
    const Step steps[] = {
        {"Page Down from the first row", {VK_NEXT}, 5},
        {"Page Down twice more", {VK_NEXT, VK_NEXT}, 15},
        {"Page Down past the last page", {VK_NEXT, VK_NEXT}, 24},
        {"Page Down on the last row", {VK_NEXT}, 24},
        {"Page Up from the last row", {VK_PRIOR}, 19},
        {"Page Up to the first row", {VK_PRIOR, VK_PRIOR, VK_PRIOR}, 4},
        {"Page Up from less than a page down", {VK_PRIOR}, -1},
        {"Page Down from the header", {VK_NEXT}, 0},
        {"End, then Page Up", {VK_END, VK_PRIOR}, 19},
    };
    CLixShell& browser = *NewBrowser(root, FALSE, skin);
    std::vector<int> focus;
    std::vector<bool> shown;
    int rows = 0;
    BrowserScript script;
    script.Then("loaded", [&] { return Browser::Loaded(browser); }, [&] { rows = browser.GetRowCount(); });
    for (const Step& step : steps) {
        script.Do(step.keys, [&] {
            for (UINT key : step.pressed) Browser::PressKey(browser, key);
        });
        script.Do("look", [&] {
            const int at = FocusOf(browser);
            focus.push_back(at);
            // The focused row is scrolled into the container and drawn with its text.
            shown.push_back(at < 0 || (browser.IsRowDressed(at) && IsInContainer(browser, at)));
        });
    }
    script.Do("close", [&] { Cancel(browser); });
    EXPECT_TRUE(script.Run(browser)) << script.Stalled();
    ASSERT_EQ(25, rows);
    ASSERT_EQ(std::size(steps), focus.size());
    for (size_t i = 0; i < focus.size(); ++i) {
        EXPECT_EQ(steps[i].focus, focus[i]) << steps[i].keys;
        EXPECT_TRUE(shown[i]) << steps[i].keys;
    }
}

namespace {

HANDLE g_listingStarted = nullptr;
HANDLE g_listingEnded = nullptr;

// A folder on a share that does not answer: its listing waits until it is given up.
void ListingThatNeverAnswers(const CEasyPidl&, DWORD, const CShellListing::Found&, CShellListing::Work& work)
{
    HANDLE givenUp = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    work.SetCanceller([givenUp] { SetEvent(givenUp); });
    SetEvent(g_listingStarted);
    WaitForSingleObject(givenUp, 60000);
    work.ClearCanceller();
    CloseHandle(givenUp);
    SetEvent(g_listingEnded);
}

} // namespace

TEST_F(LixShellWindowTest, AFolderThatNeverAnswersLeavesTheBrowserAnswering)
{
    g_listingStarted = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_listingEnded = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CShellListing::SetLister(&ListingThatNeverAnswers);
    CLixShell& browser = *NewBrowser(root);
    // Asked from another thread while the listing waits.
    std::unique_ptr<AnswerWatch> asker;
    CShellLoader::State state = CShellLoader::LOAD_DONE;
    BrowserScript script;
    script.Then("listing", [&] { return WaitForSingleObject(g_listingStarted, 0) == WAIT_OBJECT_0; }, [&] {
              asker = std::make_unique<AnswerWatch>(browser.GetSafeHwnd(), AnswerWatch::Asking(10).Pause(5));
          })
        .Then("asked", [&] { return asker->Done(); }, [&] {
            state = browser.GetLoadingState();
            Browser::PressKey(browser, VK_ESCAPE);
        });
    EXPECT_TRUE(script.Run(browser)) << script.Stalled();
    std::vector<long> answers;  // each answer's time, -1 for none
    if (asker && asker->Done()) answers = asker->Times();
    asker.reset();
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(g_listingEnded, 10000)) << "the closed browser gave its listing up";
    CShellListing::SetLister(nullptr);
    EXPECT_EQ(CShellLoader::LOAD_ENUMERATE, state) << "still listing";
    EXPECT_EQ(0, browser.GetRowCount());
    EXPECT_EQ(nullptr, browser.GetSafeHwnd()) << "Escape closed it while the listing waited";
    ASSERT_EQ(10u, answers.size());
    for (long took : answers) EXPECT_GE(took, 0) << "an ask left unanswered";
    CloseHandle(g_listingStarted);
    CloseHandle(g_listingEnded);
}

namespace {

HANDLE g_listingHeld = nullptr;
HANDLE g_listingGoesOn = nullptr;
HANDLE g_heldListingEnded = nullptr;
const int kHandedBeforeHold = 250;
// Once the held listing ended: the answer to the child handed when the hold ended.
BOOL g_takenAfterHold = FALSE;

// The shell's listing, held in its count of every child after 250 of them until the test lets it
// go: a large folder on a slow disk.
void ListingHeldMidway(const CEasyPidl& folder, DWORD kinds, const CShellListing::Found& found,
                       CShellListing::Work& work)
{
    const bool counting = (kinds & SHCONTF_NONFOLDERS) != 0;
    int handed = 0;
    bool held = false;
    CShellListing::ListWithShell(folder, kinds, [&](CShellChild* child) -> BOOL {
        const bool hold = counting && handed++ == kHandedBeforeHold;
        if (hold) {
            SetEvent(g_listingHeld);
            WaitForSingleObject(g_listingGoesOn, 60000);
            held = true;
        }
        ListedChildren::NoteFound(*child, kinds);
        const BOOL taken = found(child);
        if (hold) g_takenAfterHold = taken;
        return taken;
    }, work);
    if (held) SetEvent(g_heldListingEnded);
}

// The listings of a test go through ListingHeldMidway.
class HeldListing
{
public:
    HeldListing()
    {
        for (HANDLE* event : {&g_listingHeld, &g_listingGoesOn, &g_heldListingEnded})
            *event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ListedChildren::Clear();
        g_takenAfterHold = FALSE;
        CShellListing::SetLister(&ListingHeldMidway);
    }
    ~HeldListing()
    {
        GoOn();
        CShellListing::SetLister(nullptr);
        for (HANDLE event : {g_listingHeld, g_listingGoesOn, g_heldListingEnded}) CloseHandle(event);
    }
    static bool IsHeld() { return WaitForSingleObject(g_listingHeld, 0) == WAIT_OBJECT_0; }
    static void GoOn() { SetEvent(g_listingGoesOn); }
    static bool HasEnded() { return WaitForSingleObject(g_heldListingEnded, 0) == WAIT_OBJECT_0; }
};

} // namespace

TEST_F(LixShellWindowTest, ALargeFolderShowsItsFirstRowsInOrderBeforeItsListingEnds)
{
    AddFiles(300);
    const std::vector<std::string> expected = ExpectedRowOrder(root, FALSE);
    HeldListing held;
    CLixShell& browser = *NewBrowser(root);
    std::vector<std::string> early, rows;
    BrowserScript script;
    script.Then("rows while the listing is held", [&] { return held.IsHeld() && browser.GetRowCount() >= 200; },
                [&] {
                    early = RowPaths(browser);
                    held.GoOn();
                })
        .Then("loaded", [&] { return Browser::Loaded(browser); }, [&] {
            rows = RowPaths(browser);
            Cancel(browser);
        });
    EXPECT_TRUE(script.Run(browser)) << script.Stalled();
    ASSERT_LE(early.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(expected.begin(), expected.begin() + early.size()), early)
        << "the first rows are those of the whole folder, folders first";
    EXPECT_EQ(expected, rows);
}

// The listing of the folder left hands over the child it held once it is let go: nothing of it
// reaches the new folder's rows, and everything it handed over is freed, once.
TEST_F(LixShellWindowTest, MovingOnWhileTheListingIsHeldLeavesTheNewFolderUntouched)
{
    AddFiles(300);
    HeldListing held;
    CLixShell& browser = *NewBrowser(root);
    browser.SetFreeHook(&ListedChildren::NoteFreed);
    std::vector<std::string> rows;
    BrowserScript script;
    script.Then("folder rows while the listing is held",
                [&] { return held.IsHeld() && Browser::RowOf(browser, Path("Sub0")) >= 0; },
                [&] { Browser::Post(browser, WMU_SHELL_ROW_OPEN + 2 * Browser::RowOf(browser, Path("Sub0"))); })
        .Then("in Sub0", [&] { return IsIn(browser, Path("Sub0")); }, [&] { held.GoOn(); })
        .Then("the listing left ended", [&] { return held.HasEnded(); }, [&] {
            rows = RowPaths(browser);
            Cancel(browser);
        });
    EXPECT_TRUE(script.Run(browser)) << script.Stalled();
    const std::vector<std::string> sub0 = {static_cast<const char*>(Path("Sub0\\c.txt")),
                                           static_cast<const char*>(Path("Sub0\\d.txt")),
                                           static_cast<const char*>(Path("Sub0\\e.txt"))};
    EXPECT_EQ(sub0, rows);
    EXPECT_FALSE(g_takenAfterHold) << "the listing left was given up";
    // What the listings of both folders handed over, as handed over and as freed.
    const ListedChildren::Record record = ListedChildren::OnceWorkEnded();
    EXPECT_GT(record.handed.size(), 200u);
    EXPECT_EQ(record.handed, record.freed);
}
