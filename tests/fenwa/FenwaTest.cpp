// The desktop icon as a user meets it: drops, opening, the menu, the watch of the target, the
// tab while rolled and the instance lines.
#include <functional>
#include <vector>
#include "Base64.h"
#include "EasyPidl.h"
#include "FenwaObject.h"
#include "LayerImage.h"
#include "LayerLink.h"
#include "LayerSurface.h"
#include "PngWriter.h"
#include "ShippedKindTest.h"
#include "TestDataObject.h"

namespace {

std::vector<CString> g_ran;  // display names the widget asked the shell to run
BOOL RecordRun(const CEasyPidl& item)
{
    g_ran.push_back(item.GetDisplayName());
    return TRUE;
}

bool Drop(CWnd* widget, TestDataObject& data)
{
    auto* target = static_cast<IDropTarget*>(GetPropA(widget->m_hWnd, "OleDropTargetInterface"));
    if (target == nullptr) return false;
    RECT rect;
    widget->GetWindowRect(&rect);
    POINTL point = { rect.left + 50, rect.top + 50 };
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    target->DragEnter(&data, MK_LBUTTON, point, &effect);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    target->Drop(&data, MK_LBUTTON, point, &effect);
    return true;
}

CString ItemText(const CString& path) { return CEasyPidl(path, FALSE).ToText(); }

} // namespace

class IconTest : public ShippedKindTest
{
protected:
    void SetUp() override
    {
        ShippedKindTest::SetUp();
        files = app + "\\Files";
        CreateDirectoryA(files, nullptr);
        g_ran.clear();
    }

    CString MakeFile(const char* name)
    {
        CString path = files + "\\" + name;
        TestPaths::WriteFileBytes(path, "x", 1);
        return path;
    }

    CFenwaObject* NewIcon(const CString& id = "")
    {
        CFenwaObject* icon = NewLix<CFenwaObject>(id);
        if (icon) icon->SetRunner(&RecordRun);
        return icon;
    }

    // A widget whose instance file holds the framework's lines and then `own`.
    CFenwaObject* IconFromLines(const CString& own)
    {
        CreateDirectoryA(app + "\\Lix", nullptr);
        const CString id = "20261212090000";
        CString text = "A\r\n" + id + "\r\nFenwa\r\nTNNNN00000000000000\r\nDefault\r\n10\r\n10\r\n100\r\n110\r\nMy Icon\r\n" + own;
        CString coded = Base64Encode(static_cast<const char*>(text), text.GetLength());
        TestPaths::WriteFileBytes(app + "\\Lix\\" + id + ".Fenwa", static_cast<const char*>(coded), coded.GetLength());
        return NewIcon(id);
    }

    void DropAndWait(CFenwaObject* icon, const std::function<void(TestDataObject&)>& offer,
                     const std::function<bool()>& done)
    {
        TestDataObject data;
        offer(data);
        ASSERT_TRUE(Drop(icon, data));
        ASSERT_TRUE(PumpUntil(done));
    }

    CString files;
};

TEST_F(IconTest, DropsGiveTargetOrText)
{
    CFenwaObject* icon = NewIcon();
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(CFenwaObject::kEmpty, icon->GetState());
    const CString file = MakeFile("dropped.txt");
    const CString folder = files + "\\Folder";
    CreateDirectoryA(folder, nullptr);
    struct Case
    {
        const char* what;
        std::function<void(TestDataObject&)> offer;
        CFenwaObject::ContentState state;
        const char* name;
    } cases[] = {
        { "a file", [&](TestDataObject& d) { d.OfferShellItems(files, { file }); }, CFenwaObject::kTarget, "dropped.txt" },
        { "a folder", [&](TestDataObject& d) { d.OfferShellItems(files, { folder }); }, CFenwaObject::kTarget, "Folder" },
        { "a text with a tab and a line break", [](TestDataObject& d) { d.OfferText("note\tto\r\nself"); },
          CFenwaObject::kText, "notetoself" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DropAndWait(icon, c.offer, [&] { return icon->GetName() == c.name; });
        EXPECT_EQ(c.state, icon->GetState());
        EXPECT_STREQ(c.name, icon->GetTitle());
        EXPECT_STREQ(c.name, icon->GetLabelLayer()->GetPicture()->GetText()) << "the label shows the name";
    }
    // A click on a text's icon has the layer open the text through the shell.
    EXPECT_STREQ("notetoself", icon->GetText());
    EXPECT_STREQ("notetoself", icon->GetIconLayer()->GetTarget());
    EXPECT_EQ(IDM_ICON_OPEN, icon->GetIconLayer()->GetElement()->GetClickCommand());

    icon->SendMessage(WM_COMMAND, IDM_LIX_LOCKED, 0);
    ASSERT_TRUE(icon->IsLocked());
    TestDataObject data;
    data.OfferText("locked");
    ASSERT_TRUE(Drop(icon, data));
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    EXPECT_STREQ("notetoself", icon->GetText()) << "a Locked icon takes no drop";
}

TEST_F(IconTest, OpeningRunsTheTargetOrBrowsesAFolder)
{
    const CString folder = files + "\\Folder";
    const CString zip = files + "\\Arch.ZiP";
    CreateDirectoryA(folder, nullptr);
    CreateDirectoryA(zip, nullptr);
    struct Case
    {
        const char* what;
        CString target;
        BOOL orlimb;
        BOOL browses;
    } cases[] = {
        { "a file runs", ItemText(MakeFile("run.txt")), TRUE, FALSE },
        { "a folder goes through the shell", ItemText(folder), FALSE, FALSE },
        { "a folder in Orlimb mode opens the popup", ItemText(folder), TRUE, TRUE },
        { "\".zip\" in any case goes through the shell", ItemText(zip), TRUE, FALSE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFenwaObject* icon = IconFromLines(CString(c.orlimb ? "LIXORLIMB" : "NOLIXORLIMB") + "\r\n" + c.target + "\r\n");
        ASSERT_NE(nullptr, icon->GetTarget());
        EXPECT_EQ(c.orlimb, icon->IsOrlimb());
        EXPECT_EQ(c.browses, icon->OpensInBrowser());
        g_ran.clear();
        if (!c.browses) {
            icon->SendMessage(WM_COMMAND, IDM_ICON_OPEN, 0);
            ASSERT_EQ(1u, g_ran.size());
            EXPECT_STREQ(icon->GetTarget()->GetDisplayName(), g_ran[0]);
        }
        CloseLix();
    }
}

TEST_F(IconTest, MenuFollowsTheContentState)
{
    CFenwaObject* icon = NewIcon();
    EXPECT_TRUE(icon->CanShowMenu());
    icon->SendMessage(WM_COMMAND, IDM_ICON_ACTION, 0);
    CMenu* menu = icon->GetPopupMenu(FALSE);
    EXPECT_TRUE(menu->GetMenuState(IDM_ICON_CHANGEICON, MF_BYCOMMAND) & MF_GRAYED) << "Empty: nothing to re-icon";
    EXPECT_TRUE(menu->GetMenuState(0, MF_BYPOSITION) & MF_GRAYED) << "Action";
    EXPECT_EQ(0u, icon->GetIconLayer()->GetElement()->GetRightClickCommand());
    EXPECT_EQ(static_cast<UINT>(WM_RBUTTONDOWN), icon->GetLabelLayer()->GetElement()->GetRightClickMessage());

    icon->SendMessage(WM_COMMAND, IDM_ICON_ORLIMB, 0);
    EXPECT_TRUE(icon->IsOrlimb());
    EXPECT_TRUE(icon->GetPopupMenu(TRUE)->GetMenuState(IDM_ICON_ORLIMB, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(icon->IsModified()) << "no command of the icon marks it modified";
    CloseLix();

    icon = IconFromLines("NOLIXORLIMB\r\n" + ItemText(MakeFile("a.txt")) + "\r\n");
    EXPECT_FALSE(icon->CanShowMenu()) << "with a target, a click outside the layers shows no menu";
    EXPECT_EQ(IDM_ICON_ACTION, icon->GetLabelLayer()->GetElement()->GetRightClickCommand());
    EXPECT_EQ(0u, icon->GetLabelLayer()->GetElement()->GetRightClickMessage());
}

TEST_F(IconTest, WatchMarksAMissingTargetUntilItReturns)
{
    const CString file = MakeFile("watched.txt");
    CFenwaObject* icon = IconFromLines("NOLIXORLIMB\r\n" + ItemText(file) + "\r\nwatched.txt\r\n");
    ASSERT_NE(nullptr, icon->GetTarget());
    EXPECT_EQ(icon->GetTarget(), icon->GetSurface()->GetTabShellItem());
    icon->SendMessage(WM_TIMER, IDT_ICON_WATCH, 0);
    EXPECT_FALSE(icon->IsTargetMissing());

    ASSERT_TRUE(DeleteFileA(file));
    icon->SendMessage(WM_TIMER, IDT_ICON_WATCH, 0);
    EXPECT_TRUE(icon->IsTargetMissing());
    EXPECT_EQ(nullptr, icon->GetSurface()->GetTabShellItem());
    g_ran.clear();
    icon->SendMessage(WM_COMMAND, IDM_ICON_OPEN, 0);
    EXPECT_TRUE(g_ran.empty()) << "a missing target is not run";

    // The mark is not saved: the restored widget starts unmarked.
    const CString id = icon->GetId();
    icon->SendMessage(WM_TIMER, IDT_LIX_SAVE, 0);
    icon->SaveLix();
    CloseLix();
    icon = NewIcon(id);
    ASSERT_NE(nullptr, icon->GetTarget());
    EXPECT_FALSE(icon->IsTargetMissing());
    icon->SendMessage(WM_TIMER, IDT_ICON_WATCH, 0);
    EXPECT_TRUE(icon->IsTargetMissing());

    MakeFile("watched.txt");
    icon->SendMessage(WM_TIMER, IDT_ICON_WATCH, 0);
    EXPECT_FALSE(icon->IsTargetMissing());
    EXPECT_EQ(icon->GetTarget(), icon->GetSurface()->GetTabShellItem()) << "the tab shows the item again";
}

TEST_F(IconTest, TabNeverKeepsAReplacedTarget)
{
    const CString first = MakeFile("first.txt");
    const CString second = MakeFile("second.txt");
    CFenwaObject* icon = IconFromLines("NOLIXORLIMB\r\n" + ItemText(first) + "\r\n");
    icon->SetTabMode(TRUE);
    icon->RollTab(TRUE);
    DropAndWait(icon, [&](TestDataObject& d) { d.OfferShellItems(files, { second }); },
                [&] { return icon->GetName() == "second.txt"; });
    EXPECT_EQ(icon->GetTarget(), icon->GetSurface()->GetTabShellItem());
    DropAndWait(icon, [](TestDataObject& d) { d.OfferText("plain"); }, [&] { return icon->GetName() == "plain"; });
    EXPECT_EQ(nullptr, icon->GetSurface()->GetTabShellItem());
    icon->RollTab(FALSE);
    icon->RollTab(TRUE);
    EXPECT_EQ(CFenwaObject::kText, icon->GetState());
}

TEST_F(IconTest, InstanceLineCases)
{
    const CString file = MakeFile("kept.txt");
    const CString item = ItemText(file);
    struct Case
    {
        const char* what;
        CString lines;
        CFenwaObject::ContentState state;
        BOOL orlimb;
        const char* name;
    } cases[] = {
        { "option off and four empty lines", "NOLIXORLIMB\r\n\r\n\r\n\r\n\r\n", CFenwaObject::kEmpty, FALSE, "" },
        { "no lines at all", "", CFenwaObject::kEmpty, FALSE, "" },
        { "no option line: the first line is the target", item + "\r\nkept\r\n", CFenwaObject::kTarget, FALSE, "kept" },
        { "option on, a text", "LIXORLIMB\r\n\r\nnote\r\n\r\nnote\r\n", CFenwaObject::kText, TRUE, "note" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFenwaObject* icon = IconFromLines(c.lines);
        ASSERT_NE(nullptr, icon);
        EXPECT_EQ(c.state, icon->GetState());
        EXPECT_EQ(c.orlimb, icon->IsOrlimb());
        EXPECT_STREQ(c.name, icon->GetName());
        // What is written comes back as it was.
        const CString id = icon->GetId();
        icon->SaveLix();
        CloseLix();
        icon = NewIcon(id);
        EXPECT_EQ(c.state, icon->GetState());
        EXPECT_EQ(c.orlimb, icon->IsOrlimb());
        EXPECT_STREQ(c.name, icon->GetName());
        CloseLix();
    }
}

TEST_F(IconTest, LabelIsShortenedToFit)
{
    CFenwaObject* icon = NewIcon();
    EXPECT_STREQ("Short", icon->FitLabel("Short"));
    EXPECT_STREQ("", icon->FitLabel(""));
    const CString longName = "A rather long name for a desktop icon, longer than two lines of the label can hold";
    const CString fitted = icon->FitLabel(longName);
    EXPECT_LT(fitted.GetLength(), longName.GetLength());
    EXPECT_STREQ("...", fitted.Right(3));
    CloseLix();

    WritePrivateProfileStringA("FenwaSkin", "LinkHeight", "3", app + "\\PlugLix\\Fenwa\\Skin\\Default\\Fenwa.Skin");
    icon = NewIcon();
    EXPECT_STREQ("...", icon->FitLabel("Short")) << "no prefix fits";
}

TEST_F(IconTest, RenderingShowsTheTarget)
{
    CFenwaObject* icon = IconFromLines("NOLIXORLIMB\r\n" + ItemText(MakeFile("shown.txt")) + "\r\nshown.txt\r\n");
    CLayerSurface* surface = icon->GetSurface();
    surface->Render();
    const CLayerBuffer& buffer = surface->GetBuffer();
    std::vector<DWORD> pixels(surface->GetWidth() * surface->GetHeight());
    for (int y = 0; y < surface->GetHeight(); ++y)
        for (int x = 0; x < surface->GetWidth(); ++x) pixels[y * surface->GetWidth() + x] = buffer.GetPixel(x, y);
    PngWriter::SaveArgb("fenwa-target.png", pixels.data(), surface->GetWidth(), surface->GetHeight());
    // The icon cell is drawn where the skin puts it.
    EXPECT_NE(0u, buffer.GetPixel(26, 48) >> 24);
}
