#include "DownloadJob.h"
#include "DownloadReader.h"

#include <objbase.h>

CDownloadJob::CDownloadJob(const CString& url, const CString& file, CDownloadReader* reader, HMODULE module)
    : m_url(url), m_file(file), m_reader(reader), m_module(module)
{
}

// Whatever was downloaded and not taken goes with the job.
CDownloadJob::~CDownloadJob()
{
    delete m_reader;
    ::DeleteFileA(m_file);
}

CDownloadJob* CDownloadJob::Start(const CString& url, const CString& file, CDownloadReader* reader)
{
    HMODULE module = nullptr;
    if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&CDownloadJob::Run),
                              &module)) {
        delete reader;
        return nullptr;
    }
    ::DeleteFileA(file);
    CDownloadJob* job = new CDownloadJob(url, file, reader, module);
    HANDLE thread = ::CreateThread(nullptr, 0, Run, job, 0, nullptr);
    if (!thread) {
        delete job;
        ::FreeLibrary(module);
        return nullptr;
    }
    ::CloseHandle(thread);
    return job;
}

void CDownloadJob::Release()
{
    if (InterlockedDecrement(&m_references) == 0) delete this;
}

CDownloadJob::State CDownloadJob::StateOf(WebDownload::Result result)
{
    switch (result) {
    case WebDownload::kDone: return kDone;
    case WebDownload::kTooLarge: return kTooLarge;
    case WebDownload::kTooManyRedirects: return kTooManyRedirects;
    default: return kFailed;
    }
}

const char* CDownloadJob::FailureKey(LONG state)
{
    if (state == kTooLarge) return "MsgErrorTooLarge";
    if (state == kTooManyRedirects) return "MsgErrorTooManyRedirects";
    return "MsgErrorBadURL";
}

DWORD WINAPI CDownloadJob::Run(void* parameter)
{
    CDownloadJob* job = static_cast<CDownloadJob*>(parameter);
    HMODULE module = job->m_module;
    HRESULT com = ::CoInitialize(nullptr);
    State state = StateOf(WebDownload::Fetch(job->m_url, job->m_file, WebDownload::kWeatherLimits));
    if (state == kDone && job->m_reader) job->m_reader->Read(job->m_file);
    InterlockedExchange(&job->m_state, state);
    job->Release();
    if (SUCCEEDED(com)) ::CoUninitialize();
    ::FreeLibraryAndExitThread(module, 0);
    return 0;
}
