#include "PackInstaller.h"
#include "WorkingSet.h"

namespace {

// The text of each entry fault, in the order of PackEntryFault; "$ENTRY" names the entry.
const char* const kFaultKeys[] = {
    "MsgPackNameOutside", "MsgPackNameInvalid", "MsgPackNameCodePage", "MsgPackNameTooLong", "MsgPackNameReserved",
    "MsgPackNameTwice", "MsgPackEntryUnreadable",
    "MsgPackTargetInUse", "MsgPackLibraryInUse", "MsgPackFolderClash", "MsgPackNoStaging",
    "MsgPackNoJournal", "MsgPackDataMismatch", "MsgPackNotExtracted", "MsgPackNotMoved",
};
static_assert(ARRAYSIZE(kFaultKeys) == PACK_NOT_MOVED + 1, "a text for every entry fault");

} // namespace

CPackInstaller::CPackInstaller(IPackHost& host, const CString& applicationFolder)
    : m_host(host), m_applicationFolder(applicationFolder), m_busy(FALSE), m_lixesClosed(FALSE)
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
        m_progressText = m_host.GetText("MsgPackProgress");
        m_progressText.Replace("$PACK", shownName);
        CheckPack(path);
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

// The widgets stay up while the directory is read: a pack it refuses closes none of them.
void CPackInstaller::CheckPack(const CString& path)
{
    m_job = std::make_shared<CPackJob>(path, m_applicationFolder, m_host.LoadedLibraryPaths());
    m_work.Bind(m_host.PackWindow(), WMU_PACK_PROGRESS);
    ShowProgress(0);
    StartPart([](CPackJob& job, CWorkContext<PackReport>&) {
        PackReport checked;
        checked.checked = TRUE;
        checked.accepted = job.CheckDirectory();
        checked.outcome = job.Outcome();
        return checked;
    });
}

void CPackInstaller::InstallChecked()
{
    m_host.SaveAndCloseAllLixes();
    m_lixesClosed = TRUE;
    StartPart([](CPackJob& job, CWorkContext<PackReport>& work) {
        job.Run([&work](int percent) {
            PackReport progress;
            progress.percent = percent;
            work.Post(progress);
        });
        PackReport end;
        end.ended = TRUE;
        end.outcome = job.Outcome();
        return end;
    });
}

// Each part on a worker of its own. The job's own cancel is the run's canceller: a cancel, the
// installer's end or the process's stop reach it at once. The part's last report goes once the
// canceller is gone: the next part's start, which that report brings, cancels the run before it,
// and must not reach the job they share.
void CPackInstaller::StartPart(std::function<PackReport(CPackJob& job, CWorkContext<PackReport>& work)> part)
{
    const std::shared_ptr<CPackJob> job = m_job;
    const BOOL started = m_work.Start([job, part](CWorkContext<PackReport>& work) {
        work.SetCanceller([job] { job->Cancel(); });
        const PackReport last = part(*job, work);
        work.ClearCanceller();
        work.Post(last);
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

// Only the latest report counts: the end, the end of the checks, or the progress to show.
void CPackInstaller::HandleMessage(UINT message, WPARAM wParam)
{
    if (message != WMU_PACK_PROGRESS) return;
    std::vector<PackReport> reports = m_work.Take(wParam);
    if (reports.empty()) return;
    const PackReport& latest = reports.back();
    if (latest.ended || (latest.checked && !latest.accepted))
        Finish(&latest.outcome);
    else if (latest.checked)
        InstallChecked();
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

// The outcome is told unless the job was cancelled, then the lixes come back if they were closed.
// The progress goes first: the box that tells the end does not stand under a title still counting.
void CPackInstaller::Finish(const PackOutcome* told)
{
    m_host.ShowProgress(CString());
    if (told != nullptr && !told->cancelled) ShowOutcome(*told);
    if (m_lixesClosed) m_host.RestoreAfterInstall();
    m_lixesClosed = FALSE;
    m_job.reset();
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
    text += m_host.GetText(OutcomeKey(outcome));
    CString details = FailureLines(outcome);
    if (outcome.refusal != PACK_ACCEPTED) details = "\n" + RefusalText(outcome) + details;
    if (!details.IsEmpty()) text += "\n" + details;  // a blank line, then what failed
    m_host.ShowMessageBox(text, MB_OK);
}

const char* CPackInstaller::OutcomeKey(const PackOutcome& outcome)
{
    if (outcome.Succeeded()) return "MsgPackLoadedOK";
    return outcome.NothingInstalled() ? "MsgPackNotInstalled" : "MsgPackLoadedKO";
}

// One line each, after a line break: the entry and why it was skipped or refused.
CString CPackInstaller::FailureLines(const PackOutcome& outcome)
{
    CString lines;
    for (const PackFailure& failure : outcome.failures) {
        CString line = m_host.GetText(kFaultKeys[failure.fault]);
        line.Replace("$ENTRY", failure.entry);
        lines += "\n" + line;
    }
    return lines;
}

CString CPackInstaller::RefusalText(const PackOutcome& outcome)
{
    static const char* const keys[] = { "", "MsgPackTooManyEntries", "MsgPackTooLarge", "MsgPackJournalLeft" };
    static_assert(ARRAYSIZE(keys) == PACK_JOURNAL_LEFT + 1, "a text for every refusal");
    BOOL tooMany = outcome.refusal == PACK_TOO_MANY_ENTRIES;
    CString text = m_host.GetText(keys[outcome.refusal]);
    CString limit;
    if (tooMany)
        limit.Format("%d", kPackLimits.maxEntries);
    else
        limit.Format("%u", static_cast<unsigned>(kPackLimits.maxBytes / (1024 * 1024)));
    text.Replace("$MAX", limit);
    if (!outcome.refusedEntry.IsEmpty()) text += "\n" + outcome.refusedEntry;
    return text;
}
