#pragma once
// A note widget made through the library's exports, with its text field, a pointer the test
// places, and instance files written and read as bytes.
#include <string>
#include "JorvelObject.h"
#include "LayerEdit.h"
#include "MessagePump.h"
#include "ShippedKindTest.h"

class NoteTest : public ShippedKindTest
{
protected:
    void SetUp() override
    {
        ShippedKindTest::SetUp();
        CreateDirectoryA(app + "\\Lix", nullptr);
        s_cursor = POINT{-1000, -1000};
        CLayerEdit::SetCursorSource([](POINT* point) { *point = s_cursor; return TRUE; });
    }
    void TearDown() override
    {
        ShippedKindTest::TearDown();
        CLayerEdit::SetCursorSource(nullptr);
    }

    // The tests tick the periodic save: one of the widget's own, due while a test waits for a
    // change to mark the note, would take the mark away before the test saw it. The link's item
    // of the file is resolved on a worker: the note is taken once it has come.
    CJorvelObject* NewNote(const CString& id = "")
    {
        note = NewLix<CJorvelObject>(id);
        if (note) note->KillTimer(IDT_LIX_SAVE);
        edit = note ? note->GetEdit() : nullptr;
        if (note) Resolved();
        return note;
    }

    // The link's item, asked by the file, a drop or SetLink, has come.
    void Resolved()
    {
        ASSERT_TRUE(PumpUntil([this] { return !note->IsResolving(); }));
    }

    // The widget in front and its text field with the focus: the active look, caret shown.
    void Activate()
    {
        SetForegroundWindow(note->GetSafeHwnd());
        edit->SetFocus();
        ASSERT_TRUE(edit->IsActive());
    }

    // The pointer at a point of the text field, in its client coordinates.
    void PointAt(int x, int y)
    {
        POINT point = {x, y};
        ClientToScreen(edit->GetSafeHwnd(), &point);
        s_cursor = point;
        edit->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    }

    void Press(int x, int y)
    {
        edit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        edit->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    int SelStart() const { int start, end; edit->GetSel(start, end); return start; }
    int SelEnd() const { int start, end; edit->GetSel(start, end); return end; }

    CString InstancePath(const CString& id) const { return app + "\\Lix\\" + id + ".Jorvel"; }
    // The instance file as it stands on disk, decoded.
    std::string InstanceBytes(const CString& id) const;
    // An instance file of a note at (100, 100), 240 x 220, whose own lines are `lines`.
    void WriteInstance(const CString& id, const std::string& lines, int width = 240) const;
    // The note's own lines of an instance file: what follows the ten header lines.
    static std::string OwnLines(const std::string& bytes);

    static POINT s_cursor;
    CJorvelObject* note = nullptr;
    CLayerEdit* edit = nullptr;
};
