// The executable's entry point. Only an executable linked with the AfxExe target pulls this file
// in (the link forces WinMain); libraries and test programs keep their own entry points.
#include "CWinApp.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
