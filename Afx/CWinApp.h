#pragma once
// CWinApp: the one application object of a module (the executable or a library).
//
// In the executable, WinMain runs InitInstance, the message loop and ExitInstance. In a library,
// InitInstance runs when the library is attached and ExitInstance when it is detached: under
// the loader lock, so neither may start COM or wait for other threads.
#include <windows.h>
#include "CCmdTarget.h"
#include "CString.h"

class CWnd;

class CWinApp : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinApp)
public:
    // Without a name, the application is named after its module file, without the extension.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    // The message loop; at WM_QUIT it returns what ExitInstance returns.
    virtual int Run();
    // The process's exit code: by default the code the quit request carried.
    virtual int ExitInstance();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Shows every message box of the module that no hook answers (AfxShowMessageBox,
    // AfxMessageBox, CWnd::MessageBox): the system's box, unless the application shows its boxes
    // its own way.
    virtual int DoMessageBox(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);

    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCSTR lpszIconName) const { return ::LoadIconA(nullptr, lpszIconName); }

    LPCSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    CString m_strAppName;
    int m_nExitCode = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// This module's own image: every library loads its dialog templates and icons from itself.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
LPCSTR AfxGetAppName();

// Pumps one message through the pre-translate walk and dispatch; FALSE on WM_QUIT (re-posted).
BOOL AfxPumpMessage();
// Runs the application's and the windows' pre-translation of a message; TRUE when consumed.
BOOL AfxPreTranslateMessage(MSG* pMsg);

// Message boxes, captioned with the application name. Every box of the framework goes through
// one hook, so tests answer them instead of blocking; the hook returns the button chosen.
typedef int (*AfxMessageBoxHook)(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);
AfxMessageBoxHook AfxSetMessageBoxHook(AfxMessageBoxHook hook);  // NULL: the application's boxes again
int AfxShowMessageBox(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);

// The executable's body behind WinMain.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// Called when a window goes away: the application stops naming it as its main window.
void AfxForgetMainWnd(CWnd* pWnd);
