// The Start popup as the user sees it: the shell browser itself over the merged mirror.
#include <algorithm>
#include "LayerImage.h"
#include "LayerLink.h"
#include "OpenedBrowser.h"
#include "StartMenuFixture.h"

TEST_F(StartMenuTest, ThePopupListsTheMergedMirrorAndGoesNoHigher)
{
    TestPaths::CopyTree(TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/Orlimb"), app + "\\Orlimb");
    CObjectBox::SetBrowserRunner(nullptr);
    WriteProgram(userPrograms, "Shared.txt", "user");
    WriteProgram(userPrograms, "Mine.txt", "user");
    WriteProgram(commonPrograms, "Shared.txt", "common");
    COstavoObject* menu = NewMenu();
    ASSERT_TRUE(WaitForRuns(menu, 1));

    std::vector<CString> rows;
    CString parentText = "(unread)";
    OpenedBrowser driver([&](CLixShell& browser) {
        if (!Browser::Loaded(browser)) return false;
        for (int row = 0; row < browser.GetRowCount(); ++row) {
            CString name = browser.GetRowItem(row).GetPath();
            rows.push_back(name.Mid(name.ReverseFind('\\') + 1));
        }
        auto* header = dynamic_cast<CLayerLink*>(CWnd::FromHandlePermanent(browser.GetParentHeaderWindow()));
        if (header) parentText = header->GetPicture()->GetText();
        Browser::PressKey(browser, VK_ESCAPE);
        return true;
    });
    menu->SendMessage(WMU_BOX_OBJECT_FIRST, 0, 0);
    EXPECT_TRUE(driver.Done());
    std::sort(rows.begin(), rows.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    EXPECT_EQ(std::vector<CString>({ "Mine.txt", "Shared.txt" }), rows);
    EXPECT_STREQ("", parentText);
    EXPECT_STREQ("common", Mirrored("Shared.txt"));
    EXPECT_FALSE(menu->IsStartPopupOpen());
}
