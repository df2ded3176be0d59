#include "LixApp.h"

namespace {
CLixApp theLixApp;
}

CLixApp& LixApp() { return theLixApp; }

BOOL CLixApp::InitInstance()
{
    CWinApp::InitInstance();
    return TRUE;
}
