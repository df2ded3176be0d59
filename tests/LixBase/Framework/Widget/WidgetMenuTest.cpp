// The context menu: its items by the kind's options, its check marks by the widget's state, the
// skin submenu listing the installed skins, and a kind's own items placed from a table.
#include "WidgetFixture.h"
#include "LixMenuItems.h"
#include <algorithm>
#include <functional>

namespace {

// One line per menu: "-" a separator, ">" a submenu, "*" a checked item, then id and text; "~"
// before a grayed item (separators are always grayed).
CString Describe(CMenu* menu)
{
    CString text;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        if (i > 0) text += "|";
        UINT state = menu->GetMenuState(i, MF_BYPOSITION);
        CString label;
        menu->GetMenuString(i, label, MF_BYPOSITION);
        CString item;
        if (state & MF_SEPARATOR) {
            text += "-";
            continue;
        }
        if (state & MF_POPUP) item = ">" + label;
        else item.Format("%s%u %s", (state & MF_CHECKED) ? "*" : "", menu->GetMenuItemID(i), (LPCSTR)label);
        text += (state & MF_GRAYED) ? "~" + item : item;
    }
    return text;
}

CString CheckedIds(CMenu* menu)
{
    CString ids;
    for (UINT id : { IDM_LIX_LOCKED, IDM_LIX_TOPMOST, IDM_LIX_ALARM, IDM_LIX_TAB }) {
        if (!(menu->GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED)) continue;
        CString one;
        one.Format("%s%u", ids.IsEmpty() ? "" : " ", id);
        ids += one;
    }
    return ids;
}

const char* const kFrameworkTail = "-|5000 Locked|*5001 TopMost|5006 Tab|5005 Hide|-|5003 Delete|-|5004 About ...";

} // namespace

class WidgetMenu : public WidgetFixture
{
protected:
    CMenu* SkinMenu() { return widget->GetPopupMenu(TRUE)->GetSubMenu(1); }

    // The skin submenu's texts in the order listed, the checked one marked with "*".
    std::vector<CString> SkinItems()
    {
        std::vector<CString> items;
        CMenu* skins = SkinMenu();
        for (int i = 0; i < skins->GetMenuItemCount(); ++i) {
            CString label;
            skins->GetMenuString(i, label, MF_BYPOSITION);
            items.push_back((skins->GetMenuState(i, MF_BYPOSITION) & MF_CHECKED) ? "*" + label : label);
        }
        return items;
    }
};

TEST_F(WidgetMenu, ItemsFollowTheKindsOptions)
{
    struct Case { int skinMenu, alarm; CString items; } cases[] = {
        { 1, 1, CString("6001 Gadget item|>Skin|-|5002 Set Alarm|5007 Set Title|") + kFrameworkTail },
        { 0, 1, CString("6001 Gadget item|5002 Set Alarm|5007 Set Title|") + kFrameworkTail },
        { 0, 0, CString("6001 Gadget item|5007 Set Title|") + kFrameworkTail },
        { 1, 0, CString("6001 Gadget item|>Skin|-|5007 Set Title|") + kFrameworkTail },
    };
    for (const Case& c : cases) {
        CGadgetWidget::Options().skinMenu = c.skinMenu;
        CGadgetWidget::Options().alarmSupported = c.alarm;
        NewWidget();
        EXPECT_STREQ(c.items, Describe(widget->GetPopupMenu(TRUE))) << c.skinMenu << c.alarm;
        DestroyWidget();
    }
}

TEST_F(WidgetMenu, CheckMarksFollowTheState)
{
    NewWidget();
    struct Step { const char* name; std::function<void()> change; const char* checked; } steps[] = {
        { "fresh", [] {}, "5001" },
        { "locked", [this] { widget->SetLocked(TRUE); }, "5000 5001" },
        { "not top-most", [this] { widget->SetTopMost(FALSE); }, "5000" },
        { "alarm on", [this] { widget->SetAlarm(TRUE, "20261212110000"); }, "5000 5002" },
        { "tab mode", [this] { widget->SetTabMode(TRUE); }, "5000 5002 5006" },
        { "all back", [this] {
              widget->SetTabMode(FALSE);
              widget->SetAlarm(FALSE, "20261212110000");
              widget->SetTopMost(TRUE);
              widget->SetLocked(FALSE);
          }, "5001" },
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_STREQ(step.checked, CheckedIds(widget->GetPopupMenu(TRUE))) << step.name;
    }
}

TEST_F(WidgetMenu, SkinSubmenuListsFoldersWithTheSkinFileAndChecksTheSkinWhateverItsCase)
{
    WriteSkinFile(".Hidden", "InitialWidth=150\r\n");
    WriteSkinFile("Blue", "InitialWidth=150\r\n");
    CreateDirectoryA(SkinFolder("Empty"), nullptr);  // no skin file: not a skin
    const CString id = "20260101000000";
    driver->WriteInstance(id, "A\r\n" + id + "\r\nGadget\r\nTNNNN00000000000000\r\noTHER\r\n40\r\n50\r\n170\r\n110\r\nKitchen\r\n");
    NewWidget(id);
    std::vector<CString> items = SkinItems();
    std::sort(items.begin(), items.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    ASSERT_EQ(3u, items.size());
    EXPECT_STREQ("*Other", items[0]);
    EXPECT_STREQ("Blue", items[1]);
    EXPECT_STREQ("Default", items[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(IDM_LIX_SKIN_FIRST + i, SkinMenu()->GetMenuItemID(i));
}

TEST_F(WidgetMenu, SkinSubmenuHoldsAtMostTheHundredSkinsItsCommandsCarry)
{
    for (int n = 0; n < 105; ++n) {
        CString name;
        name.Format("S%03d", n);
        WriteSkinFile(name, "InitialWidth=150\r\n");
    }
    NewWidget();
    CMenu* skins = SkinMenu();
    ASSERT_EQ(100, skins->GetMenuItemCount());
    for (int i = 0; i < 100; ++i) EXPECT_EQ(IDM_LIX_SKIN_FIRST + i, skins->GetMenuItemID(i));
}

TEST_F(WidgetMenu, ChoosingASkinWhileRolledAppliesItAndRollsBackIntoTheTab)
{
    WriteSkinFile("Wide", "InitialWidth=200\r\nMinimumWidth=190\r\nInitialHeight=100\r\nMaximumHeight=90\r\n");
    NewWidget();
    widget->SetTabMode(TRUE);
    widget->RollTab(TRUE);
    UINT wide = 0;
    CMenu* skins = SkinMenu();
    for (int i = 0; i < skins->GetMenuItemCount(); ++i) {
        CString label;
        skins->GetMenuString(i, label, MF_BYPOSITION);
        if (label == "Wide") wide = skins->GetMenuItemID(i);
    }
    ASSERT_NE(0u, wide);
    Command(wide);
    EXPECT_TRUE(widget->IsTabMode());
    EXPECT_FALSE(widget->IsTabRolled());  // open again, until the pointer leaves it
    EXPECT_EQ(190, widget->GetWidth());   // 170 raised to the new minimum
    EXPECT_EQ(100, widget->GetHeight());  // 110 lowered to the new maximum (never below the initial)
    EXPECT_STREQ("*Wide", SkinItems()[wide - IDM_LIX_SKIN_FIRST]);
}

TEST_F(WidgetMenu, AKindsTableOfItemsGoesInPlaceInItsOrder)
{
    NewWidget();
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 7001, "First");
    menu.AppendMenu(MF_STRING, 7002, "Second");
    CMenu sub;
    sub.CreatePopupMenu();
    // Each item is placed in the menu as the items before it left it.
    const LixMenuItem items[] = {
        { MenuAfter(7001), MF_STRING | MF_CHECKED, 7100, "LixLabel", nullptr },  // translated
        { MenuAt(0), MF_STRING | MF_GRAYED, 0, nullptr, "Action" },  // a label as it stands
        { MenuAt(99), MF_SEPARATOR, 0, nullptr, nullptr },  // past the end: at the end
        { MenuAfter(7100), MF_POPUP, SubMenuCommand(sub.Detach()), "MenuNone", "Fallback" },  // after an item of the table
        { MenuAfter(7999), MF_STRING, 7101, "MenuNone", nullptr },  // after no item: at the end; the key as text
        { MenuAt(2), MF_SEPARATOR, 0, nullptr, nullptr },
    };
    InsertLixMenuItems(*widget, menu, items);
    EXPECT_STREQ("~0 Action|7001 First|-|*7100 Gadget|>Fallback|7002 Second|-|7101 MenuNone", Describe(&menu));
}
