#include "LixApp.h"

BOOL CLixApp::InitInstance()
{
    CWinApp::InitInstance();
    return TRUE;
}
