#pragma once
// CDirWatcher: watches one folder tree on a worker thread and reports the first change found
// after each change signal (a file or folder created, deleted or changed), by listing the tree
// before and after the signal and comparing the two listings.
//
// Two threads meet here: the owner's thread starts and stops the watch, the worker lists,
// compares and reports. While a worker runs, the running flag is the only value both touch;
// the folder and the callback stay as they were at the start. Reports run on the worker, so a
// callback that touches windows hands the work over to the window's own thread.
#include <windows.h>
#include <atomic>
#include "CObject.h"
#include "CString.h"
#include "FileRecord.h"

// Returns 0 to keep watching, anything else to end the worker.
typedef int (*DirChangeCallback)(CFileRecord record, int changeKind, void* parameter);

class CDirWatcher : public CObject
{
public:
    // The worker looks at the running flag at least this often, in milliseconds.
    static constexpr DWORD kPollPeriod = 258;
    // The longest a stop waits for the worker to end, in milliseconds.
    static constexpr DWORD kStopWait = 2000;

    CDirWatcher();
    // Stops the watch and, should the worker still be busy in a report, waits for it to end
    // before the object goes: the worker uses this object until its last step. A class that
    // overrides OnChange stops the watch in its own destructor.
    ~CDirWatcher() override;
    CDirWatcher(const CDirWatcher&) = delete;
    CDirWatcher& operator=(const CDirWatcher&) = delete;

    void SetFolder(const CString& folder) { m_folder = folder; }
    CString GetFolder() const { return m_folder; }

    // FALSE when a watch is on, a worker has not been stopped yet, the folder is empty or
    // no thread could be made.
    BOOL StartWatch();
    // Clears the running flag and waits for the worker, at most kStopWait ms. A worker that has
    // not ended by then stays recorded: the next stop or the destructor waits for it again.
    void StopWatch();

    // The report without a callback: one message box per change, shown on the worker.
    virtual int OnChange(CFileRecord record, int changeKind);
    // The text of that box: "Created", "Deleted" or "Changed" and the entry's full path.
    static CString DescribeChange(const CFileRecord& record, int changeKind);

    // How many times a worker has listed the tree it compares the next change with. A change
    // made before that listing is part of it and goes unreported: a caller that needs each of
    // its changes reported waits for the count to grow before the next one.
    unsigned GetBaselineCount() const { return m_baselines; }

    // Set by the owner before the start; without a callback, changes go to OnChange.
    DirChangeCallback m_pChangeCallback;
    void* m_pCallbackParam;

private:
    static DWORD WINAPI WatchThreadProc(LPVOID parameter);
    DWORD Watch();
    // Waits for the change signal in poll periods; false when the watch was stopped meanwhile.
    bool WaitForChange(HANDLE notification) const;
    int Report(const CFileRecord& record, int changeKind);
    void ForgetWorker();

    HANDLE m_hWorker;
    CString m_folder;
    std::atomic<bool> m_running;
    std::atomic<unsigned> m_baselines;
};
