#include "StandInProcess.h"
#include "TestPaths.h"

CStandInProcess::~CStandInProcess()
{
    if (!m_info.hProcess)
        return;
    if (ExitCode() == STILL_ACTIVE) {
        TerminateProcess(m_info.hProcess, 1);
        WaitForSingleObject(m_info.hProcess, 5000);
    }
    CloseHandle(m_info.hThread);
    CloseHandle(m_info.hProcess);
}

bool CStandInProcess::Start(const char* unixProgram, const CString& arguments)
{
    CString command = "\"" + TestPaths::FromUnixPath(unixProgram) + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    return CreateProcessA(nullptr, command.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &m_info) != 0;
}

bool CStandInProcess::WaitForExit(DWORD timeoutMs)
{
    return PumpMessagesUntil([this] { return ExitCode() != STILL_ACTIVE; }, timeoutMs);
}

DWORD CStandInProcess::ExitCode() const
{
    DWORD code = STILL_ACTIVE;
    if (m_info.hProcess)
        GetExitCodeProcess(m_info.hProcess, &code);
    return code;
}

bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (done())
            return true;
        ULONGLONG now = GetTickCount64();
        if (now >= end)
            return false;
        // Wakes for any message, and at least every 50 ms for conditions outside this thread.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now < 50 ? end - now : 50),
                                  QS_ALLINPUT);
    }
}

CString HandleArgument(HWND window)
{
    CString text;
    text.Format("0x%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}
