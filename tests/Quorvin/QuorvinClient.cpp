// Stand-in client of the hook library: loads it by name, installs it for its own window on the
// test's command and forwards every report to the test window unchanged.
// Command line: <test window> <path of Quorvin.dll>
#include "QuorvinTestProtocol.h"
#include "Quorvin.h"
#include "StandInWindow.h"

using namespace QuorvinTest;

namespace {

HWND g_test = nullptr;
QuorvinInstallHook g_install = nullptr;
QuorvinRemoveHook g_remove = nullptr;
UINT g_base = 0;
LRESULT g_vetoAnswer = 0;
bool g_holdVeto = false;

bool IsReport(UINT message)
{
    return g_base && message >= g_base && message < g_base + 3;
}

LRESULT AnswerVeto()
{
    if (g_holdVeto) {
        HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, kReleaseEvent);
        WaitForSingleObject(release, 60000);
        CloseHandle(release);
        PostMessageA(g_test, kVetoAnswered, 0, 0);
    }
    return g_vetoAnswer;
}

LRESULT CALLBACK ClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsReport(message)) {
        PostMessageA(g_test, message, wParam, lParam);
        return message == g_base + 1 ? AnswerVeto() : 0;
    }
    switch (message) {
    case kInstall:
        g_base = static_cast<UINT>(wParam);
        g_install(window, g_base, g_base + 1, g_base + 2);
        return 1;
    case kRemove:
        g_remove();
        return 1;
    case kSetVeto:
        g_vetoAnswer = wParam;
        g_holdVeto = lParam != 0;
        return 1;
    case kFlush:
        PostMessageA(g_test, kFlushed, 0, 0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    g_test = StandIn::WindowArgument(argv[1]);
    HMODULE library = LoadLibraryA(argv[2]);
    if (!library)
        return 3;
    g_install = reinterpret_cast<QuorvinInstallHook>(GetProcAddress(library, "installhook"));
    g_remove = reinterpret_cast<QuorvinRemoveHook>(GetProcAddress(library, "removehook"));
    if (!g_install || !g_remove)
        return 4;

    HWND window = StandIn::MakeWindow("QuorvinTestClient", ClientProc);
    PostMessageA(g_test, kClientReady, reinterpret_cast<WPARAM>(window), 0);
    return StandIn::RunMessageLoop();
}
