#pragma once
// Installs a pack: a zip archive of libraries, skins and translations whose entries are paths
// relative to the application folder.
//
// The user-interface side: the question, then the job (CPackJob) on a worker while the host keeps
// answering and shows the progress: first the archive's directory is checked, the widgets still
// up; a pack it refuses is told at once. Then every lix is closed and the pack installed; at the
// end the boxes that tell the outcome and the restore of the lixes. Whatever failed is named in
// the failure box; the success box means every entry was installed.
#include "AsyncWork.h"
#include "CString.h"
#include "IPackHost.h"
#include "PackJob.h"

#include <memory>
#include "LixMessages.h"

// What the job hands back: its progress, the end of its first part, and at its end the outcome.
struct PackReport
{
    int percent = 0;
    BOOL checked = FALSE;   // the directory is checked: `accepted` says whether the installation goes on
    BOOL accepted = FALSE;
    BOOL ended = FALSE;
    PackOutcome outcome;    // once checked or ended
};

class CPackInstaller
{
public:
    CPackInstaller(IPackHost& host, const CString& applicationFolder);
    CPackInstaller(const CPackInstaller&) = delete;
    CPackInstaller& operator=(const CPackInstaller&) = delete;

    // Asks and starts the job; returns while it runs.
    void Install(const CString& path);

    // A WMU_PACK_PROGRESS that the host received, with its wParam: the progress shown, the lixes
    // closed once the directory is checked, and at the job's end the outcome boxes and the
    // restore of the lixes.
    void HandleMessage(UINT message, WPARAM wParam);

    // From the question to the restore of the lixes.
    BOOL IsBusy() const { return m_busy; }

    // The job stops before its next entry and puts back what it had moved; from then on it
    // reports nothing, and its end is heard through WaitForEnd only.
    void Cancel();
    // After a cancel, waits for the job to end, at most `milliseconds`: TRUE when it ended, and
    // its end has run then, without a box (the lixes restored). A job that did not end keeps
    // the installation busy.
    BOOL WaitForEnd(DWORD milliseconds);

    // A pack holds ".LIXPACK", ".LIXSKINPACK" or ".LIXTRADPACK" anywhere in its upper-cased path.
    static BOOL IsPackPath(const CString& path);

private:
    CString InstallQuestion(const CString& shownName);
    void CheckPack(const CString& path);
    void InstallChecked();
    void StartPart(std::function<PackReport(CPackJob& job, CWorkContext<PackReport>& work)> part);
    void Finish(const PackOutcome* told);
    void ShowOutcome(const PackOutcome& outcome);
    static const char* OutcomeKey(const PackOutcome& outcome);
    CString FailureLines(const PackOutcome& outcome);
    CString RefusalText(const PackOutcome& outcome);
    void ShowProgress(int percent);

    IPackHost& m_host;
    CString m_applicationFolder;
    BOOL m_busy;
    BOOL m_lixesClosed;
    CString m_progressText;  // with the pack's name in, "$PERCENT" still to replace
    // Shared with the worker of its part, which may outlive the installation.
    std::shared_ptr<CPackJob> m_job;
    // The job's parts: its end cancels the part running, which nobody waits for then.
    CAsyncWork<PackReport> m_work;
};
