#pragma once
// CProgramsMirror: the runs that rebuild the start menu's mirror folder, a merged copy of the
// user's and all users' Programs folders, on a worker thread. One run at a time: a start asked
// during a run marks one more run for when it ends, so runs never delete each other's copies
// and any number of starts during a run give exactly one more. The owner's cancel stops a run
// between two files and waits for its worker, so the folder is not made again once the owner
// has deleted it.
//
// The worker keeps its own library loaded until it ends: the widget's kind can be deactivated,
// and its library freed, while a run is still copying.
#include <windows.h>
#include <atomic>
#include <memory>
#include "CString.h"

// What a worker shares with its owner; the worker holds it until it ends, so it outlives an
// owner that stopped waiting.
struct MirrorControl
{
    // 0 no run, 1 a run, 2 a run and one more to come.
    std::atomic<int> state{ 0 };
    std::atomic<bool> stop{ false };
    std::atomic<int> runsDone{ 0 };
};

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
    // FALSE when no worker could be started.
    BOOL Start(const CString& mirrorFolder, const CString& userPrograms, const CString& commonPrograms);
    // Stops the run at its next file and waits for its worker; no start is taken after it.
    void CancelAndWait();

    BOOL IsRunning() const { return m_control->state != 0; }
    int GetRunsDone() const { return m_control->runsDone; }

    // Called on the worker as each run begins, with the mirror folder (tests hold a run there).
    typedef void (*RunHook)(const CString& mirrorFolder);
    static void SetRunHook(RunHook hook) { s_runHook = hook; }
    static RunHook GetRunHook() { return s_runHook; }

private:
    std::shared_ptr<MirrorControl> m_control;
    HANDLE m_worker = nullptr;
    static std::atomic<RunHook> s_runHook;
};

// The worker: rebuilds the mirror until no run is marked; frees its parameter.
DWORD WINAPI MirrorProgramsThreadProc(LPVOID parameter);
