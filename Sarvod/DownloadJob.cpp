#include "DownloadJob.h"

#include <objbase.h>
#include <urlmon.h>

CDownloadJob::CDownloadJob(const CString& url, const CString& file, HMODULE module)
    : m_url(url), m_file(file), m_module(module)
{
}

// Whatever was downloaded and not taken goes with the job.
CDownloadJob::~CDownloadJob() { ::DeleteFileA(m_file); }

CDownloadJob* CDownloadJob::Start(const CString& url, const CString& file)
{
    HMODULE module = nullptr;
    if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&CDownloadJob::Run),
                              &module))
        return nullptr;
    ::DeleteFileA(file);
    CDownloadJob* job = new CDownloadJob(url, file, module);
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

DWORD WINAPI CDownloadJob::Run(void* parameter)
{
    CDownloadJob* job = static_cast<CDownloadJob*>(parameter);
    HMODULE module = job->m_module;
    HRESULT com = ::CoInitialize(nullptr);
    HRESULT result = ::URLDownloadToFileA(nullptr, job->m_url, job->m_file, 0, nullptr);
    InterlockedExchange(&job->m_state, result == S_OK ? kDone : kFailed);
    job->Release();
    if (SUCCEEDED(com)) ::CoUninitialize();
    ::FreeLibraryAndExitThread(module, 0);
    return 0;
}
