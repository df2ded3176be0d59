// A library that only has to load: the installer test keeps it loaded from a ".lix" path.
#include <windows.h>

extern "C" __declspec(dllexport) int PackProbeVersion()
{
    return 1;
}
