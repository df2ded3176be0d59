// The note's text field: a real, invisible edit window behind a picture that shows its text and
// caret, with the limit, presses, zone drags, the wheel and keyboard selections.
#include "JorvelFixture.h"
#include <vector>
#include "LayerImage.h"
#include "LayerSurface.h"
#include "PngWriter.h"

namespace {

void PutOnClipboard(HWND owner, const std::string& text)
{
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
}

// The height of one line of the field's font, as its picture lays text out.
float LineHeight(const JorvelSkin& skin)
{
    std::wstring family(skin.editFont.GetLength(), L' ');
    MultiByteToWideChar(CP_ACP, 0, skin.editFont, -1, &family[0], skin.editFont.GetLength());
    Gdiplus::Font font(family.c_str(), (Gdiplus::REAL)skin.editSize, Gdiplus::FontStyleRegular,
                       Gdiplus::UnitPixel);
    HDC screen = GetDC(nullptr);
    float height;
    {
        Gdiplus::Graphics graphics(screen);
        height = font.GetHeight(&graphics);
    }
    ReleaseDC(nullptr, screen);
    return height;
}

CString Lines(int count)
{
    CString text;
    for (int line = 0; line < count; ++line) text += line ? "\r\nline" : "line";
    return text;
}

} // namespace

TEST_F(NoteTest, APasteThatWouldPassTheLimitLeavesTheNoteAsItWas)
{
    NewNote();
    Activate();
    CString full('x', 1000);
    edit->SetText(full, FALSE);
    PutOnClipboard(note->GetSafeHwnd(), std::string(25, 'y'));
    note->SendMessage(WM_COMMAND, IDM_NOTE_PASTE, 0);
    EXPECT_STREQ(full, edit->GetText()) << "1025 characters are refused as a whole";

    PutOnClipboard(note->GetSafeHwnd(), std::string(24, 'y'));
    note->SetModified(FALSE);
    note->SendMessage(WM_COMMAND, IDM_NOTE_PASTE, 0);
    EXPECT_EQ(1024, edit->GetText().GetLength()) << "1024 characters are kept";
    EXPECT_TRUE(PumpUntil([this] { return note->IsModified() != FALSE; })) << "a kept paste is saved";

    // A refused change goes back to the text just before it, not to the last drawn one.
    PutOnClipboard(note->GetSafeHwnd(), "z");
    note->SendMessage(WM_COMMAND, IDM_NOTE_PASTE, 0);
    CString kept = edit->GetText();
    EXPECT_EQ(1024, kept.GetLength());
    EXPECT_EQ(1000, kept.Remove('x'));
    EXPECT_EQ(24, kept.Remove('y'));
}

TEST_F(NoteTest, APressPutsTheCaretOnTheCharacterUnderThePointerNeverBetweenCrAndLf)
{
    NewNote();
    edit->SetText("ab\r\ncd", TRUE);
    Activate();
    const JorvelSkin& skin = note->GetNoteSkin();
    const float line = LineHeight(skin);
    const int top = skin.marginTop, left = skin.marginLeft;
    struct Case { const char* where; int x, y; int caret; } cases[] = {
        { "right of the end of the first line", 150, top + (int)(line / 2), 2 },
        { "on the c", left + 2, top + (int)(line * 1.5f), 4 },
        { "below the last line", 40, top + (int)(line * 3.5f), 6 },
        { "on the a", left + 1, top + (int)(line / 2), 0 },
    };
    for (const Case& c : cases) {
        Press(c.x, c.y);
        MSG press;
        EXPECT_TRUE(PeekMessageA(&press, note->GetSafeHwnd(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE))
            << c.where << ": a press in the text is also the widget's";
        EXPECT_EQ(c.caret, SelStart()) << c.where;
        EXPECT_EQ(c.caret, SelEnd()) << c.where;
        EXPECT_EQ(c.caret, edit->GetPicture()->GetEditCaret()) << c.where;
    }
}

TEST_F(NoteTest, TheFirstPressOnAnInactiveNoteOnlyActivatesIt)
{
    NewNote();
    edit->SetText("ab\r\ncd", TRUE);
    SetForegroundWindow(note->GetSafeHwnd());
    ::SetFocus(nullptr);  // the dialog gave its first control the focus
    ASSERT_FALSE(edit->IsActive());
    Press(150, 40);
    EXPECT_TRUE(edit->IsActive());
    EXPECT_EQ(0, SelStart()) << "the caret stays where the last sync left it";
    EXPECT_EQ(0, edit->GetPicture()->GetEditCaret());
    Press(150, 40);
    EXPECT_EQ(6, SelStart()) << "the second press moves it";
}

TEST_F(NoteTest, AVerticalZoneDragScrollsOnlyOnPurelyVerticalSteps)
{
    NewNote();
    edit->SetText(Lines(40), TRUE);
    Activate();
    edit->GetPicture()->Render();
    ASSERT_TRUE(edit->GetPicture()->HasVScrollBar());
    const JorvelSkin& skin = note->GetNoteSkin();
    const int w = edit->GetElement()->GetWidth(), h = edit->GetElement()->GetHeight();
    const int t = skin.marginTop, b = skin.marginBottom, hh = skin.scrollSizeHorizontal;
    const int x = w - skin.marginRight - skin.scrollSizeVertical / 2;

    edit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 60));
    MSG press;
    EXPECT_FALSE(PeekMessageA(&press, note->GetSafeHwnd(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE))
        << "a zone press is not the widget's: it would move the widget instead of the text";
    PointAt(x, 60);
    PointAt(x, t + 5);
    EXPECT_EQ(0, edit->GetVScrollPercent());
    PointAt(x, h - b - hh - 5);
    EXPECT_EQ(100, edit->GetVScrollPercent());

    // A diagonal step only moves the starting point; the next purely vertical one scrolls.
    PointAt(x + 1, 40);
    EXPECT_EQ(100, edit->GetVScrollPercent());
    PointAt(x + 1, t + 5);
    EXPECT_EQ(0, edit->GetVScrollPercent());
    PointAt(x, h / 2);
    EXPECT_EQ(0, edit->GetVScrollPercent());
    edit->SendMessage(WM_LBUTTONUP, 0, 0);
    PointAt(x, h - b - hh - 5);
    EXPECT_EQ(0, edit->GetVScrollPercent()) << "no drag after the release";
}

TEST_F(NoteTest, AWheelNotchTowardTheUserMovesTheTextUpByTwentyFourPixels)
{
    NewNote();
    edit->SetText(Lines(40), TRUE);
    Activate();
    edit->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
    EXPECT_EQ(24, edit->GetPicture()->GetScrollLineOffset());
    edit->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(0, edit->GetPicture()->GetScrollLineOffset());
}

// Shift with the arrows selects in the edit window; nothing draws the selection, and it
// collapses to its start once that start moves or a key is released.
TEST_F(NoteTest, AKeyboardSelectionStaysInvisibleAndCollapsesToItsStart)
{
    NewNote();
    edit->SetText("hello", FALSE);
    Activate();
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);

    edit->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(4, SelStart());
    EXPECT_EQ(5, SelEnd());
    edit->SendMessage(WM_TIMER, IDT_EDIT_SYNC, 0);
    EXPECT_EQ(4, SelStart());
    EXPECT_EQ(4, SelEnd()) << "the start moved: collapsed at the sync";
    EXPECT_EQ(4, edit->GetPicture()->GetEditCaret());

    edit->SetSel(0, 0);
    edit->SendMessage(WM_TIMER, IDT_EDIT_SYNC, 0);
    edit->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    edit->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    edit->SendMessage(WM_TIMER, IDT_EDIT_SYNC, 0);
    EXPECT_EQ(0, SelStart());
    EXPECT_EQ(2, SelEnd()) << "the start stayed: the selection is kept, unseen";
    EXPECT_EQ(0, edit->GetPicture()->GetEditCaret());
    edit->SendMessage(WM_KEYUP, VK_RIGHT, 0);
    EXPECT_EQ(0, SelEnd()) << "a release collapses it";

    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

TEST_F(NoteTest, AKeyReleaseDrawsTheTypedTextAtOnce)
{
    NewNote();
    Activate();
    edit->SendMessage(WM_KEYDOWN, 'A', 0);
    edit->SendMessage(WM_CHAR, 'a', 0);
    EXPECT_STREQ("", edit->GetPicture()->GetEditText()) << "drawn at the release, not before";
    edit->SendMessage(WM_KEYUP, 'A', 0);
    EXPECT_STREQ("a", edit->GetPicture()->GetEditText());
    EXPECT_EQ(1, edit->GetPicture()->GetEditCaret());
}

// The sync timer runs while there is something to copy into the picture, and a change that no
// key release draws (a paste from the menu, also on an inactive note) is drawn at its next tick.
TEST_F(NoteTest, TheSyncTimerStopsAtRestAndAMenuPasteIsDrawn)
{
    NewNote();
    Activate();
    edit->SendMessage(WM_TIMER, IDT_EDIT_SYNC, 0);
    EXPECT_FALSE(KillTimer(edit->GetSafeHwnd(), IDT_EDIT_SYNC)) << "no timer at rest";

    ::SetFocus(nullptr);
    ASSERT_FALSE(edit->IsActive());
    PutOnClipboard(note->GetSafeHwnd(), "pasted");
    note->SendMessage(WM_COMMAND, IDM_NOTE_PASTE, 0);
    EXPECT_TRUE(PumpUntil([this] { return lstrcmpA(edit->GetPicture()->GetEditText(), "pasted") == 0; }));
    EXPECT_EQ(-1, edit->GetPicture()->GetEditCaret()) << "an inactive note shows no caret";
    edit->SendMessage(WM_TIMER, IDT_EDIT_SYNC, 0);
    EXPECT_FALSE(KillTimer(edit->GetSafeHwnd(), IDT_EDIT_SYNC));
}

// The note as a reviewer sees it: text, caret and a shown vertical zone; no selection.
TEST_F(NoteTest, RenderingShowsTheTextTheCaretAndTheVerticalZone)
{
    NewNote();
    edit->SetText("Shopping:\r\n- bread\r\n- caf\xE9 cr\xE8me\r\n" + Lines(12), FALSE);
    note->SetLink("C:\\notes.txt", CJorvelObject::kTextLink);
    Activate();
    edit->SendMessage(WM_KEYUP, VK_END, 0);  // a release shows the caret at the end
    ASSERT_GT(edit->GetPicture()->GetEditCaret(), 0);
    CLayerSurface* surface = note->GetSurface();
    surface->Render();
    ASSERT_TRUE(edit->GetPicture()->HasVScrollBar());
    const CLayerBuffer& buffer = surface->GetBuffer();
    std::vector<DWORD> pixels(buffer.GetWidth() * buffer.GetHeight());
    buffer.CopyTopDown(pixels.data());
    EXPECT_FALSE(PngWriter::SaveArgb("Jorvel.png", pixels.data(), buffer.GetWidth(), buffer.GetHeight()).IsEmpty());

    const JorvelSkin& skin = note->GetNoteSkin();
    CLayerElement* element = edit->GetElement();
    Gdiplus::Bitmap* picture = edit->GetPicture()->GetBitmap();
    Gdiplus::Color zone, beside;
    picture->GetPixel(element->GetWidth() - skin.marginRight - 2, skin.marginTop + 10, &zone);
    picture->GetPixel(element->GetWidth() - skin.marginRight - 30, skin.marginTop + 10, &beside);
    EXPECT_GT(zone.GetAlpha(), beside.GetAlpha()) << "the vertical zone over the background";
    EXPECT_LT(zone.GetBlue(), beside.GetBlue()) << "in the skin's yellowish scroll colour";
}

// Typing at the end of the shipped note's last line keeps every line whole: a text that fits its
// box never scrolls sideways to follow the caret (it used to show "elcome", "ype").
TEST_F(NoteTest, TypingAtTheEndOfTheShippedNotesLastLineKeepsEveryLineWhole)
{
    CopyFileA(TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/Lix/20261212080600.Jorvel"), InstancePath("20261212080600"),
              FALSE);
    NewNote("20261212080600");
    ASSERT_NE(nullptr, note);
    CLayerSurface* surface = note->GetSurface();
    const int firstLineBottom = note->GetNoteSkin().marginTop + static_cast<int>(LineHeight(note->GetNoteSkin()));
    // The leftmost column holding the first line's ink (its dark letters): "W" of "Welcome".
    auto firstInkColumn = [&] {
        surface->Render();
        Gdiplus::Bitmap* picture = edit->GetPicture()->GetBitmap();
        for (UINT x = 0; x < picture->GetWidth(); ++x)
            for (int y = 0; y < firstLineBottom && y < static_cast<int>(picture->GetHeight()); ++y) {
                Gdiplus::Color pixel;
                picture->GetPixel(x, y, &pixel);
                if (pixel.GetAlpha() > 200 && pixel.GetRed() < 110 && pixel.GetGreen() < 110) return static_cast<int>(x);
            }
        return -1;
    };
    Activate();
    const int firstLineEnd = edit->GetText().Find('\r');
    edit->SetSel(firstLineEnd, firstLineEnd);
    edit->SendMessage(WM_KEYUP, VK_END, 0);
    const int whole = firstInkColumn();
    ASSERT_GE(whole, 0);

    const int end = edit->GetText().GetLength();
    edit->SetSel(end, end);
    edit->SendMessage(WM_KEYUP, VK_END, 0);
    // Letter after letter at the end of the last line, as long as the text fits the box.
    for (int typed = 1; typed <= 40 && !edit->GetPicture()->HasHScrollBar(); ++typed) {
        edit->SendMessage(WM_CHAR, 'i', 0);
        edit->SendMessage(WM_KEYUP, 'I', 0);
        ASSERT_EQ(whole, firstInkColumn()) << "the lines lost their first letters after " << typed << " letters";
    }
    const CLayerBuffer& buffer = surface->GetBuffer();
    std::vector<DWORD> pixels(buffer.GetWidth() * buffer.GetHeight());
    buffer.CopyTopDown(pixels.data());
    EXPECT_FALSE(PngWriter::SaveArgb("JorvelTyped.png", pixels.data(), buffer.GetWidth(), buffer.GetHeight()).IsEmpty());
}
