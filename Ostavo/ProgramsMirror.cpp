#include "ProgramsMirror.h"
#include "FileTree.h"

std::atomic<CProgramsMirror::RunHook> CProgramsMirror::s_runHook{ nullptr };

namespace {

// The worker's parameter: the folders and the shared control; the worker deletes it.
struct MirrorRun
{
    CString mirrorFolder;
    CString userPrograms;
    CString commonPrograms;
    std::shared_ptr<MirrorControl> control;
    HMODULE library = nullptr;
};

// A file present in both trees ends as the all-users copy, which is copied last.
void RebuildMirror(const MirrorRun& run)
{
    const std::atomic<bool>& stop = run.control->stop;
    DeleteTree(run.mirrorFolder);
    if (stop) return;
    CreateDirectoryA(run.mirrorFolder, nullptr);
    CopyTree(run.userPrograms, run.mirrorFolder, &stop);
    CopyTree(run.commonPrograms, run.mirrorFolder, &stop);
}

// The end of a run: one more when one was marked meanwhile, else no run.
bool TakeMarkedRun(MirrorControl& control)
{
    int expected = 2;
    if (control.state.compare_exchange_strong(expected, 1)) return true;
    control.state = 0;
    return false;
}

// The library this code lives in, one reference more.
HMODULE ReferenceOwnLibrary()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&MirrorProgramsThreadProc),
                       &module);
    return module;
}

} // namespace

DWORD WINAPI MirrorProgramsThreadProc(LPVOID parameter)
{
    auto* run = static_cast<MirrorRun*>(parameter);
    do {
        if (run->control->stop) break;
        if (CProgramsMirror::RunHook hook = CProgramsMirror::GetRunHook()) hook(run->mirrorFolder);
        RebuildMirror(*run);
        ++run->control->runsDone;
    } while (TakeMarkedRun(*run->control));
    if (run->control->stop) run->control->state = 0;
    HMODULE library = run->library;
    delete run;
    if (library) FreeLibraryAndExitThread(library, 0);
    return 0;
}

CProgramsMirror::CProgramsMirror() : m_control(std::make_shared<MirrorControl>()) {}

CProgramsMirror::~CProgramsMirror()
{
    CancelAndWait();
    if (m_worker) CloseHandle(m_worker);
}

BOOL CProgramsMirror::Start(const CString& mirrorFolder, const CString& userPrograms, const CString& commonPrograms)
{
    MirrorControl& control = *m_control;
    if (control.stop) return FALSE;
    // A run going on takes the mark; only the step from no run starts a worker.
    for (int state = control.state; state != 0;) {
        if (control.state.compare_exchange_weak(state, 2)) return TRUE;
    }
    control.state = 1;
    auto* run = new MirrorRun{ mirrorFolder, userPrograms, commonPrograms, m_control, ReferenceOwnLibrary() };
    HANDLE worker = CreateThread(nullptr, 0, MirrorProgramsThreadProc, run, 0, nullptr);
    if (worker == nullptr) {
        if (run->library) FreeLibrary(run->library);
        delete run;
        control.state = 0;
        return FALSE;
    }
    if (m_worker) CloseHandle(m_worker);
    m_worker = worker;
    return TRUE;
}

void CProgramsMirror::CancelAndWait()
{
    m_control->stop = true;
    if (m_worker) WaitForSingleObject(m_worker, kCancelWait);
}
