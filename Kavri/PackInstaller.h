#pragma once
// Installs a pack: a zip archive of libraries, skins and translations whose entries are paths
// relative to the application folder.
//
// The user-interface side: the question, the closing of every lix, then the file work (CPackJob)
// on a worker while the host keeps answering and shows the progress; at the end the boxes that
// tell the outcome and the restore of the lixes. Whatever failed is named in the failure box;
// the success box means every entry was installed.
#include "AsyncWork.h"
#include "CString.h"
#include "IPackHost.h"
#include "PackJob.h"

#include <functional>
#include "LixMessages.h"

// What the job hands back: its progress, and at its end the outcome.
struct PackReport
{
    int percent = 0;
    BOOL ended = FALSE;
    PackOutcome outcome;  // once ended
};

class CPackInstaller
{
public:
    CPackInstaller(IPackHost& host, const CString& applicationFolder);
    CPackInstaller(const CPackInstaller&) = delete;
    CPackInstaller& operator=(const CPackInstaller&) = delete;

    // Asks, closes every lix and starts the job; returns while it runs.
    void Install(const CString& path);

    // A WMU_PACK_PROGRESS that the host received, with its wParam: the progress shown, and at
    // the job's end the outcome boxes and the restore of the lixes.
    void HandleMessage(UINT message, WPARAM wParam);

    // From the question to the restore of the lixes.
    BOOL IsBusy() const { return m_busy; }

    // The job stops before its next entry, keeping what it had moved; from then on it reports
    // nothing, and its end is heard through WaitForEnd only.
    void Cancel();
    // After a cancel, waits for the job to end, at most `milliseconds`: TRUE when it ended, and
    // its end has run then, without a box (the lixes restored). A job that did not end keeps
    // the installation busy.
    BOOL WaitForEnd(DWORD milliseconds);

    // Run on the worker before each job: lets tests hold the worker.
    static void SetWorkerStartHook(std::function<void()> hook) { s_workerStartHook = std::move(hook); }

    // A pack holds ".LIXPACK", ".LIXSKINPACK" or ".LIXTRADPACK" anywhere in its upper-cased path.
    static BOOL IsPackPath(const CString& path);

private:
    CString InstallQuestion(const CString& shownName);
    void StartJob(const CString& path);
    void Finish(const PackOutcome* told);
    void ShowOutcome(const PackOutcome& outcome);
    CString RefusalText(const PackOutcome& outcome);
    void ShowProgress(int percent);

    IPackHost& m_host;
    CString m_applicationFolder;
    BOOL m_busy;
    CString m_progressText;  // with the pack's name in, "$PERCENT" still to replace
    // The job's own: its end cancels the job, which nobody waits for then.
    CAsyncWork<PackReport> m_work;
    static std::function<void()> s_workerStartHook;
};
