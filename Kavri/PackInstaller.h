#pragma once
// Installs a pack: a zip archive of libraries, skins and translations whose entries are paths
// relative to the application folder.
//
// The user-interface side: the question, the closing of every lix, then the file work (CPackJob)
// on a worker thread while the host keeps answering and shows the progress; at the end the boxes
// that tell the outcome and the restore of the lixes. Whatever failed is named in the failure
// box; the success box means every entry was installed.
#include "CString.h"
#include "IPackHost.h"
#include "PackJob.h"

#include <functional>
#include <memory>
#include <thread>
#include "LixMessages.h"

class CPackInstaller
{
public:
    CPackInstaller(IPackHost& host, const CString& applicationFolder);
    // A job still running is stopped and waited for.
    ~CPackInstaller();
    CPackInstaller(const CPackInstaller&) = delete;
    CPackInstaller& operator=(const CPackInstaller&) = delete;

    // Asks, closes every lix and starts the job; returns while it runs.
    void Install(const CString& path);

    // A WMU_PACK_PROGRESS that the host received; at the job's end, the outcome boxes and the
    // restore of the lixes.
    void HandleMessage(UINT message);

    // From the question to the restore of the lixes.
    BOOL IsBusy() const { return m_busy; }

    // The job stops before its next entry, keeping what it had moved; its end brings no box.
    void Cancel();

    // Run on the worker before the job: lets tests hold the worker.
    void SetWorkerStartHook(std::function<void()> hook) { m_workerStartHook = hook; }

    // A pack holds ".LIXPACK", ".LIXSKINPACK" or ".LIXTRADPACK" anywhere in its upper-cased path.
    static BOOL IsPackPath(const CString& path);

private:
    void StartJob(const CString& path);
    void Finish();
    void ShowOutcome(const PackOutcome& outcome);
    CString RefusalText(const PackOutcome& outcome);
    void ShowProgress(int percent);

    IPackHost& m_host;
    CString m_applicationFolder;
    BOOL m_busy;
    CString m_progressText;  // with the pack's name in, "$PERCENT" still to replace
    std::unique_ptr<CPackJob> m_job;
    std::atomic<bool> m_jobEnded;
    std::thread m_worker;
    std::function<void()> m_workerStartHook;
};
