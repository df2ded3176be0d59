#pragma once
// The texts of a window that do not show whole: each control's text measured with the control's
// own font against the room its kind of control leaves it: a push button's frame, a check box's
// box, a group box's frame, a static's lines, a list view's heading and cell margins, a list
// box's margin, the caption's buttons.
#include <windows.h>
#include <string>
#include <vector>
#include "CString.h"

struct CutText
{
    CString control;  // the control's class and id, or "caption"
    CString text;
    int needed;       // pixels the text needs
    int room;         // pixels the control gives it
};

std::vector<CutText> CutTextsOf(HWND window);

// One line per cut text, for a test's failure message.
std::string Describe(const std::vector<CutText>& cuts);
