// The box's objects as the instance file, the layout and the skin make them.
#include "BoxFixture.h"
#include <string>
#include "Base64.h"
#include "LayerImage.h"
#include "LayerScrollV.h"
#include "LayerSurface.h"
#include "ModalDriver.h"
#include "PngWriter.h"
#include "SkinNumbers.h"
#include "HeldItems.h"
#include "SurfacePixels.h"
#include "TargetCheck.h"
#include "TestDataObject.h"
#include "WholeText.h"

using Lines = std::vector<CString>;

namespace {

// The item text of a list of `ids` ids that are no shell's, each a one-letter name, after the
// ids of `start`'s item text.
CString NestedItemText(int ids, const CString& start = "")
{
    std::vector<BYTE> list(Base64DecodedLength(start) + 2, 0);
    list.resize(Base64DecodeToBuffer(start, list.data(), static_cast<int>(list.size())));
    list.resize(list.empty() ? 0 : list.size() - 2);  // without its terminator
    for (int id = 0; id < ids; ++id) list.insert(list.end(), { 4, 0, 'a', 0 });
    list.insert(list.end(), { 0, 0 });
    return Base64Encode(list.data(), static_cast<unsigned int>(list.size()));
}

// A folder nesting `depth` folders named "a" in the given folder; the path of the deepest.
CString MakeNestedFolders(CString path, int depth)
{
    for (int level = 0; level < depth; ++level) {
        path += "\\a";
        CreateDirectoryA(path, nullptr);
    }
    return path;
}

} // namespace

TEST_F(BoxTest, InstanceRecordsLoadAndSaveBack)
{
    const CString letter = ItemText(MakeFile("letter.txt"));
    const CString nested = NestedItemText(10000);
    const CString deep = ItemText(MakeNestedFolders(files, 100));
    ASSERT_FALSE(deep.IsEmpty());
    const CString folder = ItemText(files);
    const CString gone = ItemText(MakeFile("gone.txt"));
    ASSERT_TRUE(CreateDirectoryA(files + "\\sub", nullptr));
    const CString goneFolder = ItemText(MakeFile("sub\\gone.txt"));
    ASSERT_TRUE(DeleteFileA(files + "\\gone.txt") && DeleteFileA(files + "\\sub\\gone.txt") &&
                RemoveDirectoryA(files + "\\sub"));
    struct Case
    {
        const char* what;
        Lines lines;
        Lines names;          // the objects loaded, in order
        int orlimb;
        Lines saved;          // the own lines written back
        std::vector<int> vanished;
    } cases[] = {
        { "an item record and a text record",
          { "LIXORLIMB", letter, "Letter", "C:\\icon.png", "", "", "Site", "", "http://example.org" },
          { "Letter", "Site" }, 1,
          { "LIXORLIMB", letter, "Letter", "C:\\icon.png", "", "", "Site", "", "http://example.org" }, { 0, 0 } },
        { "a truncated last record",
          { "NOLIXORLIMB", "", "One", "", "C:\\one", "", "Two" },
          { "One", "Two" }, 0,
          { "NOLIXORLIMB", "", "One", "", "C:\\one", "", "Two", "", "" }, { 0, 0 } },
        { "LIXORLIMB then NOLIXORLIMB", { "LIXORLIMB", "NOLIXORLIMB", "", "A", "", "a" }, { "A" }, 0,
          { "NOLIXORLIMB", "", "A", "", "a" }, { 0 } },
        { "NOLIXORLIMB alone", { "NOLIXORLIMB" }, {}, 0, { "NOLIXORLIMB" }, {} },
        { "LIXORLIMB alone", { "LIXORLIMB" }, {}, 1, { "LIXORLIMB" }, {} },
        { "a text record with an empty text", { "", "Empty", "", "" }, { "Empty" }, 0,
          { "NOLIXORLIMB", "", "Empty", "", "" }, { 0 } },
        { "an item line that does not decode: kept and vanished",
          { "NOLIXORLIMB", "not an item!", "Lost", "", "" }, { "Lost" }, 0,
          { "NOLIXORLIMB", "not an item!", "Lost", "", "" }, { 1 } },
        { "a NUL inside a name, a target and an item line: each cut there, every record in place",
          { "NOLIXORLIMB", "", CString("One\0x", 5), "", CString("C:\\one\0x", 8), letter + CString("\0x", 2),
            CString("Letter\0x", 8), "", "", "", "Two", "", "C:\\two" },
          { "One", "Letter", "Two" }, 0,
          { "NOLIXORLIMB", "", "One", "", "C:\\one", letter, "Letter", "", "", "", "Two", "", "C:\\two" }, { 0, 0, 0 } },
        // The shell would walk such a list for good: it never sees it.
        { "an item line nesting 10,000 ids: kept and vanished",
          { "NOLIXORLIMB", nested, "Deep", "", "" }, { "Deep" }, 0,
          { "NOLIXORLIMB", nested, "Deep", "", "" }, { 1 } },
        // The shell's look at a list of ids it does not know grows with each: such a list is
        // refused before the shell sees more than one of its ids at a time.
        { "an item line of 32 ids no shell made: kept and vanished", { NestedItemText(32), "", "", "" }, { "" }, 0,
          { "NOLIXORLIMB", NestedItemText(32), "", "", "" }, { 1 } },
        { "an item line of as many such ids as a list may nest",
          { NestedItemText(CEasyPidl::kMostIds), "", "", "" }, { "" }, 0,
          { "NOLIXORLIMB", NestedItemText(CEasyPidl::kMostIds), "", "", "" }, { 1 } },
        { "an item line of one such id more", { NestedItemText(CEasyPidl::kMostIds + 1), "", "", "" }, { "" }, 0,
          { "NOLIXORLIMB", NestedItemText(CEasyPidl::kMostIds + 1), "", "", "" }, { 1 } },
        { "a real folder nesting 100 folders: kept", { deep, "Deep", "", "" }, { "Deep" }, 0,
          { "NOLIXORLIMB", deep, "Deep", "", "" }, { 0 } },
        { "a file gone since: kept for when it comes back", { gone, "Gone", "", "" }, { "Gone" }, 0,
          { "NOLIXORLIMB", gone, "Gone", "", "" }, { 0 } },
        { "a file whose folder is gone since: kept too", { goneFolder, "Gone", "", "" }, { "Gone" }, 0,
          { "NOLIXORLIMB", goneFolder, "Gone", "", "" }, { 0 } },
        // The last id of an item may name what is gone: the shell reads it alone, at its end.
        { "a real folder and one id no shell made: kept", { NestedItemText(1, folder), "", "", "" }, { "" }, 0,
          { "NOLIXORLIMB", NestedItemText(1, folder), "", "", "" }, { 0 } },
        { "a real folder and two such ids: kept and vanished", { NestedItemText(2, folder), "", "", "" }, { "" }, 0,
          { "NOLIXORLIMB", NestedItemText(2, folder), "", "", "" }, { 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCantrelObject* box = BoxFromLines(c.lines);
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(WholeTexts(c.names), WholeTexts(Names(box)));
        EXPECT_EQ(c.orlimb, box->IsOrlimbMode());
        std::vector<int> vanished;
        for (CLayerLink* object : box->Objects()) vanished.push_back(CObjectBox::IsVanished(object));
        EXPECT_EQ(c.vanished, vanished);
        EXPECT_EQ(WholeTexts(c.saved), WholeTexts(SavedLines(box)));
        CloseLix();
    }
    CCantrelObject* box = BoxFromLines({ deep, "", "", "" });
    Send(box, 0, 0);
    EXPECT_EQ(Lines({ "a" }), ran) << "the deep folder opens";
}

// A box whose file holds more objects than a box shows starts with the first ones and tells the
// user once, with the counts; a save writes every record of the file back as it was, in order.
TEST_F(BoxTest, AFileOfMoreObjectsThanShownStaysWhole)
{
    static std::vector<CString> told;
    told.clear();
    AfxSetMessageBoxHook([](HWND, LPCSTR text, LPCSTR, UINT) {
        told.push_back(text);
        return IDOK;
    });
    Lines lines = { "NOLIXORLIMB" };
    for (int n = 0; n < kBoxMostObjects + 3; ++n) {
        CString name;
        name.Format("Object %d", n);
        lines.insert(lines.end(), { "", name, "", "C:\\" + name });
    }
    lines.push_back("LIXORLIMB");  // among the records left: kept as it stands, mode unchanged
    CCantrelObject* box = BoxFromLines(lines);
    ASSERT_EQ(static_cast<size_t>(kBoxMostObjects), box->Objects().size());
    EXPECT_STREQ("Object 999", CObjectBox::ObjectName(box->Objects().back()));
    EXPECT_EQ(0, box->IsOrlimbMode());
    EXPECT_EQ(3, box->GetObjectsLeft());
    ASSERT_TRUE(PumpUntil([&] { return !told.empty(); }));
    EXPECT_EQ(Lines({ "This box holds 1003 objects: it shows the first 1000. The others stay in its file as they "
                      "are." }),
              told);
    EXPECT_EQ(lines, SavedLines(box));
    AfxSetMessageBoxHook(nullptr);
}

// A box of many objects makes them in short steps after its start: the widget restored after it
// starts at once, the thread answers another program meanwhile, and a save while
// it fills writes back every record as it was read.
TEST_F(BoxTest, ALargeBoxFillsAfterItsStartAndItsFileStaysWhole)
{
    const CString letter = ItemText(MakeFile("letter.txt"));
    Lines lines = { "LIXORLIMB" };
    for (int n = 0; n < kBoxMostObjects; ++n) {
        CString name;
        name.Format("Object %d", n);
        lines.insert(lines.end(), { n % 2 ? letter : CString(), name, "", n % 2 ? "" : "C:\\" + name });
    }
    const CString id = "20261212101010";
    WriteInstance(id, "420\r\n520\r\n200\r\n240\r\nBox", lines);
    // A step makes no object before GDI+ has read the fonts on its worker: read before the step
    // driven below.
    ASSERT_TRUE(PumpUntil([] { return CTextFont::FamiliesReady("Arial"); }));
    lix = CreateLix(host, &id);
    auto* box = static_cast<CCantrelObject*>(CLixObject::FromHandle(lix));
    ASSERT_NE(nullptr, box);
    const CString none;
    LIXHANDLE next = CreateLix(host, &none);
    EXPECT_NE(nullptr, CLixObject::FromHandle(next));
    DestroyLix(next);
    ASSERT_TRUE(box->IsFilling()) << "the next widget waited for the box's objects";

    box->SendMessage(WM_TIMER, IDT_BOX_FILL, 0);
    const size_t made = box->Objects().size();
    EXPECT_GE(made, 1u);
    ASSERT_TRUE(box->IsFilling());
    EXPECT_EQ(lines, SavedLines(box)) << "saved while filling";
    EXPECT_EQ(made, box->Objects().size());

    {
        AnswerWatch asks(box->m_hWnd, AnswerWatch::Asking(20));
        EXPECT_TRUE(PumpUntil([&] { return asks.Done() && !box->IsFilling(); }, 120000));
        EXPECT_EQ(0, asks.Unanswered());
    }
    ASSERT_EQ(static_cast<size_t>(kBoxMostObjects), box->Objects().size());
    EXPECT_EQ(1, box->IsOrlimbMode());
    EXPECT_STREQ("Object 999", CObjectBox::ObjectName(box->Objects().back()));
    EXPECT_EQ(lines, SavedLines(box));
}

// The shell's look at an item costs it seconds when the item's folders nest deep: the items of
// the file and of drops are resolved on a worker, here held. Meanwhile the box answers, makes
// the records before an item's, keeps the item's as read and takes drops after it; each object
// comes, in its place, when its item does, and a dropped text after the drops before it.
TEST_F(BoxTest, ItemsOfTheFileAndOfDropsAreResolvedOffTheWidgetsThread)
{
    const Lines lines = { "NOLIXORLIMB", "", "Site", "", "http://example.org", ItemText(MakeFile("letter.txt")),
                          "Letter", "", "" };
    const CString id = "20261212101010";
    WriteInstance(id, "420\r\n520\r\n200\r\n240\r\nBox", lines);
    ASSERT_TRUE(PumpUntil([] { return CTextFont::FamiliesReady("Arial"); }));
    HeldItems held;
    lix = CreateLix(host, &id);
    auto* box = static_cast<CCantrelObject*>(CLixObject::FromHandle(lix));
    ASSERT_NE(nullptr, box);
    TestDataObject item, text;
    item.OfferShellItems(files, { MakeFile("dropped.txt") });
    text.OfferText("C:\\later");
    {
        AnswerWatch asks(box->m_hWnd, AnswerWatch::Asking(10).OnSilence([&] { held.Let(); }));
        EXPECT_TRUE(PumpUntil([&] { return held.Reads() == 1 && box->Objects().size() == 1; }));
        // The widget takes a drop at its message, before the next drop and before the save below.
        ASSERT_TRUE(item.DropOnAndTake(box->m_hWnd));
        ASSERT_TRUE(text.DropOnAndTake(box->m_hWnd));
        EXPECT_TRUE(PumpUntil([&] { return asks.Done(); }));
        EXPECT_EQ(0, asks.Unanswered());
    }
    EXPECT_EQ(0, held.ReadsOnTheWidgetsThread());
    EXPECT_EQ(Lines({ "Site" }), Names(box)) << "the item's record and the drops wait";
    const Lines saved = SavedLines(box);
    ASSERT_EQ(lines.size() + 8, saved.size()) << "the drops' records too: " << testing::PrintToString(saved);
    EXPECT_EQ(lines, Lines(saved.begin(), saved.begin() + lines.size())) << "kept as read";
    held.Let();
    ASSERT_TRUE(PumpUntil([&] { return !box->IsFilling(); }));
    ASSERT_EQ(4u, box->Objects().size());
    EXPECT_EQ(Lines({ "Site", "Letter", "", "C:\\later" }), Names(box));
    EXPECT_STREQ("dropped.txt", Label(box->Objects()[2]));
    EXPECT_STREQ("dropped.txt", CObjectBox::ObjectItem(box->Objects()[2])->GetDisplayName());
}

// The exit comes while a box of 10,000 objects tells the user that it shows the first 1,000:
// the host saves and destroys the widget from within that box's own loop, as its exit does, and
// nothing of the widget is touched once the box returns (the program frees through the checking
// allocator: a freed object read again faults). The file keeps every record.
TEST_F(BoxTest, AnExitWhileTheBoxTellsOfItsObjectsLeftTouchesNothingFreed)
{
    Lines lines = { "NOLIXORLIMB" };
    for (int n = 0; n < 10000; ++n) {
        CString name;
        name.Format("Object %d", n);
        lines.insert(lines.end(), { "", name, "", "C:\\" + name });
    }
    const CString id = "20261212101010";
    WriteInstance(id, "420\r\n520\r\n200\r\n240\r\nBox", lines);
    static LIXHANDLE shown;
    static int told;
    told = 0;
    AfxSetMessageBoxHook([](HWND, LPCSTR, LPCSTR, UINT) {
        ++told;
        SaveLix(shown);
        DestroyLix(shown);
        return IDOK;
    });
    lix = shown = CreateLix(host, &id);
    ASSERT_NE(nullptr, CLixObject::FromHandle(lix));
    const bool exited = PumpUntil([] { return told == 1; });
    AfxSetMessageBoxHook(nullptr);
    ASSERT_TRUE(exited);
    lix = 0;  // gone with the exit
    EXPECT_EQ(lines, FileLines(id));
}

TEST_F(BoxTest, ANewBoxIsEmptyAndItsFileHoldsOnlyTheOrlimbLine)
{
    CCantrelObject* box = NewBox();
    EXPECT_TRUE(box->Objects().empty());
    EXPECT_EQ(Lines({ "NOLIXORLIMB" }), SavedLines(box));
}

TEST_F(BoxTest, NumbersAreNeverReusedAndRunInOrderAfterAReload)
{
    CCantrelObject* box = BoxFromLines({ "", "A", "", "a", "", "B", "", "b", "", "C", "", "c" });
    EXPECT_EQ(std::vector<int>({ 0, 1, 2 }), Numbers(box));
    Send(box, 1, 2);
    box->SendMessage(WM_COMMAND, IDM_BOX_REMOVE, 0);
    EXPECT_EQ(nullptr, box->GetSelectedObject()) << "the removed object is no longer selected";
    // A rename posted after the remove finds nothing to act on: no dialog comes up.
    {
        ModalDriver driver([](HWND dialog) { EndDialog(dialog, IDCANCEL); }, box->m_hWnd);
        box->PostMessage(WM_COMMAND, IDM_BOX_RENAME, 0);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        EXPECT_FALSE(driver.Ran());
    }
    box->AddTextObject("d", "D", "", TRUE);
    EXPECT_EQ(Lines({ "A", "C", "D" }), Names(box));
    EXPECT_EQ(std::vector<int>({ 0, 2, 3 }), Numbers(box));
    // A message of the removed number is passed over.
    Send(box, 1, 2);
    EXPECT_EQ(nullptr, box->GetSelectedObject());

    box->SaveLix();
    const CString id = box->GetId();
    CloseLix();
    box = NewBox(id);
    EXPECT_EQ(Lines({ "A", "C", "D" }), Names(box));
    EXPECT_EQ(std::vector<int>({ 0, 1, 2 }), Numbers(box));
}

TEST_F(BoxTest, MovesChangeTheOrderNotTheNumbers)
{
    CCantrelObject* box = BoxFromLines({ "", "A", "", "a", "", "B", "", "b", "", "C", "", "c" });
    struct Step { int number; UINT command; Lines names; } steps[] = {
        { 0, IDM_BOX_MOVE_PREVIOUS, { "A", "B", "C" } },  // the first stays first
        { 1, IDM_BOX_MOVE_PREVIOUS, { "B", "A", "C" } },
        { 0, IDM_BOX_MOVE_NEXT, { "B", "C", "A" } },
        { 0, IDM_BOX_MOVE_NEXT, { "B", "C", "A" } },      // the last stays last
    };
    for (const Step& step : steps) {
        Send(box, step.number, 2);
        box->SendMessage(WM_COMMAND, step.command, 0);
        EXPECT_EQ(step.names, Names(box));
    }
    EXPECT_EQ(std::vector<int>({ 1, 2, 0 }), Numbers(box));
    // The layout follows the order: the first object takes the first cell.
    std::vector<CLayerLink*> objects = box->Objects();
    EXPECT_LT(objects[0]->GetElement()->GetX(), objects[1]->GetElement()->GetX());
}

TEST_F(BoxTest, NamesAreFittedToTheObject)
{
    CCantrelObject* box = NewBox();
    const CString longName = "A name far too long to stand on the one line an object has";
    const CString fitted = box->FitName(longName);
    EXPECT_STREQ("Short", box->FitName("Short"));
    ASSERT_EQ("...", fitted.Right(3));
    const CString kept = fitted.Left(fitted.GetLength() - 3);
    EXPECT_EQ(0, longName.Find(kept)) << fitted;
    EXPECT_GT(kept.GetLength(), 3) << "the longest beginning that fits, not nothing";
    EXPECT_STREQ("", box->FitName(""));

    // A skin whose text area has no height fits nothing but "...".
    CString skin = TestPaths::ReadFileBytes(box->GetSkinFile());
    skin.Replace("ObjectTextMarginTop=38", "ObjectTextMarginTop=700");
    TestPaths::WriteFileBytes(box->GetSkinFile(), skin, skin.GetLength());
    box->OnLoadSkin();
    EXPECT_STREQ("...", box->FitName("Short"));

    // An item object shows its display name fitted; a text object's name is never cut.
    CLayerLink* text = box->AddTextObject("C:\\", longName, "", TRUE);
    EXPECT_STREQ(longName, Label(text));
    CLayerLink* item = box->AddItemObject(new CEasyPidl(MakeFile("report.txt"), FALSE), "", "", TRUE);
    EXPECT_STREQ("...", Label(item));
}

// A name of any length takes a few measures of short texts: the object shows the same beginning
// as for the name's first few hundred characters, and the file keeps the name whole.
TEST_F(BoxTest, ANameOfAnyLengthIsFittedQuicklyAndKeptWhole)
{
    std::string words(256 * 1024, 'n');
    for (size_t i = 7; i < words.size(); i += 8) words[i] = ' ';
    const CString name = words.c_str();
    const Lines lines = { "NOLIXORLIMB", ItemText(MakeFile("long.txt")), name, "", "" };
    CCantrelObject* box = BoxFromLines(lines);
    ASSERT_NE(nullptr, box);
    ASSERT_EQ(1u, box->Objects().size());
    const CString shown = Label(box->Objects()[0]);
    EXPECT_STREQ(box->FitName(name.Left(300)), shown);
    ASSERT_EQ("...", shown.Right(3));
    EXPECT_EQ(0, name.Find(shown.Left(shown.GetLength() - 3)));
    EXPECT_TRUE(SavedLines(box) == lines) << "the name is written back whole";
}

TEST_F(BoxTest, SkinWithoutObjectKeysGivesEmptyObjectsAndArialNames)
{
    CCantrelObject* box = BoxFromLines({ "", "A", "", "a" });
    const CString bare = "[CantrelSkin]\r\nInitialWidth=200\r\nInitialHeight=240\r\n";
    TestPaths::WriteFileBytes(box->GetSkinFile(), bare, bare.GetLength());
    box->OnLoadSkin();
    box->OnApplySkin();
    const ObjectBoxSkin& skin = box->GetBoxSkin();
    EXPECT_STREQ("Arial", skin.textFont);
    EXPECT_EQ(10, skin.textSize);
    EXPECT_EQ(1, skin.textShadowed);
    EXPECT_EQ(255, skin.textAlpha);
    EXPECT_STREQ(box->GetSkinFolder(), skin.scroll.image) << "a missing file key names the skin folder";
    CLayerElement* element = box->Objects()[0]->GetElement();
    EXPECT_EQ(0, element->GetWidth());
    EXPECT_EQ(0, element->GetHeight());
}

// Every number of the skin at once at an extreme: a number past what a size, a position or a
// colour may be is refused, and the box is drawn as though its key were missing; leading zeros
// change nothing.
TEST_F(BoxTest, SkinNumbersAtTheExtremesAreRefusedWhereTheyAreRead)
{
    ExpectSkinNumbersAtTheirExtremesRead(app + "\\PlugLix\\Cantrel\\Skin\\Default\\Cantrel.Skin", [this] {
        CCantrelObject* box = NewBox();
        if (box == nullptr) return std::vector<DWORD>();
        const std::vector<DWORD> pixels = SurfacePixels(box->GetSurface());
        CloseLix();
        return pixels;
    });
}

TEST_F(BoxTest, ASkinChangePutsTheListAndItsBarBackAtTheTop)
{
    Lines lines;
    for (int i = 0; i < 12; ++i) lines.insert(lines.end(), { "", CString('A' + i), "", "C:\\" });
    CCantrelObject* box = BoxFromLines(lines);
    CLayerSurface* surface = box->GetSurface();
    surface->ScrollToPercentY(100);
    box->GetScrollBar()->SetPos(100);
    POINT offset = {};
    surface->GetScrollOffset(&offset);
    ASSERT_LT(offset.y, 0) << "twelve objects are taller than the container";

    box->SendMessage(WM_COMMAND, IDM_LIX_SKIN_FIRST, 0);
    surface->GetScrollOffset(&offset);
    EXPECT_EQ(0, offset.y);
    EXPECT_EQ(0.0f, box->GetScrollBar()->GetPos());
    // The scroll bar stands at its place as high as the container.
    Gdiplus::Rect container;
    surface->GetContainerRect(&container);
    CLayerElement* bar = box->GetScrollBar()->GetElement();
    EXPECT_EQ(box->GetBoxSkin().scroll.posX, bar->GetX());
    EXPECT_EQ(container.Height, bar->GetHeight());
    EXPECT_EQ(static_cast<UINT>(WM_RBUTTONDOWN), bar->GetRightClickMessage());

    surface->Refresh();
    const CLayerBuffer& buffer = surface->GetBuffer();
    std::vector<DWORD> pixels(surface->GetWidth() * surface->GetHeight());
    for (int y = 0; y < surface->GetHeight(); ++y)
        for (int x = 0; x < surface->GetWidth(); ++x) pixels[y * surface->GetWidth() + x] = buffer.GetPixel(x, y);
    PngWriter::SaveArgb("cantrel-twelve-objects.png", pixels.data(), surface->GetWidth(), surface->GetHeight());
}

TEST_F(BoxTest, TwoBoxesKeepTheirOwnInstanceFiles)
{
    CString firstId = "20261212111111", secondId = "20261212122222";
    CCantrelObject* first = BoxFromLines({ "", "First", "", "C:\\" }, firstId);
    LIXHANDLE firstLix = lix;
    lix = 0;
    CCantrelObject* second = BoxFromLines({ "LIXORLIMB", "", "Second", "", "C:\\" }, secondId);
    second->AddTextObject("D:\\", "Third", "", TRUE);
    EXPECT_EQ(Lines({ "NOLIXORLIMB", "", "First", "", "C:\\" }), SavedLines(first));
    EXPECT_EQ(Lines({ "LIXORLIMB", "", "Second", "", "C:\\", "", "Third", "", "D:\\" }), SavedLines(second));
    DestroyLix(firstLix);
}
