// A library's entry point. Only a library linked with the AfxDll target pulls this file in (the
// link forces DllMain). The application object is already constructed when the loader calls it.
#include "CWinApp.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return TRUE;
    if (reason == DLL_PROCESS_ATTACH) {
        ::DisableThreadLibraryCalls(hInstance);
        return app->InitInstance();
    }
    if (reason == DLL_PROCESS_DETACH) app->ExitInstance();
    return TRUE;
}
