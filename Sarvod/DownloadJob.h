#pragma once
// One download of an address into a file of its own, then read there by a Reader (the forecast's,
// the town list's), as work off the user-interface thread: Start runs it on the worker of its
// owner's CAsyncWork, in place of the job that ran there, and the job comes back whole as that
// work's result.
//
// The file goes with the job unless the owner takes it, so that a job dropped on the way (given
// up, asked again, its owner gone) leaves nothing behind, wherever it is dropped.
#include <utility>
#include "AsyncWork.h"
#include "CString.h"
#include "WebDownload.h"

template <class Reader>
class CDownloadJob
{
public:
    // Starts the job on its own copies of the address and the file path. FALSE when no worker
    // could start.
    static BOOL Start(CAsyncWork<CDownloadJob>& work, const CString& url, const CString& file)
    {
        return work.Start([url, file](CWorkContext<CDownloadJob>& context) {
            CDownloadJob job(url, file);
            job.Run(context.GetRun());
            context.Post(std::move(job));
        });
    }

    CDownloadJob(CDownloadJob&& other) noexcept
        : m_url(other.m_url), m_file(other.m_file), m_result(other.m_result), m_reader(std::move(other.m_reader))
    {
        other.m_file.Empty();
    }
    CDownloadJob& operator=(CDownloadJob&&) = delete;
    CDownloadJob(const CDownloadJob&) = delete;
    CDownloadJob& operator=(const CDownloadJob&) = delete;
    ~CDownloadJob()
    {
        if (!m_file.IsEmpty()) ::DeleteFileA(m_file);
    }

    const CString& GetUrl() const { return m_url; }
    BOOL IsDone() const { return m_result == WebDownload::kDone; }
    // Refused for what the server sent (its size, its redirections).
    BOOL IsRefused() const { return m_result == WebDownload::kTooLarge || m_result == WebDownload::kTooManyRedirects; }
    // The translation key of the message for a download that ended without a file.
    const char* FailureKey() const
    {
        if (m_result == WebDownload::kTooLarge) return "MsgErrorTooLarge";
        if (m_result == WebDownload::kTooManyRedirects) return "MsgErrorTooManyRedirects";
        return "MsgErrorBadURL";
    }
    // What the reader made of a done download's file.
    const Reader& GetReader() const { return m_reader; }
    // The downloaded file moved to the path, the owner's from now on; FALSE when it could not be.
    BOOL MoveFileTo(const CString& path)
    {
        if (!IsDone() || !::MoveFileExA(m_file, path, MOVEFILE_REPLACE_EXISTING)) return FALSE;
        m_file.Empty();
        return TRUE;
    }

private:
    CDownloadJob(const CString& url, const CString& file) : m_url(url), m_file(file) {}

    // On the worker.
    void Run(CWorkRun& run)
    {
        ::DeleteFileA(m_file);
        m_result = WebDownload::Fetch(m_url, m_file, WebDownload::kWeatherLimits, run);
        if (IsDone() && !run.IsCancelled()) m_reader.Read(m_file);
    }

    CString m_url;
    CString m_file;
    WebDownload::Result m_result = WebDownload::kFailed;
    Reader m_reader;
};
