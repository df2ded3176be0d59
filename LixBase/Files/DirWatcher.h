#pragma once
// CDirWatcher: watches one folder tree on a worker and reports the first change found after each
// change signal (a file or folder created, deleted or changed), by listing the tree before and
// after the signal and comparing the two listings.
//
// The reports come back to the owner's window as the message it bound, carrying the watch's
// ticket (wParam), and the owner takes them there, on its own thread. A watch that fails (a
// folder missing or that cannot be watched) ends with a report of the failed call, which the
// owner shows: nothing of the worker's reaches a window but that message.
#include <windows.h>
#include <atomic>
#include <memory>
#include <vector>
#include "AsyncWork.h"
#include "CString.h"
#include "FileRecord.h"
#include "FileTree.h"

// One report of a watch: a change, or the failure that ended it.
struct DirWatchReport
{
    int changeKind = FILE_CHANGE_NONE;  // FILE_CHANGE_NONE for a failure
    CFileRecord record;                 // the entry that changed
    CString failure;                    // the failed call, its error number and the system's text

    BOOL IsFailure() const { return changeKind == FILE_CHANGE_NONE; }
};

class CDirWatcher
{
public:
    // The longest a stop waits for the worker to end, in milliseconds.
    static constexpr DWORD kStopWait = 2000;
    // How long a burst of changes is left to settle before the listings are compared, in ms.
    static constexpr DWORD kSettleTime = 258;

    CDirWatcher();
    // Stops the watch.
    ~CDirWatcher();
    CDirWatcher(const CDirWatcher&) = delete;
    CDirWatcher& operator=(const CDirWatcher&) = delete;

    // The window that hears of the reports, and the message it hears them by.
    void Bind(HWND window, UINT message) { m_work.Bind(window, message); }
    void SetFolder(const CString& folder) { m_folder = folder; }
    CString GetFolder() const { return m_folder; }

    // FALSE when a watch is on (started and not stopped since), the folder is empty or no
    // worker could start.
    BOOL StartWatch();
    // Ends the watch and waits for its worker to let the folder go, at most kStopWait ms; what
    // it reported and was not taken yet is dropped.
    void StopWatch();

    // At the bound message, with its wParam: the reports that came since the last take, oldest
    // first; none for a message of a watch stopped since.
    std::vector<DirWatchReport> Take(WPARAM ticket) { return m_work.Take(ticket); }

    // How many times a worker has listed the tree it compares the next change with. A change
    // made before that listing is part of it and goes unreported: a caller that needs each of
    // its changes reported waits for the count to grow before the next one.
    unsigned GetBaselineCount() const { return *m_baselines; }

private:
    static void Watch(CWorkContext<DirWatchReport>& work, const CString& folder, std::atomic<unsigned>& baselines);
    static DirWatchReport Failure(const char* callName);

    CString m_folder;
    BOOL m_watching;
    // Shared with the worker, which may outlive a stop that gave up waiting for it.
    std::shared_ptr<std::atomic<unsigned>> m_baselines;
    CAsyncWork<DirWatchReport> m_work;
};
