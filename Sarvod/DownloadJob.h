#pragma once
// One download of an address into a file of its own, on a worker thread of its own.
//
// A URL moniker download cannot be cancelled, and a server that accepts and never answers keeps
// it waiting for minutes, so nobody waits for the worker: the job is shared by the worker and by
// whoever started it, each holding one reference, and the last one to let go deletes the job and
// the file that nobody took. The worker also holds a reference on the module it runs in, so a
// library freed during a download stays loaded until the late answer has come and gone. The
// starter learns of the end by polling the state; the worker touches nothing but its job.
#include <windows.h>
#include "CString.h"

class CDownloadJob
{
public:
    enum State { kRunning = 1, kDone = 2, kFailed = 3 };

    // Starts the worker on its own copies of the address and the file path; null when no worker
    // could be started.
    static CDownloadJob* Start(const CString& url, const CString& file);

    LONG GetState() const { return InterlockedCompareExchange(const_cast<LONG*>(&m_state), 0, 0); }
    BOOL IsOver() const { return GetState() != kRunning; }
    const CString& GetFile() const { return m_file; }

    // The starter lets go: from now on the job is the worker's alone (or gone).
    void Release();

private:
    CDownloadJob(const CString& url, const CString& file, HMODULE module);
    ~CDownloadJob();
    CDownloadJob(const CDownloadJob&) = delete;
    CDownloadJob& operator=(const CDownloadJob&) = delete;

    static DWORD WINAPI Run(void* parameter);

    const CString m_url;
    const CString m_file;
    const HMODULE m_module;
    LONG m_state = kRunning;
    LONG m_references = 2;
};
