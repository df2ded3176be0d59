// The note widget: its instance lines, its commands, the link, the states that enable and
// disable the text field, and the docking of the link.
#include "JorvelFixture.h"
#include "EasyPidl.h"
#include "HeldItems.h"
#include "LayerImage.h"
#include "LayerLink.h"
#include "TestDataObject.h"
#include "TipToolInfo.h"

namespace {

std::string ClipboardText(HWND owner)
{
    std::string text;
    if (!OpenClipboard(owner)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

CString LinkTip(CJorvelObject* note)
{
    TipToolInfo tool;
    return note->GetToolTip()->GetToolInfo(&tool, note->GetLink(), 0) ? tool.text : CString("(no tool)");
}

CString ItemTextOf(const char* path)
{
    CEasyPidl item(path, FALSE);
    return item.ToText();
}

} // namespace

TEST_F(NoteTest, InstanceLinesComeBackAsTheyWereWritten)
{
    struct Case { const char* what; std::string lines; const char* text; } cases[] = {
        { "two empty link lines, then two lines", "\r\n\r\nHello\r\r\nWorld", "Hello\r\nWorld" },
        { "a text that ended with a line break", "\r\n\r\nHello\r\r\n", "Hello" },
        { "a text that begins with a line break", "\r\n\r\n\r\r\nHello", "\r\nHello" },
        { "empty lines at the start", "\r\n\r\n\r\r\n\r\r\nHello", "\r\n\r\nHello" },
        { "a bare line feed inside", "\r\n\r\na\r\nb", "a\nb" },
        { "cp1252 letters", "\r\n\r\ncaf\xE9 cr\xE8me \x80", "caf\xE9 cr\xE8me \x80" },
        { "a NUL inside a line: that line cut there", std::string("\r\n\r\nHel\0lo\r\r\nWorld", 18), "Hel\nWorld" },
        { "no note lines at all", "", "" },
    };
    int n = 0;
    for (const Case& c : cases) {
        CString id;
        id.Format("2026121210%04d", n++);
        WriteInstance(id, c.lines);
        NewNote(id);
        ASSERT_NE(nullptr, note) << c.what;
        EXPECT_STREQ(c.text, edit->GetText()) << c.what;
        EXPECT_EQ(nullptr, note->GetLinkItem()) << c.what;
        EXPECT_STREQ("", note->GetLinkText()) << c.what;
        note->SaveLix();
        CloseLix();
        NewNote(id);
        EXPECT_STREQ(c.text, edit->GetText()) << c.what << ", saved and read again";
        CloseLix();
    }
}

TEST_F(NoteTest, AFullNoteOfLinesAndAccentsIsSavedWhole)
{
    CString text;
    while (text.GetLength() < 1020) text += "\xE9t\xE9 \x80 line\r\n";
    text = text.Left(1023) + "!";
    NewNote();
    edit->SetText(text, FALSE);
    CString id = note->GetId();
    note->SaveLix();
    EXPECT_NE(std::string::npos, OwnLines(InstanceBytes(id)).find("line\r\r\n\xE9t\xE9"));
    CloseLix();
    NewNote(id);
    EXPECT_STREQ(text, edit->GetText());
}

// A longer text than a note takes (written by hand or elsewhere) shows its first 1024 characters;
// the rest stays in the file at every save, whatever its length, and costs the note nothing.
TEST_F(NoteTest, ATextLongerThanANoteTakesIsKeptWhole)
{
    std::string text(1500, 'w');
    WriteInstance("20261212130000", "\r\n\r\n" + text);
    NewNote("20261212130000");
    EXPECT_STREQ(text.substr(0, 1024).c_str(), edit->GetText());
    Activate();
    edit->SendMessage(WM_CHAR, 'x', 0);
    EXPECT_EQ(1024, edit->GetText().GetLength()) << "it takes nothing more";
    note->SaveLix();
    EXPECT_EQ("\r\n\r\n" + text, OwnLines(InstanceBytes("20261212130000")));
    CloseLix();

    std::string words(1024 * 1024, 'w');
    for (size_t i = 7; i < words.size(); i += 8) words[i] = ' ';
    for (size_t i = 63; i + 2 < words.size(); i += 64) words.replace(i, 3, "\r\r\n");
    std::string link(256 * 1024, 'l');
    for (size_t i = 9; i < link.size(); i += 10) link[i] = ' ';
    const std::string lines = "\r\n" + link + "\r\n" + words;
    WriteInstance("20261212130001", lines);
    NewNote("20261212130001");
    ASSERT_NE(nullptr, note);
    EXPECT_EQ(1024, edit->GetText().GetLength());
    EXPECT_TRUE(note->GetLinkText() == link.c_str());
    note->GetSurface()->Render();
    note->SaveLix();
    EXPECT_TRUE(OwnLines(InstanceBytes("20261212130001")) == lines) << "a megabyte of text and a long link stay whole";
}

TEST_F(NoteTest, AMultiLineDroppedTextStaysOneLinkLine)
{
    NewNote();
    edit->SetText("note", FALSE);
    note->SetLink("first\r\nsecond\tthird\n", CJorvelObject::kTextLink);
    EXPECT_STREQ("firstsecondthird", note->GetLinkText());
    CString id = note->GetId();
    note->SaveLix();
    EXPECT_EQ("\r\nfirstsecondthird\r\nnote", OwnLines(InstanceBytes(id)));
    CloseLix();
    NewNote(id);
    EXPECT_STREQ("firstsecondthird", note->GetLinkText());
    EXPECT_STREQ("note", edit->GetText());
}

TEST_F(NoteTest, ABadItemLineGivesALinkThatOpensNothing)
{
    WriteInstance("20261212110000", "%%%not base64%%%\r\n\r\nkept");
    NewNote("20261212110000");
    ASSERT_NE(nullptr, note);
    EXPECT_STREQ("kept", edit->GetText());
    note->SendMessage(WM_COMMAND, IDM_NOTE_OPENLINK, 0);  // must not crash
}

TEST_F(NoteTest, AnItemLinkOpensByCommandsAndRemoveLinkEmptiesIt)
{
    NewNote();
    CLayerElement* link = note->GetLink()->GetElement();
    note->SetModified(FALSE);
    note->SendMessage(WM_COMMAND, IDM_NOTE_REMOVELINK, 0);
    EXPECT_EQ((UINT)WM_LBUTTONDOWN, link->GetClickMessage());
    EXPECT_FALSE(note->IsModified()) << "an empty link: nothing to remove";

    note->SetLink(ItemTextOf("C:\\windows"), CJorvelObject::kItemLink);
    Resolved();
    ASSERT_NE(nullptr, note->GetLinkItem());
    EXPECT_EQ(IDM_NOTE_OPENLINK, link->GetClickCommand());
    EXPECT_EQ(IDM_NOTE_LINKMENU, link->GetRightClickCommand());
    EXPECT_EQ(0u, link->GetClickMessage());
    EXPECT_STREQ("NULL", note->GetLink()->GetTarget());

    EXPECT_STREQ("C:\\windows", LinkTip(note)) << "the item's path in the link's tooltip";
    note->SetLink("notes.txt", CJorvelObject::kTextLink);
    EXPECT_EQ(nullptr, note->GetLinkItem()) << "a text replaces the item";
    EXPECT_STREQ("notes.txt", note->GetLink()->GetTarget());
    EXPECT_STREQ("notes.txt", LinkTip(note));

    note->SetLink(ItemTextOf("C:\\windows"), CJorvelObject::kItemLink);
    Resolved();
    note->SendMessage(WM_COMMAND, IDM_NOTE_REMOVELINK, 0);
    EXPECT_EQ(nullptr, note->GetLinkItem());
    EXPECT_EQ((UINT)WM_LBUTTONDOWN, link->GetClickMessage()) << "a press on the link moves the widget again";
    EXPECT_EQ(0u, link->GetClickCommand());
    EXPECT_TRUE(note->IsModified());
}

// The shell's look at an item costs it seconds when the item's folders nest deep: the link's item,
// of the file or of a drop, is resolved on a worker, here held. Meanwhile the note answers, its
// link empty, and keeps the item line as read; the link takes the item when it comes. A dropped
// item that names nothing leaves the dropped text as the link.
TEST_F(NoteTest, TheLinksItemIsResolvedOffTheWidgetsThread)
{
    const CString item = ItemTextOf("C:\\windows");
    WriteInstance("20261212140000", std::string(item) + "\r\n\r\nheld");
    {
        HeldItems held;
        note = MadeLix<CJorvelObject>("20261212140000");
        ASSERT_NE(nullptr, note);
        note->KillTimer(IDT_LIX_SAVE);
        EXPECT_TRUE(held.AnswerWhileOneIsRead(note->m_hWnd));
        EXPECT_EQ(nullptr, note->GetLinkItem());
        note->SaveLix();
        EXPECT_EQ(std::string(item) + "\r\n\r\nheld", OwnLines(InstanceBytes("20261212140000"))) << "kept as read";
        held.Let();
        Resolved();
    }
    ASSERT_NE(nullptr, note->GetLinkItem());
    EXPECT_STREQ("C:\\windows", LinkTip(note));

    TestDataObject data;
    data.OfferText("not an item");
    data.OfferItemOfUnknownIds();
    ASSERT_TRUE(data.DropOn(note->m_hWnd));
    ASSERT_TRUE(PumpUntil([&] { return note->GetLinkText() == "not an item"; }));
    EXPECT_EQ(nullptr, note->GetLinkItem());
    EXPECT_TRUE(note->IsModified());
}

TEST_F(NoteTest, CopyPutsTheWholeNoteOnTheClipboardAndKeepsTheSelection)
{
    NewNote();
    edit->SetText("Hello World", FALSE);
    edit->SetSel(2, 4);
    note->SendMessage(WM_COMMAND, IDM_NOTE_COPY, 0);
    EXPECT_EQ("Hello World", ClipboardText(note->GetSafeHwnd()));
    EXPECT_EQ(2, SelStart());
    EXPECT_EQ(4, SelEnd());
}

// The note's commands lead the menu, in their order, each in the widget's language or, without
// a translation, in English; the framework's items follow the separator.
TEST_F(NoteTest, TheMenuLeadsWithTheNoteCommands)
{
    const UINT commands[] = { IDM_NOTE_COPY, IDM_NOTE_PASTE, IDM_NOTE_CLEAR, IDM_NOTE_REMOVELINK };
    struct Case { int language; bool translated; const char* texts[4]; } cases[] = {
        { 1, true, { "Copier", "Coller", "Effacer", "Retirer le lien" } },
        { 0, false, { "Copy", "Paste", "Clear", "Remove Link" } },
    };
    for (const Case& c : cases) {
        if (!c.translated) DeleteFileA(app + "\\PlugLix\\Jorvel\\Trad\\Jorvel.Trad");
        LixApp().m_language = c.language;
        NewNote();
        ASSERT_NE(nullptr, note);
        HMENU menu = note->GetPopupMenu(TRUE)->GetSafeHmenu();
        for (int i = 0; i < 4; ++i) {
            char text[64] = {};
            GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
            EXPECT_STREQ(c.texts[i], text) << c.language << ", item " << i;
            EXPECT_EQ(commands[i], GetMenuItemID(menu, i)) << c.language << ", item " << i;
        }
        EXPECT_TRUE(GetMenuState(menu, 4, MF_BYPOSITION) & MF_SEPARATOR) << c.language;
        EXPECT_NE(nullptr, GetSubMenu(menu, 5)) << "the framework's skin submenu follows";
        CloseLix();
    }
}

TEST_F(NoteTest, ClearEmptiesTheNoteUnlessLocked)
{
    NewNote();
    edit->SetText("keep me", FALSE);
    note->SetLocked(TRUE);
    note->SendMessage(WM_COMMAND, IDM_NOTE_CLEAR, 0);
    EXPECT_STREQ("keep me", edit->GetText());
    note->SetLocked(FALSE);
    note->SetModified(FALSE);
    note->SendMessage(WM_COMMAND, IDM_NOTE_CLEAR, 0);
    EXPECT_STREQ("", edit->GetText());
    EXPECT_TRUE(note->IsModified());
}

TEST_F(NoteTest, LockingDisablesTheFieldAndUnlockingEnablesItEvenRolledIn)
{
    NewNote();
    Activate();
    note->SetLocked(TRUE);
    EXPECT_FALSE(edit->IsWindowEnabled());
    // The focus goes to the field, which Wine refuses to a disabled window: either way the
    // field drops its active look and its caret.
    EXPECT_TRUE(GetFocus() == edit->GetSafeHwnd() || !edit->IsActive());
    EXPECT_EQ(-1, edit->GetPicture()->GetEditCaret());

    note->SetTabMode(TRUE);
    note->RollTab(TRUE);
    EXPECT_FALSE(edit->IsWindowEnabled());
    note->SetLocked(FALSE);
    EXPECT_TRUE(edit->IsWindowEnabled()) << "unlocking looks only at the lock";

    note->RollTab(FALSE);
    EXPECT_TRUE(edit->IsWindowEnabled());
    note->RollTab(TRUE);
    EXPECT_FALSE(edit->IsWindowEnabled());
    note->SetTabMode(FALSE);
    EXPECT_TRUE(edit->IsWindowEnabled());

    note->SetLixResizing(TRUE);
    EXPECT_FALSE(edit->IsWindowEnabled()) << "while a widget is resized";
    note->SetLixResizing(FALSE);
    EXPECT_TRUE(edit->IsWindowEnabled());
}

TEST_F(NoteTest, ARightDockedLinkFollowsTheRightEdgeAndGrowsWithTheWidth)
{
    CString skinFile = app + "\\PlugLix\\Jorvel\\Skin\\Default\\Jorvel.Skin";
    for (const char* entry : { "InitialWidth=200", "LinkPosX=10", "LinkWidth=100", "LinkRightDock=1", "LinkBottomDock=0" }) {
        CString key(entry), value(entry);
        key = key.Left(key.Find('='));
        value = value.Mid(value.Find('=') + 1);
        WritePrivateProfileStringA("JorvelSkin", key, value, skinFile);
    }
    WriteInstance("20261212120000", "\r\n\r\n", 260);
    NewNote("20261212120000");
    ASSERT_EQ(260, note->GetCurrentWidth());
    CLayerElement* link = note->GetLink()->GetElement();
    EXPECT_EQ(70, link->GetX());
    EXPECT_EQ(160, link->GetWidth());
    EXPECT_EQ(note->GetNoteSkin().linkPosY, link->GetY());
}

// A host that dies without a clean exit keeps what the periodic save wrote.
TEST_F(NoteTest, TypedTextReachesTheFileAtTheNextPeriodicSave)
{
    NewNote();
    CString id = note->GetId();
    Activate();
    for (char c : std::string("milk")) edit->SendMessage(WM_CHAR, c, 0);
    ASSERT_TRUE(PumpUntil([this] { return note->IsModified() != FALSE; }));
    note->SendMessage(WM_TIMER, IDT_LIX_SAVE, 0);
    EXPECT_EQ("\r\n\r\nmilk", OwnLines(InstanceBytes(id)));
}

TEST_F(NoteTest, TheShippedNoteHoldsAWelcomeText)
{
    CString shipped = TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/Lix/20261212080600.Jorvel");
    CopyFileA(shipped, InstancePath("20261212080600"), FALSE);
    NewNote("20261212080600");
    ASSERT_NE(nullptr, note);
    EXPECT_EQ(0, edit->GetText().Find("Welcome"));
    EXPECT_NE(-1, edit->GetText().Find("\r\n"));
}
