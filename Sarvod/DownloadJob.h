#pragma once
// One download of an address into a file of its own, on a worker thread of its own, then read
// there by the job's reader.
//
// A download cannot be cancelled, and a server that accepts and never answers keeps it waiting
// for minutes, so nobody waits for the worker: the job is shared by the worker and by whoever
// started it, each holding one reference, and the last one to let go deletes the job, its reader
// and the file that nobody took. The worker also holds a reference on the module it runs in, so
// a library freed during a download stays loaded until the late answer has come and gone. The
// starter learns of the end by polling the state; the worker touches nothing but its job.
#include <windows.h>
#include "CString.h"
#include "WebDownload.h"

class CDownloadReader;

class CDownloadJob
{
public:
    enum State { kRunning = 1, kDone, kFailed, kTooLarge, kTooManyRedirects };

    // Starts the worker on its own copies of the address and the file path; it owns the reader
    // (which may be null). Null when no worker could be started.
    static CDownloadJob* Start(const CString& url, const CString& file, CDownloadReader* reader);

    // A download refused for what the server sent (its size, its redirections).
    static BOOL IsRefused(LONG state) { return state == kTooLarge || state == kTooManyRedirects; }
    // The translation key of the message for a download that ended without a file.
    static const char* FailureKey(LONG state);

    LONG GetState() const { return InterlockedCompareExchange(const_cast<LONG*>(&m_state), 0, 0); }
    BOOL IsOver() const { return GetState() != kRunning; }
    const CString& GetFile() const { return m_file; }
    const CString& GetUrl() const { return m_url; }

    // The starter lets go: from now on the job is the worker's alone (or gone).
    void Release();

private:
    CDownloadJob(const CString& url, const CString& file, CDownloadReader* reader, HMODULE module);
    ~CDownloadJob();
    CDownloadJob(const CDownloadJob&) = delete;
    CDownloadJob& operator=(const CDownloadJob&) = delete;

    static DWORD WINAPI Run(void* parameter);
    static State StateOf(WebDownload::Result result);

    const CString m_url;
    const CString m_file;
    CDownloadReader* const m_reader;
    const HMODULE m_module;
    LONG m_state = kRunning;
    LONG m_references = 2;
};
