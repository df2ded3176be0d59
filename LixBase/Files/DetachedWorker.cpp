#include "DetachedWorker.h"

namespace {

struct DetachedRun
{
    std::function<void()> work;
    HMODULE library;
};

DWORD WINAPI DetachedThreadProc(LPVOID parameter)
{
    auto* run = static_cast<DetachedRun*>(parameter);
    run->work();
    HMODULE library = run->library;
    delete run;
    FreeLibraryAndExitThread(library, 0);
    return 0;
}

} // namespace

BOOL RunDetached(std::function<void()> work)
{
    HMODULE library = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&DetachedThreadProc),
                            &library))
        return FALSE;
    auto* run = new DetachedRun{ std::move(work), library };
    HANDLE thread = CreateThread(nullptr, 0, DetachedThreadProc, run, 0, nullptr);
    if (!thread) {
        delete run;
        FreeLibrary(library);
        return FALSE;
    }
    CloseHandle(thread);
    return TRUE;
}
