/* A library whose start-up code leaves a mark: the painter must read pictures from libraries
   that a text names without ever running their code. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) SetEnvironmentVariableA("KAVRI_MARKER_LIBRARY_RAN", "1");
    return TRUE;
}
