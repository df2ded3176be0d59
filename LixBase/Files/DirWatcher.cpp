#include "DirWatcher.h"
#include "ApiError.h"
#include "FileTree.h"
#include "Afx.h"

namespace {

const DWORD kWatchFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                           FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                           FILE_NOTIFY_CHANGE_LAST_WRITE;

} // namespace

CDirWatcher::CDirWatcher()
    : m_pChangeCallback(nullptr), m_pCallbackParam(nullptr), m_hWorker(nullptr), m_running(false), m_baselines(0)
{
}

CDirWatcher::~CDirWatcher()
{
    StopWatch();
    if (m_hWorker != nullptr) {
        WaitForSingleObject(m_hWorker, INFINITE);
        ForgetWorker();
    }
}

BOOL CDirWatcher::StartWatch()
{
    if (m_running || m_hWorker != nullptr || m_folder.IsEmpty()) return FALSE;
    m_running = true;
    m_hWorker = CreateThread(nullptr, 0, &CDirWatcher::WatchThreadProc, this, 0, nullptr);
    if (m_hWorker == nullptr) m_running = false;
    return m_running ? TRUE : FALSE;
}

void CDirWatcher::StopWatch()
{
    if (!m_running && m_hWorker == nullptr) return;
    m_running = false;
    if (m_hWorker != nullptr && WaitForSingleObject(m_hWorker, kStopWait) == WAIT_OBJECT_0)
        ForgetWorker();
}

void CDirWatcher::ForgetWorker()
{
    CloseHandle(m_hWorker);
    m_hWorker = nullptr;
}

DWORD WINAPI CDirWatcher::WatchThreadProc(LPVOID parameter)
{
    auto* watcher = static_cast<CDirWatcher*>(parameter);
    return watcher != nullptr ? watcher->Watch() : 0;
}

DWORD CDirWatcher::Watch()
{
    CFileRecordList earlier(10), later(10);
    CFileRecord change;
    HANDLE notification = FindFirstChangeNotificationA(m_folder, TRUE, kWatchFilter);
    if (notification == INVALID_HANDLE_VALUE) {
        ShowApiError("FindFirstChangeNotification");
        return 0;
    }
    bool rearmFailed = false;
    while (m_running) {
        FreeFileRecords(&earlier);
        ListTree(m_folder, earlier);
        ++m_baselines;
        if (!WaitForChange(notification)) break;
        FreeFileRecords(&later);
        ListTree(m_folder, later);
        // Lets a burst of changes settle before the comparison.
        Sleep(kPollPeriod);
        int kind = CompareFileLists(earlier, later, change);
        if (kind != FILE_CHANGE_NONE && Report(change, kind) != 0) break;
        if (!FindNextChangeNotification(notification)) {
            ShowApiError("FindNextChangeNotification");
            rearmFailed = true;
            break;
        }
    }
    FreeFileRecords(&earlier);
    FreeFileRecords(&later);
    BOOL closed = FindCloseChangeNotification(notification);
    return rearmFailed ? 0 : closed;
}

bool CDirWatcher::WaitForChange(HANDLE notification) const
{
    while (m_running) {
        DWORD waited = WaitForSingleObject(notification, kPollPeriod);
        if (waited == WAIT_OBJECT_0) return true;
        if (waited != WAIT_TIMEOUT) return false;
    }
    return false;
}

int CDirWatcher::Report(const CFileRecord& record, int changeKind)
{
    if (m_pChangeCallback != nullptr) return m_pChangeCallback(record, changeKind, m_pCallbackParam);
    return OnChange(record, changeKind);
}

CString CDirWatcher::DescribeChange(const CFileRecord& record, int changeKind)
{
    const char* format = changeKind == FILE_CHANGE_CREATED   ? "Created %s"
                         : changeKind == FILE_CHANGE_DELETED ? "Deleted %s"
                                                             : "Changed %s";
    CString text;
    text.Format(format, (LPCSTR)record.GetFullPath());
    return text;
}

int CDirWatcher::OnChange(CFileRecord record, int changeKind)
{
    AfxMessageBox(DescribeChange(record, changeKind), MB_OK);
    return 0;
}
