#include "DirWatcher.h"
#include "ApiError.h"

namespace {

const DWORD kWatchFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                           FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                           FILE_NOTIFY_CHANGE_LAST_WRITE;

// Waits for the change signal or the cancel; TRUE for a change.
BOOL ChangeSignalled(HANDLE notification, HANDLE cancelled)
{
    const HANDLE waited[] = { notification, cancelled };
    return WaitForMultipleObjects(2, waited, FALSE, INFINITE) == WAIT_OBJECT_0;
}

} // namespace

CDirWatcher::CDirWatcher() : m_watching(FALSE), m_baselines(std::make_shared<std::atomic<unsigned>>(0)) {}

CDirWatcher::~CDirWatcher() { StopWatch(); }

BOOL CDirWatcher::StartWatch()
{
    if (m_watching || m_folder.IsEmpty()) return FALSE;
    const CString folder = m_folder;
    std::shared_ptr<std::atomic<unsigned>> baselines = m_baselines;
    m_watching = m_work.Start([folder, baselines](CWorkContext<DirWatchReport>& work) { Watch(work, folder, *baselines); });
    return m_watching;
}

void CDirWatcher::StopWatch()
{
    if (!m_watching) return;
    m_watching = FALSE;
    m_work.Cancel();
    m_work.WaitIdle(kStopWait);
}

DirWatchReport CDirWatcher::Failure(const char* callName)
{
    DirWatchReport report;
    report.failure = DescribeApiError(callName);
    return report;
}

// On the worker. The wait for a change is a call the cancel flag cannot reach: the cancel sets
// an event that the wait looks at too.
void CDirWatcher::Watch(CWorkContext<DirWatchReport>& work, const CString& folder, std::atomic<unsigned>& baselines)
{
    HANDLE notification = FindFirstChangeNotificationA(folder, TRUE, kWatchFilter);
    if (notification == INVALID_HANDLE_VALUE) {
        work.Post(Failure("FindFirstChangeNotification"));
        return;
    }
    HANDLE cancelled = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (cancelled == nullptr) {
        work.Post(Failure("CreateEvent"));
        FindCloseChangeNotification(notification);
        return;
    }
    work.SetCanceller([cancelled] { SetEvent(cancelled); });
    CFileRecordList earlier(10), later(10);
    DirWatchReport change;
    while (!work.IsCancelled()) {
        FreeFileRecords(&earlier);
        ListTree(folder, earlier);
        ++baselines;
        if (!ChangeSignalled(notification, cancelled)) break;
        FreeFileRecords(&later);
        ListTree(folder, later);
        // Lets a burst of changes settle before the comparison.
        if (WaitForSingleObject(cancelled, kSettleTime) == WAIT_OBJECT_0) break;
        change.changeKind = CompareFileLists(earlier, later, change.record);
        if (change.changeKind != FILE_CHANGE_NONE) work.Post(change);
        if (!FindNextChangeNotification(notification)) {
            work.Post(Failure("FindNextChangeNotification"));
            break;
        }
    }
    work.ClearCanceller();
    CloseHandle(cancelled);
    FreeFileRecords(&earlier);
    FreeFileRecords(&later);
    FindCloseChangeNotification(notification);
}
