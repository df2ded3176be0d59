#pragma once
// Whether the shell items a widget stands for are still there, asked on a worker: a target on a
// share that does not answer holds the worker, never the user-interface thread.
//
// The widget hands over its targets (a key of its own and the item text of each) and asks for a
// check at its pace; the worker looks at each target in turn and posts the widget a message
// when it has found targets whose presence changed since its last look (at the first look, the
// targets that are gone). The widget then takes those changes with the message's ticket. While
// a check is still running, a new one is not started: a target that never answers holds one
// worker, which the next request finds busy. Nobody waits for the worker; once the watch is
// gone, what its check still finds is dropped and nothing is posted.
#include <windows.h>
#include <map>
#include <memory>
#include <vector>
#include "AsyncWork.h"
#include "CString.h"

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
    // Starts a check that posts `message` to `window` (wParam the ticket) when it found changes;
    // FALSE when the last check is still running or its changes wait to be taken, or when no
    // worker could start (the process stops its work: the check is skipped).
    BOOL Check(HWND window, UINT message);
    // The changes the message's ticket announced, oldest first.
    std::vector<Change> TakeChanges(WPARAM ticket);
    // TRUE while a check runs or its changes wait to be taken.
    BOOL IsChecking() const;

    // The look at one target: the shell and the disk by default; a test puts a stand-in that
    // blocks or answers from a table in its place (NULL restores the default).
    static void SetProbe(Probe probe);
    static BOOL ProbeTarget(const CString& itemText);

private:
    typedef std::vector<Change> Changes;

    CAsyncWork<Changes> m_work;
    std::shared_ptr<const std::vector<Target>> m_targets;
    // What the checks last found of each key; a key never looked at counts as present. Only the
    // check under way touches it, and one runs at a time.
    std::shared_ptr<std::map<LONG_PTR, BOOL>> m_found;
};
