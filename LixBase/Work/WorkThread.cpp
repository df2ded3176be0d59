#include "WorkThread.h"
#include <objbase.h>
#include <algorithm>
#include <mutex>
#include <vector>
#include "WorkLedger.h"
#include "WorkRun.h"

namespace {

// The runs of this module's workers, for a stop of the process.
class ModuleRuns
{
public:
    ModuleRuns() { CWorkLedger::AddModule(&CWorkThread::CancelModuleRuns); }
    ~ModuleRuns() { CWorkLedger::RemoveModule(&CWorkThread::CancelModuleRuns); }

    void Add(const std::shared_ptr<CWorkRun>& run)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_runs.erase(std::remove_if(m_runs.begin(), m_runs.end(),
                                    [](const std::weak_ptr<CWorkRun>& known) { return known.expired(); }),
                     m_runs.end());
        m_runs.push_back(run);
    }
    void CancelAll()
    {
        std::vector<std::shared_ptr<CWorkRun>> alive;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            for (const std::weak_ptr<CWorkRun>& known : m_runs)
                if (std::shared_ptr<CWorkRun> run = known.lock()) alive.push_back(run);
        }
        for (const std::shared_ptr<CWorkRun>& run : alive) run->Cancel();
    }

private:
    std::mutex m_lock;
    std::vector<std::weak_ptr<CWorkRun>> m_runs;
};

ModuleRuns& Runs()
{
    static ModuleRuns runs;
    return runs;
}

struct ThreadStart
{
    std::shared_ptr<CWorkRun> run;
    std::function<void()> body;
    HMODULE library;
};

DWORD WINAPI WorkThreadProc(LPVOID parameter)
{
    auto* start = static_cast<ThreadStart*>(parameter);
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    start->body();
    HMODULE library = start->library;
    // What the work holds goes while its apartment and its library are still there.
    delete start;
    if (SUCCEEDED(com)) CoUninitialize();
    CWorkLedger::Leave();
    FreeLibraryAndExitThread(library, 0);
    return 0;
}

} // namespace

BOOL CWorkThread::Start(const std::shared_ptr<CWorkRun>& run, std::function<void()> body)
{
    HMODULE library = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&WorkThreadProc),
                            &library))
        return FALSE;
    Runs().Add(run);
    if (!CWorkLedger::Enter()) {
        FreeLibrary(library);
        return FALSE;
    }
    auto* start = new ThreadStart{ run, std::move(body), library };
    HANDLE thread = CreateThread(nullptr, 0, WorkThreadProc, start, 0, nullptr);
    if (thread == nullptr) {
        delete start;
        CWorkLedger::Leave();
        FreeLibrary(library);
        return FALSE;
    }
    CloseHandle(thread);
    return TRUE;
}

void CWorkThread::CancelModuleRuns()
{
    Runs().CancelAll();
}
