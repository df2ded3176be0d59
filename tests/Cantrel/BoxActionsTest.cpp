// What the user does with the box: drops, the object menu, opening, renaming, re-iconing, and
// the check that follows items that go and come back.
#include <functional>
#include "BoxFixture.h"
#include "LayerImage.h"
#include "LayerSurface.h"
#include "ListedItem.h"
#include "LixResource.h"
#include "MenuDriver.h"
#include "ModalDriver.h"
#include "TargetCheck.h"
#include "TestDataObject.h"
#include "TestPaths.h"
#include "WorkLeftBehind.h"

namespace {

using Lines = std::vector<CString>;

void CheckObjectsNow(CCantrelObject* box)
{
    ASSERT_TRUE(RunTargetCheck(box, 10, [&] { return box->IsCheckingObjects(); }));
}

// The colour at the middle of the object's image area once drawn.
DWORD IconPixel(CCantrelObject* box, CLayerLink* object)
{
    const ObjectBoxSkin& skin = box->GetBoxSkin();
    CLayerImage* picture = object->GetPicture();
    picture->Render();
    Gdiplus::Color colour;
    const int x = (skin.iconMarginLeft + skin.objectWidth - skin.iconMarginRight) / 2;
    const int y = (skin.iconMarginTop + skin.objectHeight - skin.iconMarginBottom) / 2;
    picture->GetBitmap()->GetPixel(x, y, &colour);
    return colour.GetValue();
}

// The shell's icon extraction held until let go, as for items on a share that does not answer;
// the extractions begun are counted.
class HeldIcons
{
public:
    HeldIcons()
    {
        HeldGate::Close();
        CIconPictures::SetExtractor(&Extract);
    }
    ~HeldIcons()
    {
        Let();
        CIconPictures::SetExtractor(nullptr);
    }
    void Let() { HeldGate::Open(); }
    LONG Extractions() const { return HeldGate::Waits(); }

private:
    static HICON Extract(const CEasyPidl& item, int size)
    {
        HeldGate::Wait();
        return item.GetIcon(size);
    }
};

} // namespace

TEST_F(BoxTest, DropsAddItemAndTextObjects)
{
    CCantrelObject* box = NewBox();
    const CString file = MakeFile("dropped.txt");
    const CString other = MakeFile("item.txt");
    struct Case
    {
        const char* what;
        std::function<void(TestDataObject&)> offer;
        CString text;          // of a text object; empty: an item object
        const char* display;   // of an item object
    } cases[] = {
        { "a file: its path", [&](TestDataObject& d) { d.OfferFiles({ file }); }, file, nullptr },
        { "a shell item", [&](TestDataObject& d) { d.OfferShellItems(files, { other }); }, "", "item.txt" },
        { "a text with tabs and line breaks", [](TestDataObject& d) { d.OfferText("C:\\a\tb\r\nc\v\f\a"); }, "C:\\abc", nullptr },
        { "a file and an item of ids no shell made: the file's path", [&](TestDataObject& d) {
              d.OfferFiles({ file });
              d.OfferItemOfUnknownIds();
          }, file, nullptr },
    };
    size_t count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDataObject data;
        c.offer(data);
        ASSERT_TRUE(data.DropOn(box->m_hWnd));
        ASSERT_TRUE(PumpUntil([&] { return box->Objects().size() == count + 1; }));
        CLayerLink* object = box->Objects()[count++];
        CEasyPidl* item = CObjectBox::ObjectItem(object);
        if (!c.text.IsEmpty()) {
            EXPECT_EQ(nullptr, item);
            EXPECT_STREQ(c.text, CObjectBox::ObjectText(object));
            EXPECT_STREQ(c.text, object->GetTarget());
        } else {
            ASSERT_NE(nullptr, item);
            EXPECT_STREQ(c.display, item->GetDisplayName());
            EXPECT_STREQ(c.display, Label(object)) << "painted at once";
        }
    }
    EXPECT_TRUE(box->IsModified()) << "the next save tick writes the new objects";

    box->SendMessage(WM_COMMAND, IDM_LIX_LOCKED, 0);
    ASSERT_TRUE(box->IsLocked());
    TestDataObject data;
    data.OfferText("C:\\locked");
    ASSERT_TRUE(data.DropOnAndTake(box->m_hWnd));
    EXPECT_EQ(count, box->Objects().size()) << "a Locked box takes no drop";
}

TEST_F(BoxTest, OpeningRunsFilesAndShowsFoldersInOrlimbMode)
{
    const CString folder = files + "\\Folder";
    const CString zip = files + "\\Archive.Zip";
    CreateDirectoryA(folder, nullptr);
    CreateDirectoryA(zip, nullptr);
    const CString myComputer = "FAAfUOBP0CDqOmkQotgIACswMJ0AAA==";
    CCantrelObject* box = BoxFromLines({ ItemText(MakeFile("run.txt")), "", "", "", ItemText(folder), "", "", "",
                                         ItemText(zip), "", "", "", myComputer, "", "", "" });
    const CString computerName = CEasyPidl(myComputer, TRUE).GetDisplayName();
    struct Case
    {
        const char* what;
        int number;
        BOOL orlimb;
        const char* ran;  // the display name run through the shell, or NULL
        bool browsed;
    } cases[] = {
        { "a file runs", 0, TRUE, "run.txt", false },
        { "a folder goes through the shell", 1, FALSE, "Folder", false },
        { "a folder in Orlimb mode opens the popup", 1, TRUE, nullptr, true },
        { "\".zip\" in any case opens through the shell", 2, TRUE, "Archive.Zip", false },
        { "a virtual folder in Orlimb mode opens the popup", 3, TRUE, nullptr, true },
        { "a virtual folder goes through the shell", 3, FALSE, computerName, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (box->IsOrlimbMode() != c.orlimb) box->SendMessage(WM_COMMAND, IDM_BOX_ORLIMB, 0);
        ran.clear();
        browsed.clear();
        Send(box, c.number, 0);
        EXPECT_EQ(box->FindObject(c.number), box->GetSelectedObject());
        EXPECT_EQ(c.ran ? Lines({ c.ran }) : Lines(), ran);
        ASSERT_EQ(c.browsed ? 1u : 0u, browsed.size());
        if (c.browsed) {
            const BoxBrowserRequest& request = browsed[0];
            EXPECT_STREQ(CObjectBox::ObjectItem(box->FindObject(c.number))->ToText(), request.start);
            EXPECT_TRUE(request.startIsText);
            EXPECT_FALSE(request.chooser);
            EXPECT_TRUE(request.fileThumbnails);
            EXPECT_STREQ(box->GetSkinFolder() + "..\\..\\..\\..\\Orlimb\\Orlimb.Skin", request.skinFile);
            EXPECT_STREQ(box->GetTradFile(), request.tradFile);
        }
    }
}

TEST_F(BoxTest, AFileObjectRunsItsProgramThroughTheShell)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    CString source = self;
    source = source.Left(source.ReverseFind('\\') + 1) + "CantrelMarker.exe";
    const CString program = files + "\\marker.exe";
    ASSERT_TRUE(CopyFileA(source, program, FALSE)) << source;
    CObjectBox::SetItemRunner(nullptr);
    CCantrelObject* box = BoxFromLines({ ItemText(program), "", "", "" });
    Send(box, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return GetFileAttributesA(program + ".ran") != INVALID_FILE_ATTRIBUTES; }));
    PumpUntil([&] { return DeleteFileA(program) != FALSE; });  // the program may still be finishing
}

TEST_F(BoxTest, AGoneTargetShowsTheUnknownIconUntilItComesBack)
{
    const CString path = MakeFile("kept.txt");
    CCantrelObject* box = BoxFromLines({ "LIXORLIMB", ItemText(path), "", "", "" });
    CLayerLink* object = box->Objects()[0];
    const DWORD own = IconPixel(box, object);
    CLayerLink* unknown = box->AddTextObject("C:\\nowhere", "", "", TRUE);  // shows the unknown icon
    const DWORD unknownPixel = IconPixel(box, unknown);
    ASSERT_NE(own, unknownPixel);

    ASSERT_TRUE(DeleteFileA(path));
    CheckObjectsNow(box);
    EXPECT_TRUE(CObjectBox::IsVanished(object));
    EXPECT_EQ(unknownPixel, IconPixel(box, object));
    box->SendMessage(WM_COMMAND, IDM_LIX_SKIN_FIRST, 0);
    EXPECT_EQ(unknownPixel, IconPixel(box, object)) << "a repaint keeps the unknown icon";
    // Vanished: the box does not open it.
    Send(box, 0, 0);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(browsed.empty());

    MakeFile("kept.txt");
    CheckObjectsNow(box);
    EXPECT_FALSE(CObjectBox::IsVanished(object));
    EXPECT_EQ(own, IconPixel(box, object));
    Send(box, 0, 0);
    EXPECT_EQ(Lines({ "kept.txt" }), ran);
}

// Past MAX_PATH the shell gives no whole path (Wine cuts it at the limit): an item that deep is
// found where it is and opens, and is found gone once it is.
TEST_F(BoxTest, AnItemDeeperThanTheShellsPathsIsFoundAndOpens)
{
    const CString parent = TestPaths::MakeDeepFolder(files, 200);
    const CString deep = TestPaths::MakeDeepFolder(parent, 300);
    CCantrelObject* box = BoxFromLines({ "NOLIXORLIMB", ListedItemText(parent, deep), "", "", "" });
    CLayerLink* object = box->Objects()[0];
    CheckObjectsNow(box);
    EXPECT_FALSE(CObjectBox::IsVanished(object));
    Send(box, 0, 0);
    EXPECT_EQ(Lines({ deep.Mid(deep.ReverseFind('\\') + 1) }), ran);

    TestPaths::RemoveTree(deep);
    CheckObjectsNow(box);
    EXPECT_TRUE(CObjectBox::IsVanished(object));
}

// Items on a share that never answers: their looks hold one worker, never the box's thread,
// which answers another program at every tick. When the share answers at last,
// every item shows as vanished.
TEST_F(BoxTest, ItemsThatNeverAnswerNeverHoldTheBox)
{
    CCantrelObject* box = BoxFromLines({ ItemText(MakeFile("one.txt")), "", "", "", ItemText(MakeFile("two.txt")),
                                         "", "", "" });
    NeverAnsweringTargets share;
    box->SendMessage(WM_TIMER, 10, 0);
    ASSERT_TRUE(PumpUntil([&] { return share.Looks() == 1; })) << "the first look under way";
    {
        AnswerWatch asks(box->m_hWnd, AnswerWatch::Asking(10).OnSilence([&] { share.Answer(); }));
        while (!asks.Done()) {
            box->SendMessage(WM_TIMER, 10, 0);
            PumpUntil([&] { return asks.Done(); }, 30);
        }
        EXPECT_EQ(0, asks.Unanswered());
    }
    EXPECT_EQ(1, share.Looks()) << "one look at a time";
    for (CLayerLink* object : box->Objects()) EXPECT_FALSE(CObjectBox::IsVanished(object));
    share.Answer();
    ASSERT_TRUE(PumpUntil([&] {
        for (CLayerLink* object : box->Objects())
            if (!CObjectBox::IsVanished(object)) return false;
        return true;
    }));
}

// The shell's icons are extracted on a worker: an extraction that does not return holds neither
// the filling nor the box, which answers another program meanwhile, and the worker
// takes one item at a time. Once it returns, each object shows its item's icon as a box made
// without the wait shows it, but an object given an icon file meanwhile keeps that file's picture.
TEST_F(BoxTest, AnIconExtractionThatHangsHoldsNeitherTheFillingNorTheBox)
{
    const CString letter = ItemText(MakeFile("letter.txt"));
    CCantrelObject* reference = BoxFromLines({ letter, "", "", "" }, "20261212122222");
    const DWORD own = IconPixel(reference, reference->Objects()[0]);
    const DWORD unknown = IconPixel(reference, reference->AddTextObject("C:\\nowhere", "", "", TRUE));
    CloseLix();

    const CString id = "20261212101010";
    WriteInstance(id, "420\r\n520\r\n200\r\n240\r\nBox", { letter, "", "", "", letter, "", "", "" });
    HeldIcons held;
    lix = CreateLix(host, &id);
    auto* box = static_cast<CCantrelObject*>(CLixObject::FromHandle(lix));
    ASSERT_NE(nullptr, box);
    {
        // The box's own timers show it and make its objects.
        AnswerWatch asks(box->m_hWnd, AnswerWatch::Asking(10).OnSilence([&] { held.Let(); }));
        EXPECT_TRUE(PumpUntil([&] { return asks.Done() && !box->IsFilling() && held.Extractions() > 0; }))
            << "the first extraction under way";
        EXPECT_EQ(0, asks.Unanswered());
    }
    ASSERT_EQ(2u, box->Objects().size());
    EXPECT_TRUE(box->IsFetchingIcons());
    EXPECT_EQ(1, held.Extractions()) << "one item at a time";
    EXPECT_NE(own, IconPixel(box, box->Objects()[0])) << "no icon yet";

    Send(box, 1, 2);
    chooserAnswer = ItemText(box->GetBoxSkin().unknownIcon);
    box->SendMessage(WM_COMMAND, IDM_BOX_CHANGE_ICON, 0);
    held.Let();
    ASSERT_TRUE(PumpUntil([&] { return !box->IsFetchingIcons(); }));
    EXPECT_EQ(own, IconPixel(box, box->Objects()[0]));
    EXPECT_EQ(unknown, IconPixel(box, box->Objects()[1])) << "chosen while the item's icon was coming";
}

// A box deleted while its work runs, an item's icon extraction and the look at its items both
// held as on a share that does not answer: once they return, nothing comes back to any window,
// neither the second item's icon nor its look is begun, and every worker ends.
TEST_F(BoxTest, ABoxDeletedWhileItsWorkRunsGetsNothingBack)
{
    WorkLeftBehind left({ WMU_TARGETS_CHECKED, WMU_BOX_ICONS_READY });
    ASSERT_TRUE(left.IsWatching());
    ASSERT_TRUE(left.AllEnded()) << "the workers of the tests before";
    const CString folder = files + "\\Folder";
    CreateDirectoryA(folder, nullptr);
    const CString id = "20261212101010";
    WriteInstance(id, "420\r\n520\r\n200\r\n240\r\nBox",
                  { ItemText(MakeFile("one.txt")), "", "", "", ItemText(folder), "", "", "" });
    HeldIcons held;
    NeverAnsweringTargets share;
    CCantrelObject* box = ObjectsMade(NewLix<CCantrelObject>(id));
    ASSERT_NE(nullptr, box);
    ASSERT_EQ(2u, box->Objects().size());
    box->SendMessage(WM_TIMER, 10, 0);
    ASSERT_TRUE(PumpUntil([] { return HeldGate::Waits() == 2; })) << "the first icon and the first look under way";
    EXPECT_GT(CWorkLedger::Alive(), 1);
    CloseLix();
    held.Let();
    EXPECT_TRUE(left.AllEnded());
    EXPECT_EQ(0, left.Messages());
    EXPECT_EQ(2, HeldGate::Waits());
}

TEST_F(BoxTest, AtRestTheObjectCheckPushesNothing)
{
    Lines lines;
    for (int i = 0; i < 6; ++i) lines.insert(lines.end(), { ItemText(MakeFile("same.txt")), "", "", "" });
    CCantrelObject* box = BoxFromLines(lines);
    CLayerSurface* surface = box->GetSurface();
    int pushes = 0;
    surface->SetPushFunction([&](HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD) {
        ++pushes;
        return TRUE;
    });
    box->SendMessage(WM_TIMER, IDT_LIX_REFRESH, 0);  // whatever the start left to draw
    pushes = 0;
    for (int tick = 0; tick < 5; ++tick) {
        CheckObjectsNow(box);
        box->SendMessage(WM_TIMER, IDT_LIX_REFRESH, 0);
    }
    EXPECT_EQ(0, pushes);
}

TEST_F(BoxTest, ObjectMenuOfEachKindOfObject)
{
    const CString gone = MakeFile("gone.txt");
    CCantrelObject* box = BoxFromLines({ ItemText(MakeFile("here.txt")), "", "", "", "", "Text", "", "C:\\",
                                         ItemText(gone), "", "", "" });
    DeleteFileA(gone);
    CheckObjectsNow(box);
    struct Case
    {
        const char* what;
        int number;
        Lines items;        // texts of the menu, "-" a separator
        bool actionGreyed;
    } cases[] = {
        { "object 0, an item", 0, { "Action", "-", "Rename", "Change icon ...", "-", "Move back", "Move forward", "-", "Remove" }, false },
        { "a text object", 1, { "Rename", "Change icon ...", "-", "Move back", "Move forward", "-", "Remove" }, false },
        { "a vanished item", 2, { "Action", "-", "Rename", "Change icon ...", "-", "Move back", "Move forward", "-", "Remove" }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines seen;
        bool greyed = false, previousEnabled = false, hasSubmenu = false;
        MenuDriver driver(box->m_hWnd, [&](HMENU menu, int depth) {
            seen = MenuDriver::Items(menu);
            greyed = (GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED) != 0;
            hasSubmenu = GetSubMenu(menu, 0) != nullptr;
            previousEnabled = (GetMenuState(menu, IDM_BOX_MOVE_PREVIOUS, MF_BYCOMMAND) & MF_GRAYED) == 0;
            driver.Press(VK_ESCAPE);
        });
        Send(box, c.number, 1);
        EXPECT_EQ(c.items, seen);
        EXPECT_TRUE(previousEnabled);
        if (c.items[0] == "Action") {
            EXPECT_EQ(c.actionGreyed, greyed);
            EXPECT_EQ(!c.actionGreyed, hasSubmenu) << "the shell's menu";
        }
        EXPECT_EQ(box->FindObject(c.number), box->GetSelectedObject());
    }
}

TEST_F(BoxTest, AShellVerbChosenUnderActionRuns)
{
    const CString path = MakeFile("copied.txt");
    CCantrelObject* box = BoxFromLines({ ItemText(path), "", "", "" });
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    bool found = false;
    MenuDriver driver(box->m_hWnd, [&](HMENU menu, int depth) {
        if (depth == 0) {
            driver.Press(VK_DOWN);
            driver.Press(VK_RIGHT);
        } else {
            found = driver.Choose(menu, "Copy", true);
            if (!found) EndMenu();
        }
    });
    Send(box, 0, 1);
    ASSERT_TRUE(found) << "the shell's menu has a Copy item";
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_HDROP)) << "the file was copied";
}

TEST_F(BoxTest, RenameTakesTheDialogsTextWithoutControlCharacters)
{
    CCantrelObject* box = BoxFromLines({ ItemText(MakeFile("named.txt")), "", "", "", "", "", "", "C:\\text" });
    struct Case
    {
        const char* what;
        int number;
        const char* initial;  // the dialog's text when it comes up
        const char* typed;
        const char* name;
        const char* label;
    } cases[] = {
        { "an item with no name starts from its display name", 0, "named.txt", "My\tletter\r\n", "Myletter", "Myletter" },
        { "an item renamed to nothing shows its display name again", 0, "Myletter", "", "", "named.txt" },
        { "a text object's name is its text at first", 1, "C:\\text", "", "", "C:\\text" },
        { "a text object with an empty name starts from its text", 1, "C:\\text", "Drive", "Drive", "Drive" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Send(box, c.number, 2);
        CString initial;
        ModalDriver driver([&](HWND dialog) {
            initial = ModalDriver::TextOf(GetDlgItem(dialog, IDC_TITLE_TEXT));
            SetDlgItemTextA(dialog, IDC_TITLE_TEXT, c.typed);
            ModalDriver::Click(GetDlgItem(dialog, IDOK));
        }, box->m_hWnd);
        box->SendMessage(WM_COMMAND, IDM_BOX_RENAME, 0);
        EXPECT_TRUE(driver.Ran());
        EXPECT_STREQ(c.initial, initial);
        CLayerLink* object = box->FindObject(c.number);
        EXPECT_STREQ(c.name, CObjectBox::ObjectName(object));
        EXPECT_STREQ(c.label, Label(object));
    }
}

TEST_F(BoxTest, ChangeIconTakesThePathOfTheChosenItem)
{
    const CString icon = MakeFile("icon.png");
    CCantrelObject* box = BoxFromLines({ "", "Text", files + "\\old.png", "C:\\" });
    Send(box, 0, 2);
    struct Case { const char* what; CString answer; CString iconFile; } cases[] = {
        { "nothing chosen", "", files + "\\old.png" },
        { "a file", ItemText(icon), icon },
        { "a virtual item gives an empty icon file", "FAAfUOBP0CDqOmkQotgIACswMJ0AAA==", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        browsed.clear();
        chooserAnswer = c.answer;
        const CString before = CObjectBox::ObjectIconFile(box->Objects()[0]);
        box->SendMessage(WM_COMMAND, IDM_BOX_CHANGE_ICON, 0);
        ASSERT_EQ(1u, browsed.size());
        EXPECT_TRUE(browsed[0].chooser);
        EXPECT_FALSE(browsed[0].startIsText);
        EXPECT_STREQ(before, browsed[0].start) << "starts from the current icon file";
        EXPECT_TRUE(browsed[0].fileThumbnails);
        EXPECT_STREQ(c.iconFile, CObjectBox::ObjectIconFile(box->Objects()[0]));
    }
}

TEST_F(BoxTest, TheObjectCheckTicksOnlyWhileTheBoxHoldsAnItem)
{
    // KillTimer answers whether the timer was running.
    CCantrelObject* box = BoxFromLines({ ItemText(MakeFile("restored.txt")), "", "", "" });
    EXPECT_TRUE(KillTimer(box->m_hWnd, 10)) << "a restored item";
    CloseLix();

    box = BoxFromLines({ "", "Text", "", "C:\\" });
    EXPECT_FALSE(KillTimer(box->m_hWnd, 10)) << "text objects alone";
    CLayerLink* item = box->AddItemObject(new CEasyPidl(MakeFile("a.txt"), FALSE), "", "", TRUE);
    Send(box, CObjectBox::ObjectNumber(item), 2);
    box->SendMessage(WM_COMMAND, IDM_BOX_REMOVE, 0);
    EXPECT_FALSE(KillTimer(box->m_hWnd, 10)) << "the last item removed";
    box->AddItemObject(new CEasyPidl(MakeFile("b.txt"), FALSE), "", "", TRUE);
    EXPECT_TRUE(KillTimer(box->m_hWnd, 10)) << "an item added";
}
