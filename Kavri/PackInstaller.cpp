#include "PackInstaller.h"
#include "WorkingSet.h"

CPackInstaller::CPackInstaller(IPackHost& host, const CString& applicationFolder)
    : m_host(host), m_applicationFolder(applicationFolder), m_busy(FALSE), m_jobEnded(false)
{
}

CPackInstaller::~CPackInstaller()
{
    Cancel();
    if (m_worker.joinable()) m_worker.join();
}

BOOL CPackInstaller::IsPackPath(const CString& path)
{
    CString upper = path;
    upper.MakeUpper();
    return upper.Find(".LIXPACK") >= 0 || upper.Find(".LIXSKINPACK") >= 0
        || upper.Find(".LIXTRADPACK") >= 0;
}

void CPackInstaller::Install(const CString& path)
{
    m_busy = TRUE;
    CString shownName = path.Mid(path.ReverseFind('\\') + 1);
    if (!IsPackPath(path)) {
        m_host.ShowMessageBox(m_host.GetText("MsgBadFileName"), MB_OK);
    } else if (m_host.ShowMessageBox("Install " + shownName, MB_YESNO) == IDYES) {
        m_host.SaveAndCloseAllLixes();
        m_progressText = m_host.GetText("MsgPackProgress");
        m_progressText.Replace("$PACK", shownName);
        StartJob(path);
        return;
    }
    m_busy = FALSE;
    TrimWorkingSet();
}

// The worker reports by posting: nothing it does waits for the user-interface thread.
void CPackInstaller::StartJob(const CString& path)
{
    HWND window = m_host.PackWindow();
    auto report = [window] { PostMessageA(window, WMU_PACK_PROGRESS, 0, 0); };
    m_job.reset(new CPackJob(path, m_applicationFolder, m_host.LoadedLibraryPaths(), report));
    ShowProgress(0);
    m_worker = std::thread([this, report] {
        if (m_workerStartHook) m_workerStartHook();
        m_job->Run();
        m_jobEnded = true;
        report();
    });
}

void CPackInstaller::Cancel()
{
    if (m_job) m_job->Cancel();
}

void CPackInstaller::HandleMessage(UINT message)
{
    if (message != WMU_PACK_PROGRESS || !m_job) return;
    if (m_jobEnded)
        Finish();
    else
        ShowProgress(m_job->Progress());
}

void CPackInstaller::ShowProgress(int percent)
{
    CString text = m_progressText;
    CString figure;
    figure.Format("%d", percent);
    text.Replace("$PERCENT", figure);
    m_host.ShowProgress(text);
}

// The job is taken first: reports still queued, handled inside the boxes' own loops, find none.
void CPackInstaller::Finish()
{
    m_worker.join();
    std::unique_ptr<CPackJob> job(std::move(m_job));
    m_jobEnded = false;
    if (!job->Outcome().cancelled) ShowOutcome(job->Outcome());
    m_host.RestoreAfterInstall();
    m_host.ShowProgress(CString());
    m_busy = FALSE;
    TrimWorkingSet();
}

// One box for each library in use, then the outcome with what failed and why.
void CPackInstaller::ShowOutcome(const PackOutcome& outcome)
{
    for (const CString& library : outcome.loadedLibraries) {
        CString text = m_host.GetText("MsgUnloadLixBeforeInstall");
        text.Replace("$LIX", library);
        m_host.ShowMessageBox(text, MB_OK);
    }
    CString text = outcome.packName + " ";
    text += m_host.GetText(outcome.Succeeded() ? "MsgPackLoadedOK" : "MsgPackLoadedKO");
    CString details = outcome.failures;  // one line each, after a line break
    if (outcome.refusal != PACK_ACCEPTED) details = "\n" + RefusalText(outcome) + details;
    if (!details.IsEmpty()) text += "\n" + details;  // a blank line, then what failed
    m_host.ShowMessageBox(text, MB_OK);
}

CString CPackInstaller::RefusalText(const PackOutcome& outcome)
{
    BOOL tooMany = outcome.refusal == PACK_TOO_MANY_ENTRIES;
    CString text = m_host.GetText(tooMany ? "MsgPackTooManyEntries" : "MsgPackTooLarge");
    CString limit;
    if (tooMany)
        limit.Format("%d", kPackLimits.maxEntries);
    else
        limit.Format("%u", static_cast<unsigned>(kPackLimits.maxBytes / (1024 * 1024)));
    text.Replace("$MAX", limit);
    if (!outcome.refusedEntry.IsEmpty()) text += "\n" + outcome.refusedEntry;
    return text;
}
