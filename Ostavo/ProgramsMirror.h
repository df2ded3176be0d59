#pragma once
// CProgramsMirror: the runs that rebuild the start menu's mirror folder, a merged copy of the
// user's and all users' Programs folders, off the user-interface thread. The runs are queued on
// one worker, one at a time: a start asked during a run takes the place of any start still
// waiting, so runs never delete each other's copies and any number of starts during a run give
// exactly one more. The owner's cancel stops a run between two files and waits for its worker,
// so the folder is not made again once the owner has deleted it.
#include <windows.h>
#include <atomic>
#include <memory>
#include "AsyncWork.h"
#include "CString.h"

class CProgramsMirror
{
public:
    // The longest a cancel waits for the worker, in milliseconds.
    static constexpr DWORD kCancelWait = 10000;

    CProgramsMirror();
    ~CProgramsMirror();  // cancels and waits
    CProgramsMirror(const CProgramsMirror&) = delete;
    CProgramsMirror& operator=(const CProgramsMirror&) = delete;

    // Rebuilds the mirror folder from the two Programs folders; during a run, marks one more.
    // FALSE when no worker could be started, or after a cancel.
    BOOL Start(const CString& mirrorFolder, const CString& userPrograms, const CString& commonPrograms);
    // Stops the run at its next file and waits for its worker; no start is taken after it.
    void CancelAndWait();

    BOOL IsRunning() const { return m_work.IsBusy(); }
    int GetRunsDone() const { return *m_runsDone; }

    // Called on the worker as each run begins, with the mirror folder (tests hold a run there).
    typedef void (*RunHook)(const CString& mirrorFolder);
    static void SetRunHook(RunHook hook) { s_runHook = hook; }

private:
    BOOL m_cancelled = FALSE;
    // Counted by the worker, which may outlive a cancel that gave up waiting for it.
    std::shared_ptr<std::atomic<int>> m_runsDone;
    CAsyncWork<BOOL> m_work;  // posts nothing: nobody hears of a run's end
    static std::atomic<RunHook> s_runHook;
};
