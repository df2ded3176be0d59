// The desktop icon and the shell: the folder popup, the two choosers, the item's shell menu under
// "Action", and the tab while the target changes.
#include <algorithm>
#include <functional>
#include <vector>
#include "IconFixture.h"
#include "LayerImage.h"
#include "LayerLink.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
#include "MenuDriver.h"
#include "OpenedBrowser.h"

namespace {

using Lines = std::vector<CString>;

std::vector<CString> runByBrowser;  // paths the browser itself ran

// The entries of the item's own shell menu, asked of the shell as the icon asks for it.
Lines ShellMenuOf(const CEasyPidl& item)
{
    Lines entries;
    IShellFolder* parent = nullptr;
    LPCITEMIDLIST last = nullptr;
    if (FAILED(SHBindToParent(item.GetList(), IID_IShellFolder, reinterpret_cast<void**>(&parent), &last)))
        return entries;
    IContextMenu* shellMenu = nullptr;
    if (SUCCEEDED(parent->GetUIObjectOf(nullptr, 1, &last, IID_IContextMenu, nullptr,
                                        reinterpret_cast<void**>(&shellMenu)))) {
        HMENU menu = CreatePopupMenu();
        if (SUCCEEDED(shellMenu->QueryContextMenu(menu, 0, 10000, 20000, CMF_NORMAL))) entries = MenuDriver::Items(menu);
        DestroyMenu(menu);
        shellMenu->Release();
    }
    parent->Release();
    return entries;
}

// Whether a right click's menu choice reached the widget. A menu comes up from the label's posted
// command, and its choice comes back posted, so a shown menu is waited for; a click that shows no
// menu has done its work when it returns, and only what it may have posted is left to take.
bool ChoiceReached(bool menuShows, const std::function<bool()>& reached)
{
    if (menuShows) return PumpUntil(reached);
    MSG queued;
    while (PeekMessageA(&queued, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&queued);
    return reached();
}

} // namespace

class IconShellTest : public IconTest
{
protected:
    void SetUp() override
    {
        IconTest::SetUp();
        // The browser's shipped look, which the icon's skin names.
        TestPaths::CopyTree(TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/Orlimb"), app + "\\Orlimb");
        runByBrowser.clear();
        Browser::RecordRuns(&runByBrowser);
    }
    void TearDown() override
    {
        Browser::RecordRuns(nullptr);
        IconTest::TearDown();
    }

    // Runs a command of the icon that may open a browser; the step acts once the browser has
    // loaded and returns the folder it showed, empty when no browser came up.
    CString RunWithBrowser(CFenwaObject* icon, UINT command, const std::function<void(CLixShell&)>& step)
    {
        CString shown;
        OpenedBrowser driver([&](CLixShell& browser) {
            if (!Browser::Loaded(browser)) return false;
            shown = browser.GetCurrentFolder().GetPath();
            step(browser);
            return true;
        });
        icon->SendMessage(WM_COMMAND, command, 0);
        PumpUntil([icon] { return !icon->IsResolving(); });  // a chosen item is resolved on a worker
        return shown;
    }
};

TEST_F(IconShellTest, OpeningRunsTheTargetOrBrowsesAFolder)
{
    const CString folder = files + "\\Folder";
    const CString zip = files + "\\Arch.ZiP";
    CreateDirectoryA(folder, nullptr);
    CreateDirectoryA(zip, nullptr);
    const CString letter = folder + "\\letter.txt";
    TestPaths::WriteFileBytes(letter, "x", 1);
    struct Case
    {
        const char* what;
        CString target;
        BOOL orlimb;
        const char* ran;  // the display name the icon ran, or NULL when it browsed
    } cases[] = {
        { "a file runs", MakeFile("run.txt"), TRUE, "run.txt" },
        { "a folder goes through the shell", folder, FALSE, "Folder" },
        { "a folder in Orlimb mode opens the popup", folder, TRUE, nullptr },
        { "\".zip\" in any case goes through the shell", zip, TRUE, "Arch.ZiP" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFenwaObject* icon = IconOf(c.target, c.orlimb);
        ASSERT_NE(nullptr, icon->GetTarget());
        ran.clear();
        runByBrowser.clear();
        // A popup runs a file clicked in it and closes.
        const CString shown = RunWithBrowser(icon, IDM_ICON_OPEN, [&](CLixShell& b) { Browser::ClickRow(b, letter); });
        if (c.ran) {
            EXPECT_STREQ("", shown) << "no browser";
            EXPECT_EQ(Lines({ c.ran }), ran);
        } else {
            EXPECT_STRCASEEQ(folder, shown);
            EXPECT_EQ(Lines({ letter }), runByBrowser);
            EXPECT_TRUE(ran.empty()) << "the folder itself is not run";
        }
        CloseLix();
    }
}

TEST_F(IconShellTest, ChangeShortcutTakesTheItemChosenInTheBrowser)
{
    const CString first = MakeFile("first.txt");
    const CString second = MakeFile("second.txt");
    CFenwaObject* icon = IconFromLines("NOLIXORLIMB\r\n" + ItemText(first) + "\r\nfirst.txt\r\n\r\n\r\n");
    struct Case
    {
        const char* what;
        std::function<void(CLixShell&)> gesture;
        const char* name;
        const char* title;
    } cases[] = {
        { "Escape chooses nothing", [](CLixShell& b) { Browser::PressKey(b, VK_ESCAPE); }, "first.txt", "My Icon" },
        { "a click on a file chooses it", [&](CLixShell& b) { Browser::ClickRow(b, second); }, "second.txt", "second.txt" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString shown = RunWithBrowser(icon, IDM_ICON_CHANGESHORTCUT, c.gesture);
        EXPECT_STRCASEEQ(files, shown) << "the chooser starts in the target's folder";
        EXPECT_STREQ(c.name, icon->GetTarget()->GetDisplayName());
        EXPECT_STREQ(c.name, icon->GetName());
        EXPECT_STREQ(c.title, icon->GetTitle());
        EXPECT_TRUE(runByBrowser.empty()) << "a chooser runs nothing";
    }
    EXPECT_EQ(icon->GetTarget(), icon->GetSurface()->GetTabShellItem());
}

TEST_F(IconShellTest, ChangeIconTakesTheFileChosenInTheBrowser)
{
    const CString old = files + "\\old.png";
    const CString chosen = files + "\\new.png";
    ASSERT_TRUE(CopyFileA(app + "\\PlugLix\\Fenwa\\Skin\\Default\\Icon.png", old, FALSE));
    ASSERT_TRUE(CopyFileA(app + "\\PlugLix\\Fenwa\\Fenwa.png", chosen, FALSE));

    // Empty: there is nothing to give an icon to.
    CFenwaObject* icon = NewIcon();
    EXPECT_STREQ("", RunWithBrowser(icon, IDM_ICON_CHANGEICON, [](CLixShell& b) { Browser::PressKey(b, VK_ESCAPE); }));
    CloseLix();

    icon = IconFromLines("NOLIXORLIMB\r\n\r\nnote\r\n" + old + "\r\nnote\r\n");
    const DWORD before = Print(icon->GetIconLayer()->GetPicture());
    struct Case
    {
        const char* what;
        std::function<void(CLixShell&)> gesture;
        CString iconFile;
        bool redrawn;
    } cases[] = {
        { "Escape chooses nothing", [](CLixShell& b) { Browser::PressKey(b, VK_ESCAPE); }, old, false },
        { "a click on a file chooses it", [&](CLixShell& b) { Browser::ClickRow(b, chosen); }, chosen, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString shown = RunWithBrowser(icon, IDM_ICON_CHANGEICON, c.gesture);
        EXPECT_STRCASEEQ(files, shown) << "the chooser starts in the icon file's folder";
        EXPECT_STREQ(c.iconFile, icon->GetIconFileName());
        EXPECT_EQ(c.redrawn, before != Print(icon->GetIconLayer()->GetPicture()));
        EXPECT_EQ(CFenwaObject::kText, icon->GetState());
    }
}

TEST_F(IconShellTest, RightClickShowsTheItemsShellMenuUnderAction)
{
    const CString gone = MakeFile("gone.txt");
    const Lines own = { "Action", "-", "Change ShortCut", "Change Icon", "-", "Open folders in lixOrlimb", "-" };
    struct Case
    {
        const char* what;
        CString lines;
        bool onLabel;        // else on the widget outside its layers
        bool menu;           // a menu shows
        bool shellItems;     // "Action" holds the item's shell menu
        bool changeIconGrayed;
    } cases[] = {
        { "a target, on the label", "NOLIXORLIMB\r\n" + ItemText(MakeFile("kept.txt")) + "\r\n", true, true, true, false },
        { "a target, outside the layers", "NOLIXORLIMB\r\n" + ItemText(MakeFile("kept.txt")) + "\r\n", false, false, false, false },
        { "a missing target", "NOLIXORLIMB\r\n" + ItemText(gone) + "\r\n", true, true, false, false },
        { "a text", "NOLIXORLIMB\r\n\r\nnote\r\n\r\nnote\r\n", true, true, false, false },
        { "empty", "", true, true, false, true },
    };
    ASSERT_TRUE(DeleteFileA(gone));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFenwaObject* icon = IconFromLines(c.lines);
        WatchNow(icon);
        // The second right click finds the menu as the first did.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "first right click" : "second right click");
            Lines seen, action;
            bool actionGrayed = false, changeIconGrayed = false;
            MenuDriver driver(icon->m_hWnd, [&](HMENU menu, int depth) {
                seen = MenuDriver::Items(menu);
                actionGrayed = (GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED) != 0;
                changeIconGrayed = (GetMenuState(menu, IDM_ICON_CHANGEICON, MF_BYCOMMAND) & MF_GRAYED) != 0;
                if (HMENU shell = GetSubMenu(menu, 0)) action = MenuDriver::Items(shell);
                // A widget entry chosen in this menu reaches the widget as its command.
                if (!driver.Choose(menu, "Open folders in lixOrlimb", false)) EndMenu();
            });
            const BOOL orlimb = icon->IsOrlimb();
            if (c.onLabel) ::SendMessageA(icon->GetLabelLayer()->m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
            else icon->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 60));
            EXPECT_EQ(c.menu, ChoiceReached(c.menu, [&] { return icon->IsOrlimb() != orlimb; }));
            EXPECT_EQ(c.menu ? 1 : 0, driver.menusSeen);
            if (!c.menu) continue;
            ASSERT_GE(seen.size(), own.size());
            EXPECT_EQ(own, Lines(seen.begin(), seen.begin() + own.size()));
            EXPECT_EQ(!c.shellItems, actionGrayed);
            EXPECT_EQ(c.changeIconGrayed, changeIconGrayed);
            if (c.shellItems) {
                EXPECT_FALSE(action.empty());
                EXPECT_EQ(ShellMenuOf(*icon->GetTarget()), action) << "the item's own shell menu";
            } else {
                EXPECT_TRUE(action.empty());
            }
        }
        CloseLix();
    }
}

TEST_F(IconShellTest, RolledIntoTheTabTheTabFollowsTheTarget)
{
    const CString first = MakeFile("first.txt");
    const CString second = MakeFile("second.txt");
    const CString folder = files + "\\Folder";
    CreateDirectoryA(folder, nullptr);
    CFenwaObject* icon = IconFromLines("NOLIXORLIMB\r\n" + ItemText(first) + "\r\nfirst.txt\r\n");
    CLayerSurface* surface = icon->GetSurface();
    icon->SetTabMode(TRUE);
    icon->RollTab(TRUE);
    ASSERT_TRUE(PumpUntil([&] { return surface->IsRolled() != FALSE; }));
    // The tab's icon comes before its text: the first half of the tab's thickness holds no text.
    const auto tabPrint = [&] {
        CLayerElement* tab = surface->GetTabLabel()->GetElement();
        const int half = std::min(tab->GetWidth(), tab->GetHeight()) / 2;
        return tab->GetWidth() >= tab->GetHeight() ? Print(surface->GetTabLabel()->GetPicture(), half, 0)
                                                   : Print(surface->GetTabLabel()->GetPicture(), 0, half);
    };
    const DWORD textFile = tabPrint();

    // Each change lets the tab go of the old item before it is freed, and draws the new one.
    RunWithBrowser(icon, IDM_ICON_CHANGESHORTCUT, [&](CLixShell& b) { Browser::ClickRow(b, second); });
    EXPECT_STREQ("second.txt", icon->GetName());
    EXPECT_EQ(icon->GetTarget(), surface->GetTabShellItem());
    EXPECT_EQ(textFile, tabPrint()) << "a text file's icon";

    // A drag over the tab brings the widget out; it rolls in again once the pointer has gone.
    const auto rollBackIn = [&] {
        icon->SendMessage(WM_TIMER, IDT_LIX_TAB, 0);
        return surface->IsRolled() != FALSE;
    };
    DropAndWait(icon, [&](TestDataObject& d) { d.OfferShellItems(files, { folder }); },
                [&] { return icon->GetName() == "Folder"; });
    ASSERT_TRUE(rollBackIn());
    EXPECT_EQ(icon->GetTarget(), surface->GetTabShellItem());
    EXPECT_NE(textFile, tabPrint()) << "a folder's icon";
    SavePicture(surface->GetTabLabel()->GetPicture(), "fenwa-tab-folder.png");

    DropAndWait(icon, [](TestDataObject& d) { d.OfferText("plain"); }, [&] { return icon->GetName() == "plain"; });
    ASSERT_TRUE(rollBackIn());
    EXPECT_EQ(nullptr, surface->GetTabShellItem());
    EXPECT_STREQ("", surface->GetTabImage());
    const DWORD noIcon = tabPrint();
    EXPECT_NE(textFile, noIcon);

    icon->RollTab(FALSE);
    icon->RollTab(TRUE);
    ASSERT_TRUE(PumpUntil([&] { return surface->IsRolled() != FALSE; }));
    EXPECT_EQ(CFenwaObject::kText, icon->GetState());
    EXPECT_EQ(noIcon, tabPrint());
}
