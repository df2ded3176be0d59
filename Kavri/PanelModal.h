#pragma once
// One modal window of the control panel's own (its about box, the pack file dialog, its boxes)
// for as long as the call that runs it lasts. An exit that arrives meanwhile must wait until the
// work that opened the window has returned (that work still uses the lixes); it closes these
// windows so that the work returns at once instead of waiting for the user.
#include <windows.h>

class CPanelModal
{
public:
    // Put around one modal call whose window the panel owns: learns that window as it is made.
    explicit CPanelModal(HWND panel);
    ~CPanelModal();
    CPanelModal(const CPanelModal&) = delete;
    CPanelModal& operator=(const CPanelModal&) = delete;

    // Closes every such window still open, as its Cancel button (No, in a box without Cancel)
    // would; the windows end as their own loops next run.
    static void CloseAll();

private:
    static LRESULT CALLBACK OnCreation(int code, WPARAM wParam, LPARAM lParam);
    void StopWatching();
    void Close() const;

    HWND m_panel;
    HWND m_window = nullptr;
    HHOOK m_hook = nullptr;
    CPanelModal* m_outer;
    static CPanelModal* s_innermost;
};
