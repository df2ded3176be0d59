#pragma once
// Whether the shell items a widget stands for are still there, asked on a worker thread: a
// target on a share that does not answer holds the worker, never the user-interface thread.
//
// The widget hands over its targets (a key of its own and the item text of each) and asks for a
// check at its pace; the worker looks at each target in turn and posts the widget a message
// when it has found targets whose presence changed since its last look (at the first look, the
// targets that are gone). The widget then takes those changes. While a check is still running,
// a new one is not started: a target that never answers holds one worker, which the next
// request finds busy. Nobody waits for the worker: the watch and the worker share their state,
// and the worker holds the library it runs in until it ends.
#include <windows.h>
#include <memory>
#include <vector>
#include "CString.h"
#include "LixMessages.h"

struct TargetWatchState;

class CTargetWatch
{
public:
    struct Target
    {
        LONG_PTR key;
        CString itemText;
    };
    struct Change
    {
        LONG_PTR key;
        BOOL present;
    };
    // TRUE while the item of the text resolves and, for a file or folder, its path exists.
    typedef BOOL (*Probe)(const CString& itemText);

    CTargetWatch();
    ~CTargetWatch();
    CTargetWatch(const CTargetWatch&) = delete;
    CTargetWatch& operator=(const CTargetWatch&) = delete;

    // The targets of the next checks; a check already running goes on with the ones it had.
    void SetTargets(std::vector<Target> targets);
    // Starts a check that posts `message` (wParam and lParam 0) to `window` when it found
    // changes; FALSE when the last check is still running or no worker could start.
    BOOL Check(HWND window, UINT message);
    // The changes found since the last call, oldest first.
    std::vector<Change> TakeChanges();
    BOOL IsChecking() const;

    // The look at one target: the shell and the disk by default; a test puts a stand-in that
    // blocks or answers from a table in its place (NULL restores the default).
    static void SetProbe(Probe probe);
    static BOOL ProbeTarget(const CString& itemText);

private:
    std::shared_ptr<TargetWatchState> m_state;
    std::shared_ptr<const std::vector<Target>> m_targets;
};
