// The desktop icon as a user meets it: drops, opening, the menu, the watch of the target, the
// tab while rolled and the instance lines.
#include <functional>
#include <string>
#include <vector>
#include "IconFixture.h"
#include "LayerImage.h"
#include "LayerLink.h"
#include "LayerSurface.h"
#include "LixResource.h"
#include "ModalDriver.h"
#include "TargetCheck.h"
#include "HeldItems.h"
#include "ItemToolTip.h"
#include "WorkLeftBehind.h"

extern "C" void GetLixDllLabel(CString* out);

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
        { "a file from the shell: its path and its item", [&](TestDataObject& d) {
              d.OfferFiles({ folder });
              d.OfferShellItems(files, { file });
          }, CFenwaObject::kTarget, "dropped.txt" },
        { "a text and an item of ids no shell made: the text", [](TestDataObject& d) {
              d.OfferText("not an item");
              d.OfferItemOfUnknownIds();
          }, CFenwaObject::kText, "not an item" },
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
    EXPECT_STREQ("notetoself", icon->GetText());

    // A click on a text's icon has the shell open the text: here the path of a program.
    const CString program = files + "\\marker.exe";
    ASSERT_TRUE(CopyFileA(Beside("FenwaMarker.exe"), program, FALSE));
    const CString typed = files + "\\mark\ter.exe\r\n";
    DropAndWait(icon, [&](TestDataObject& d) { d.OfferText(typed); }, [&] { return icon->GetText() == program; });
    icon->SendMessage(WM_COMMAND, IDM_LIX_LOCKED, 0);  // a click on a free widget starts moving it
    ASSERT_TRUE(icon->IsLocked());
    ::SendMessageA(icon->GetIconLayer()->m_hWnd, BM_CLICK, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return GetFileAttributesA(program + ".ran") != INVALID_FILE_ATTRIBUTES; }));
    EXPECT_TRUE(ran.empty()) << "a text is not a target to run";
    PumpUntil([&] { return DeleteFileA(program) != FALSE; });  // the program may still be finishing

    TestDataObject data;
    data.OfferText("locked");
    ASSERT_TRUE(data.DropOnAndTake(icon->m_hWnd));
    EXPECT_STREQ(program, icon->GetText()) << "a Locked icon takes no drop";
}

// The shell's look at an item costs it seconds when the item's folders nest deep: the item of the
// file, of a drop or of the chooser is resolved on a worker, here held. Meanwhile the icon
// answers; restored, it shows its file's name with no picture and keeps the item line as read;
// given a drop, it keeps what it held. Each item takes its place when it comes.
TEST_F(IconTest, ItemsAreResolvedOffTheWidgetsThread)
{
    const CString id = WriteIconLines("NOLIXORLIMB\r\n" + ItemText(MakeFile("held.txt")) + "\r\nHeld\r\n\r\n\r\n", "");
    {
        HeldItems held;
        CFenwaObject* icon = MadeLix<CFenwaObject>(id);
        ASSERT_NE(nullptr, icon);
        EXPECT_TRUE(held.AnswerWhileOneIsRead(icon->m_hWnd));
        EXPECT_EQ(CFenwaObject::kTarget, icon->GetState());
        EXPECT_EQ(nullptr, icon->GetTarget());
        EXPECT_STREQ("Held", icon->GetLabelLayer()->GetPicture()->GetText());
        icon->SaveLix();  // the item line as read
        CloseLix();
    }
    CFenwaObject* icon = NewIcon(id);
    ASSERT_NE(nullptr, icon->GetTarget());
    EXPECT_STREQ("held.txt", icon->GetTarget()->GetDisplayName());
    EXPECT_STREQ("Held", icon->GetName());
    EXPECT_STREQ("Held", icon->GetTitle()) << "a file without a title takes the name";

    HeldItems held;
    DropAndWait(icon, [&](TestDataObject& d) { d.OfferShellItems(files, { MakeFile("dropped.txt") }); },
                [&] { return held.Reads() == 1; });
    EXPECT_STREQ("held.txt", icon->GetTarget()->GetDisplayName()) << "until the dropped item comes";
    held.Let();
    ASSERT_TRUE(PumpUntil([&] { return icon->GetName() == "dropped.txt"; }));
    EXPECT_STREQ("dropped.txt", icon->GetTarget()->GetDisplayName());
    EXPECT_STREQ("dropped.txt", icon->GetTitle());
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

TEST_F(IconTest, WatchShowsTheUnknownPictureWhileTheTargetIsGone)
{
    // The missing-target picture, as a text without an icon file shows it.
    CFenwaObject* icon = IconFromLines("NOLIXORLIMB\r\n\r\nT\r\n\r\nT\r\n");
    const DWORD unknown = Print(icon->GetIconLayer()->GetPicture());
    CloseLix();

    const CString chosen = app + "\\PlugLix\\Fenwa\\Fenwa.png";
    struct Case
    {
        const char* what;
        CString iconFile;
    } cases[] = { { "the shell's icon", "" }, { "a chosen icon file", chosen } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString file = MakeFile("watched.txt");
        icon = IconFromLines("NOLIXORLIMB\r\n" + ItemText(file) + "\r\nwatched.txt\r\n" + c.iconFile + "\r\n");
        ASSERT_NE(nullptr, icon->GetTarget());
        CLayerSurface* surface = icon->GetSurface();
        const DWORD own = Print(icon->GetIconLayer()->GetPicture());
        EXPECT_NE(unknown, own);
        WatchNow(icon);
        EXPECT_FALSE(icon->IsTargetMissing());

        ASSERT_TRUE(DeleteFileA(file));
        WatchNow(icon);
        EXPECT_TRUE(icon->IsTargetMissing());
        EXPECT_EQ(unknown, Print(icon->GetIconLayer()->GetPicture()));
        EXPECT_EQ(nullptr, surface->GetTabShellItem());
        EXPECT_STREQ(c.iconFile, surface->GetTabImage());
        icon->SendMessage(WM_COMMAND, IDM_ICON_OPEN, 0);
        EXPECT_TRUE(ran.empty()) << "a missing target is not run";

        // The mark is not saved: the restored widget starts unmarked, the next tick marks it.
        const CString id = icon->GetId();
        icon->SaveLix();
        CloseLix();
        icon = NewIcon(id);
        ASSERT_NE(nullptr, icon->GetTarget());
        EXPECT_FALSE(icon->IsTargetMissing());
        WatchNow(icon);
        EXPECT_TRUE(icon->IsTargetMissing());

        MakeFile("watched.txt");
        WatchNow(icon);
        EXPECT_FALSE(icon->IsTargetMissing());
        EXPECT_EQ(own, Print(icon->GetIconLayer()->GetPicture()));
        if (c.iconFile.IsEmpty()) EXPECT_EQ(icon->GetTarget(), icon->GetSurface()->GetTabShellItem());
        else EXPECT_STREQ(c.iconFile, icon->GetSurface()->GetTabImage());
        icon->SendMessage(WM_COMMAND, IDM_ICON_OPEN, 0);
        EXPECT_EQ(std::vector<CString>({ "watched.txt" }), ran);
        ran.clear();
        CloseLix();
    }
}

// A target on a share that never answers: its look holds a worker, never the widget's thread,
// which answers another program at every tick; the ticks meanwhile start no second
// look. When the share answers at last, the icon shows the target missing.
TEST_F(IconTest, ATargetThatNeverAnswersNeverHoldsTheWidget)
{
    CFenwaObject* icon = IconOf(MakeFile("far.txt"));
    NeverAnsweringTargets share;
    icon->SendMessage(WM_TIMER, IDT_ICON_WATCH, 0);
    ASSERT_TRUE(PumpUntil([&] { return share.Looks() == 1; })) << "the first look under way";
    {
        AnswerWatch asks(icon->m_hWnd, AnswerWatch::Asking(10).OnSilence([&] { share.Answer(); }));
        while (!asks.Done()) {
            icon->SendMessage(WM_TIMER, IDT_ICON_WATCH, 0);
            PumpUntil([&] { return asks.Done(); }, 30);
        }
        EXPECT_EQ(0, asks.Unanswered());
    }
    EXPECT_EQ(1, share.Looks());
    EXPECT_FALSE(icon->IsTargetMissing());
    share.Answer();
    ASSERT_TRUE(PumpUntil([&] { return icon->IsTargetMissing(); }));
}

// An icon deleted while the look at its target waits on a share: once the share answers, the
// look ends and what it found reaches no window.
TEST_F(IconTest, AnIconDeletedWhileItsTargetIsLookedAtGetsNothingBack)
{
    WorkLeftBehind left({ WMU_TARGETS_CHECKED });
    ASSERT_TRUE(left.IsWatching());
    ASSERT_TRUE(left.AllEnded()) << "the workers of the tests before";
    NeverAnsweringTargets share;
    CFenwaObject* icon = IconOf(MakeFile("far.txt"));
    icon->SendMessage(WM_TIMER, IDT_ICON_WATCH, 0);
    ASSERT_TRUE(PumpUntil([&] { return share.Looks() == 1; }));
    EXPECT_GT(CWorkLedger::Alive(), 0);
    CloseLix();
    share.Answer();
    EXPECT_TRUE(left.AllEnded());
    EXPECT_EQ(0, left.Messages());
}

TEST_F(IconTest, RenamingChangesTheLabelNotTheTarget)
{
    CFenwaObject* icon = IconOf(MakeFile("letter.txt"));
    const CString tip = ToolText(icon, icon->GetIconLayer());
    ModalDriver driver([](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_TITLE_TEXT, "Letters");
        ModalDriver::Click(GetDlgItem(dialog, IDOK));
    }, icon->m_hWnd);
    icon->SendMessage(WM_COMMAND, IDM_LIX_TITLE, 0);
    EXPECT_TRUE(driver.Ran());
    EXPECT_STREQ("letter.txt", icon->GetTarget()->GetDisplayName());
    EXPECT_STREQ(tip, ToolText(icon, icon->GetIconLayer())) << "the tooltip still tells of the item";
    const CString id = icon->GetId();
    icon->SaveLix();
    CloseLix();
    icon = NewIcon(id);
    EXPECT_STREQ("Letters", icon->GetName()) << "kept by the instance file";
    EXPECT_STREQ("Letters", icon->GetLabelLayer()->GetPicture()->GetText());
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

// A name of any length takes a few measures of short texts: the label shows the same beginning as
// for the name's first few hundred characters, and the name comes back whole from the file.
TEST_F(IconTest, ANameOfAnyLengthIsFittedQuicklyAndKeptWhole)
{
    std::string words(256 * 1024, 'n');
    for (size_t i = 7; i < words.size(); i += 8) words[i] = ' ';
    const CString name = words.c_str();
    CFenwaObject* icon = IconFromLines("NOLIXORLIMB\r\n" + ItemText(MakeFile("long.txt")) + "\r\n" + name + "\r\n");
    ASSERT_NE(nullptr, icon);
    const CString shown = icon->GetLabelLayer()->GetPicture()->GetText();
    EXPECT_STREQ(icon->FitLabel(name.Left(300)), shown);
    ASSERT_EQ("...", shown.Right(3));
    EXPECT_EQ(0, name.Find(shown.Left(shown.GetLength() - 3)));
    const CString id = icon->GetId();
    icon->SaveLix();
    CloseLix();
    icon = NewIcon(id);
    EXPECT_TRUE(icon->GetName() == name) << "the name is written back whole";
}

TEST_F(IconTest, RenderingShowsTheTarget)
{
    CFenwaObject* icon = IconFromLines("NOLIXORLIMB\r\n" + ItemText(MakeFile("shown.txt")) + "\r\nshown.txt\r\n");
    SaveRendering(icon, "fenwa-target.png");
    // The icon cell is drawn where the skin puts it.
    EXPECT_NE(0u, icon->GetSurface()->GetBuffer().GetPixel(26, 48) >> 24);
}

TEST_F(IconTest, ToolTipsFollowTheContentState)
{
    const CString file = MakeFile("tip.txt");
    const CString item = ItemText(file);
    struct Case
    {
        const char* what;
        int language;
        CString lines;
        const char* dropped;  // a text dropped afterwards, or NULL
        std::function<CString(CFenwaObject*)> tip;
    } cases[] = {
        { "a target: the item's tooltip", 0, "NOLIXORLIMB\r\n" + item + "\r\n", nullptr,
          [](CFenwaObject* icon) { return BuildItemToolTip(icon->GetTarget(), TRUE, 0); } },
        { "a restored text: the text itself", 0, "NOLIXORLIMB\r\n\r\nnote\r\n\r\nnote\r\n", nullptr,
          [](CFenwaObject*) { return CString("note"); } },
        { "a dropped text: the text in bold", 0, "", "dropped",
          [](CFenwaObject*) { return CString("<b>dropped</b>"); } },
        { "empty", 0, "", nullptr, [](CFenwaObject*) { return CString("Drop an object here ..."); } },
        { "empty, in French", 1, "", nullptr, [](CFenwaObject*) { return CString("D\xe9posez un objet ici ..."); } },
        { "a target, in French", 1, "NOLIXORLIMB\r\n" + item + "\r\n", nullptr,
          [](CFenwaObject* icon) { return BuildItemToolTip(icon->GetTarget(), TRUE, 1); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LixApp().m_language = c.language;
        CFenwaObject* icon = IconFromLines(c.lines);
        if (c.dropped)
            DropAndWait(icon, [&](TestDataObject& d) { d.OfferText(c.dropped); }, [&] { return icon->GetText() == c.dropped; });
        const CString expected = c.tip(icon);
        EXPECT_STREQ(expected, ToolText(icon, icon->GetIconLayer()));
        EXPECT_STREQ(expected, ToolText(icon, icon->GetLabelLayer()));
        CloseLix();
    }
    // The item's tooltip names the file in bold and gives its size in the user's language.
    const CEasyPidl target(file, FALSE);
    EXPECT_NE(-1, BuildItemToolTip(&target, TRUE, 0).Find("<b>tip.txt</b>"));
    EXPECT_NE(-1, BuildItemToolTip(&target, TRUE, 0).Find("1 bytes"));
    EXPECT_NE(-1, BuildItemToolTip(&target, TRUE, 1).Find("1 octets"));
}

TEST_F(IconTest, FrenchTextsComeFromTheTranslationFile)
{
    LixApp().m_language = 1;
    CString label;
    GetLixDllLabel(&label);
    EXPECT_STREQ("Ic\xf4ne du Bureau", label);
    CFenwaObject* icon = NewIcon();
    CMenu* menu = icon->GetPopupMenu(TRUE);
    struct Case
    {
        UINT id;
        const char* text;
    } cases[] = {
        { IDM_ICON_CHANGESHORTCUT, "Changer le raccourci" },
        { IDM_ICON_CHANGEICON, "Changer l'ic\xf4ne" },
        { IDM_ICON_ORLIMB, "Ouvrir les dossiers dans lixOrlimb" },
    };
    for (const Case& c : cases) {
        char text[128] = {};
        GetMenuStringA(menu->GetSafeHmenu(), c.id, text, sizeof(text), MF_BYCOMMAND);
        EXPECT_STREQ(c.text, text);
    }
    EXPECT_STREQ("D\xe9posez un objet ici ...", ToolText(icon, icon->GetIconLayer()));
}

TEST_F(IconTest, TheShippedIconShowsItsTarget)
{
    const CString id = "20261212080900";
    ASSERT_TRUE(CopyFileA(TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/Lix/") + id + ".Fenwa", app + "\\Lix\\" + id + ".Fenwa", FALSE));
    CFenwaObject* icon = IconFromLines("NOLIXORLIMB\r\n\r\nT\r\n\r\nT\r\n");
    const DWORD unknown = Print(icon->GetIconLayer()->GetPicture());
    CloseLix();

    icon = NewIcon(id);
    ASSERT_EQ(CFenwaObject::kTarget, icon->GetState());
    EXPECT_NE(0u, icon->GetTarget()->GetAttributes()) << "the item is one every machine has";
    EXPECT_NE(unknown, Print(icon->GetIconLayer()->GetPicture())) << "the item's own icon, not the unknown picture";
    WatchNow(icon);
    EXPECT_FALSE(icon->IsTargetMissing());
    // The shipped file names no item: the label and the title are the shell's own name for it,
    // in the system's language ("Trash" under Wine), as a drop would give them.
    const CString shellName = icon->GetTarget()->GetDisplayName();
    ASSERT_FALSE(shellName.IsEmpty());
    EXPECT_STREQ(shellName, icon->GetName());
    EXPECT_STREQ(shellName, icon->GetLabelLayer()->GetPicture()->GetText());
    EXPECT_STREQ(shellName, icon->GetTitle());
    SaveRendering(icon, "fenwa-shipped.png");
}

// The shipped icon as a user sees it: its label centred in its box, clear of the frame on both
// sides, and a title bar wide enough for the kind's icon beside the six chrome buttons.
TEST_F(IconTest, TheShippedIconCentresItsLabelAndHasRoomForItsKindIcon)
{
    const CString id = "20261212080900";
    ASSERT_TRUE(CopyFileA(TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/Lix/") + id + ".Fenwa", app + "\\Lix\\" + id + ".Fenwa", FALSE));
    CFenwaObject* icon = NewIcon(id);
    ASSERT_NE(nullptr, icon);
    SaveRendering(icon, "fenwa-label.png");
    CLayerImage* label = icon->GetLabelLayer()->GetPicture();
    label->Render();
    Gdiplus::Bitmap* bitmap = label->GetBitmap();
    ASSERT_NE(nullptr, bitmap);
    int first = -1, last = -1;  // the columns holding the text's dark ink
    for (UINT x = 0; x < bitmap->GetWidth(); ++x)
        for (UINT y = 0; y < bitmap->GetHeight(); ++y) {
            Gdiplus::Color pixel;
            bitmap->GetPixel(x, y, &pixel);
            if (pixel.GetAlpha() > 200 && pixel.GetRed() < 110) {
                if (first < 0) first = static_cast<int>(x);
                last = static_cast<int>(x);
            }
        }
    ASSERT_GE(first, 0) << "no label drawn";
    const int right = static_cast<int>(bitmap->GetWidth()) - 1 - last;
    EXPECT_LE(abs(first - right), 3) << "left " << first << ", right " << right;

    // The chrome of the title bar, from the shipped skin: every button inside the widget, none on another.
    const CString skin = app + "\\PlugLix\\Fenwa\\Skin\\Default\\Fenwa.Skin";
    auto key = [&](const CString& name) { return static_cast<int>(GetPrivateProfileIntA("FenwaSkin", name, 0, skin)); };
    std::vector<RECT> buttons;
    for (const char* button : { "Icon", "Lock", "Tab", "TopMost", "Alarm", "Hide", "Delete" }) {
        const CString b(button);
        RECT rect = { key(b + "PosX"), key(b + "PosY"), key(b + "PosX") + key(b + "Width"), key(b + "PosY") + key(b + "Height") };
        EXPECT_FALSE(IsRectEmpty(&rect)) << button;
        EXPECT_LE(rect.right, icon->GetWidth()) << button;
        for (const RECT& other : buttons) {
            RECT both;
            EXPECT_FALSE(IntersectRect(&both, &rect, &other)) << button;
        }
        buttons.push_back(rect);
    }
}
