#include "CWinApp.h"
#include "CWnd.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

namespace {

CWinApp* the_app;
AfxMessageBoxHook message_box_hook;

CString ModuleStem(HINSTANCE hModule)
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(hModule, path, MAX_PATH);
    CString name(path);
    name = name.Mid(name.ReverseFind('\\') + 1);
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

// Waits for the next message; FALSE at WM_QUIT. GetMessage's -1 is a failure to fetch one
// message, not the end of the loop: under Wine a message from another process whose data does
// not fit on the thread's stack is dropped that way, and taken for a quit it let any program end
// the host with one large WM_COPYDATA.
BOOL NextMessage(MSG* msg)
{
    BOOL got;
    while ((got = ::GetMessageA(msg, nullptr, 0, 0)) == -1) {
    }
    return got != 0;
}

} // namespace

CWinApp::CWinApp(LPCSTR lpszAppName)
    : m_hInstance(AfxGetInstanceHandle()),
      m_strAppName(lpszAppName != nullptr ? CString(lpszAppName) : ModuleStem(AfxGetInstanceHandle()))
{
    m_pszAppName = m_strAppName;
    the_app = this;
}

CWinApp::~CWinApp()
{
    if (the_app == this) the_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return m_nExitCode; }

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) { return CWnd::WalkPreTranslateTree(pMsg); }

int CWinApp::DoMessageBox(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    return ::MessageBoxA(hOwner, lpszText, lpszCaption, nType);
}

int CWinApp::Run()
{
    MSG msg;
    while (NextMessage(&msg)) {
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    m_nExitCode = static_cast<int>(msg.wParam);
    return ExitInstance();
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

CWinApp* AfxGetApp() { return the_app; }

CWnd* AfxGetMainWnd() { return the_app != nullptr ? the_app->m_pMainWnd : nullptr; }

HINSTANCE AfxGetInstanceHandle() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

LPCSTR AfxGetAppName() { return the_app != nullptr ? the_app->m_pszAppName : ""; }

void AfxForgetMainWnd(CWnd* pWnd)
{
    if (the_app != nullptr && the_app->m_pMainWnd == pWnd) the_app->m_pMainWnd = nullptr;
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    return the_app != nullptr ? the_app->PreTranslateMessage(pMsg) : CWnd::WalkPreTranslateTree(pMsg);
}

BOOL AfxPumpMessage()
{
    MSG msg;
    if (!NextMessage(&msg)) {
        // Leave the quit request for the outermost loop.
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return FALSE;
    }
    if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return TRUE;
}

AfxMessageBoxHook AfxSetMessageBoxHook(AfxMessageBoxHook hook)
{
    AfxMessageBoxHook previous = message_box_hook;
    message_box_hook = hook;
    return previous;
}

int AfxShowMessageBox(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    if (message_box_hook != nullptr) return message_box_hook(hOwner, lpszText, lpszCaption, nType);
    if (the_app != nullptr) return the_app->DoMessageBox(hOwner, lpszText, lpszCaption, nType);
    return ::MessageBoxA(hOwner, lpszText, lpszCaption, nType);
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT)
{
    return AfxShowMessageBox(::GetActiveWindow(), lpszText, AfxGetAppName(), nType);
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return -1;
    app->m_hInstance = hInstance;
    app->m_lpCmdLine = lpCmdLine;
    app->m_nCmdShow = nCmdShow;
    if (!app->InitInstance()) return app->ExitInstance();
    return app->Run();
}
