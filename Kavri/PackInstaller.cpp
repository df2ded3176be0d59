#include "PackInstaller.h"
#include "WorkingSet.h"

std::function<void()> CPackInstaller::s_workerStartHook;

CPackInstaller::CPackInstaller(IPackHost& host, const CString& applicationFolder)
    : m_host(host), m_applicationFolder(applicationFolder), m_busy(FALSE)
{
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
    } else if (m_host.ShowMessageBox(InstallQuestion(shownName), MB_YESNO) == IDYES) {
        m_host.SaveAndCloseAllLixes();
        m_progressText = m_host.GetText("MsgPackProgress");
        m_progressText.Replace("$PACK", shownName);
        StartJob(path);
        return;
    }
    m_busy = FALSE;
    TrimWorkingSet();
}

// The question before an install, in the host's language; a translation file without it asks
// in English.
CString CPackInstaller::InstallQuestion(const CString& shownName)
{
    CString question = m_host.GetText("MsgInstallPack");
    if (question.IsEmpty()) question = "Install $PACK";
    question.Replace("$PACK", shownName);
    return question;
}

// The job lives on the worker and hands back its progress and its outcome. Its own cancel is the
// run's canceller: a cancel, the installer's end or the process's stop reach it at once.
void CPackInstaller::StartJob(const CString& path)
{
    m_work.Bind(m_host.PackWindow(), WMU_PACK_PROGRESS);
    ShowProgress(0);
    const CString folder = m_applicationFolder;
    const std::vector<CString> loaded = m_host.LoadedLibraryPaths();
    const std::function<void()> hook = s_workerStartHook;
    const BOOL started = m_work.Start([path, folder, loaded, hook](CWorkContext<PackReport>& work) {
        CPackJob job(path, folder, loaded, [&work](int percent) {
            PackReport progress;
            progress.percent = percent;
            work.Post(progress);
        });
        work.SetCanceller([&job] { job.Cancel(); });
        if (hook) hook();
        job.Run();
        work.ClearCanceller();
        PackReport end;
        end.ended = TRUE;
        end.outcome = job.Outcome();
        work.Post(end);
    });
    if (!started) Finish(nullptr);  // the process is ending: nothing was installed
}

void CPackInstaller::Cancel() { m_work.Cancel(); }

BOOL CPackInstaller::WaitForEnd(DWORD milliseconds)
{
    if (!m_busy) return TRUE;
    if (!m_work.WaitIdle(milliseconds)) return FALSE;
    Finish(nullptr);
    return TRUE;
}

// Only the latest report counts: the end, or the progress to show.
void CPackInstaller::HandleMessage(UINT message, WPARAM wParam)
{
    if (message != WMU_PACK_PROGRESS) return;
    std::vector<PackReport> reports = m_work.Take(wParam);
    if (reports.empty()) return;
    const PackReport& latest = reports.back();
    if (latest.ended)
        Finish(&latest.outcome);
    else
        ShowProgress(latest.percent);
}

void CPackInstaller::ShowProgress(int percent)
{
    CString text = m_progressText;
    CString figure;
    figure.Format("%d", percent);
    text.Replace("$PERCENT", figure);
    m_host.ShowProgress(text);
}

// The outcome is told unless the job was cancelled, then the lixes come back.
void CPackInstaller::Finish(const PackOutcome* told)
{
    if (told != nullptr && !told->cancelled) ShowOutcome(*told);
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
