#pragma once
// Stand-in processes of the tests (a hook client, a window that events happen to, a program
// calling the shell), and waiting for a condition while the test thread answers its messages.
#include <windows.h>
#include <functional>
#include "CString.h"

class CStandInProcess
{
public:
    CStandInProcess() = default;
    CStandInProcess(const CStandInProcess&) = delete;
    CStandInProcess& operator=(const CStandInProcess&) = delete;
    // Ends a process that is still running.
    ~CStandInProcess();

    // Starts the program (a Unix path of the build tree) with the arguments after its name.
    bool Start(const char* unixProgram, const CString& arguments);
    // Waits for the end of the process while answering the test thread's messages; false when
    // it still runs after the time-out.
    bool WaitForExit(DWORD timeoutMs = 20000);
    // The exit code of an ended process, STILL_ACTIVE while it runs.
    DWORD ExitCode() const;
    DWORD ProcessId() const { return m_info.dwProcessId; }

private:
    PROCESS_INFORMATION m_info = {};
};

// Dispatches the test thread's messages, sent and posted, until done() holds; false when it does
// not hold after the time-out.
bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs = 20000);

// The text of a window handle for a command line.
CString HandleArgument(HWND window);
