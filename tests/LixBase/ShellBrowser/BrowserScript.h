#pragma once
// Drives a running shell browser from inside its modal loop: a thread timer, served by whatever
// loop runs (the browser's, a nested browser's, a context menu's), walks a list of steps, each
// waiting for its condition before it acts. A script that stalls cancels every browser still up
// and reports where it stopped, so a faulty test fails instead of hanging.
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "CString.h"

class CLixShell;

class BrowserScript
{
public:
    using Check = std::function<bool()>;
    using Action = std::function<void()>;

    // Waits until `when` holds, then acts.
    BrowserScript& Then(const char* what, Check when, Action act);
    // Acts at the next tick.
    BrowserScript& Do(const char* what, Action act) { return Then(what, nullptr, std::move(act)); }

    // Runs the browser's DoModal with the steps; true when every step ran.
    bool Run(CLixShell& browser);
    // The step that did not come, when the run stalled.
    const std::string& Stalled() const { return m_stalled; }

private:
    struct Step
    {
        std::string what;
        Check when;
        Action act;
    };
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD);
    void Tick();

    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_waited = 0;
    CLixShell* m_browser = nullptr;
    std::string m_stalled;
};

// Conditions and gestures shared by the browser tests.
namespace Browser {

// Every child is a row, the loading is over and the rows are drawn in place (the show over).
bool Loaded(const CLixShell& browser);
// The browser's own drawing is on its surface, nothing left to draw.
bool Drawn(const CLixShell& browser);
// Posts a key down and up to the focused window of the browser (the browser when none).
void PressKey(CLixShell& browser, UINT key);
// Posts one of the browser's own messages.
void Post(CLixShell& browser, UINT message);
// The row whose item has this path; -1 when none.
int RowOf(const CLixShell& browser, const char* path);
// Clicks the row of that path as the mouse does; a test failure when no row shows it.
void ClickRow(CLixShell& browser, const char* path);
// Puts a recorder in place of the browser's run of an item: the paths it runs are added to
// `ran`. NULL gives the runs back to the shell.
void RecordRuns(std::vector<CString>* ran);

} // namespace Browser
