#pragma once
// What the object box asks of the shell browser: the popup that shows a folder object, or the
// chooser of an object's icon file. The browser runs modally over the widget.
#include "CString.h"

class CWnd;

struct BoxBrowserRequest
{
    int x = 0, y = 0;  // the cursor less 20 pixels on both axes
    CString start;     // item text when startIsText, else a path
    BOOL startIsText = FALSE;
    CString skinFile;
    CString tradFile;
    int language = 0;
    BOOL chooser = FALSE;  // the icon chooser: every line of the rows, OK and Cancel
    BOOL fileThumbnails = FALSE;
    BOOL stopAtStartFolder = FALSE;  // no browsing above the start folder
    CString startName;  // the start folder's name in the headers; empty: the shell's
    BOOL loadAllAtOnce = FALSE;
};

// Runs the browser; the item text of the chosen item, "" when nothing was chosen.
typedef CString (*BoxBrowserRunner)(const BoxBrowserRequest& request, CWnd* parent);

// The shell browser CLixShell, modal over the widget.
CString RunLixShellBrowser(const BoxBrowserRequest& request, CWnd* parent);
