#include "LixApp.h"
#include "LixModal.h"

BOOL CLixApp::InitInstance()
{
    CWinApp::InitInstance();
    return TRUE;
}

int CLixApp::DoMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    return CLixModal::ShowBox(owner, text, caption, type);
}
