// Test library: an application object, a dialog and a window class of a module other than the
// executable, the way every lix library carries its own copy of the framework layer.
#include "Afx.h"

namespace {

int* exit_flag;

class CModuleApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        m_initialised = TRUE;
        return CWinApp::InitInstance();
    }
    int ExitInstance() override
    {
        if (exit_flag != nullptr) *exit_flag = 1;
        return CWinApp::ExitInstance();
    }
    BOOL m_initialised = FALSE;
};

CModuleApp the_app;

class CModuleDlg : public CDialog
{
public:
    explicit CModuleDlg(CWnd* pParent) : CDialog(500, pParent) {}

    int m_goCount = 0;
    BOOL m_endAtInit = FALSE;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (m_endAtInit) PostMessage(WM_COMMAND, 600);
        return TRUE;
    }
    afx_msg void OnGo()
    {
        ++m_goCount;
        if (m_endAtInit) EndDialog(7);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModuleDlg, CDialog)
    ON_BN_CLICKED(600, OnGo)
END_MESSAGE_MAP()

CModuleDlg* modeless;
CWnd* plain_window;

} // namespace

extern "C" __declspec(dllexport) int ModuleInitialised() { return the_app.m_initialised; }

extern "C" __declspec(dllexport) void ModuleAppName(CString* name) { *name = AfxGetAppName(); }

extern "C" __declspec(dllexport) HINSTANCE ModuleResourceHandle() { return AfxGetResourceHandle(); }

extern "C" __declspec(dllexport) void SetExitFlag(int* flag) { exit_flag = flag; }

extern "C" __declspec(dllexport) HWND CreateModuleDialog(HWND parent)
{
    modeless = new CModuleDlg(CWnd::FromHandle(parent));
    if (!modeless->Create(500, CWnd::FromHandle(parent))) return nullptr;
    return modeless->m_hWnd;
}

extern "C" __declspec(dllexport) int ModuleDialogGoCount() { return modeless->m_goCount; }

extern "C" __declspec(dllexport) void DestroyModuleDialog()
{
    modeless->DestroyWindow();
    delete modeless;
    modeless = nullptr;
}

extern "C" __declspec(dllexport) HWND CreateModuleWindow()
{
    plain_window = new CWnd;
    plain_window->CreateEx(0, nullptr, "module window", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr);
    return plain_window->m_hWnd;
}

extern "C" __declspec(dllexport) void DestroyModuleWindow()
{
    delete plain_window;
    plain_window = nullptr;
}

extern "C" __declspec(dllexport) INT_PTR RunModuleModal(HWND owner)
{
    CModuleDlg dlg(CWnd::FromHandle(owner));
    dlg.m_endAtInit = TRUE;
    return dlg.DoModal();
}
