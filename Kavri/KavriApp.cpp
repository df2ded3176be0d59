#include "KavriApp.h"
#include "ControlPanelDlg.h"
#include "HostFiles.h"
#include "HostSettings.h"
#include "HostTexts.h"
#include "LixModal.h"
#include "WorkLedger.h"

#include <commctrl.h>
#include <gdiplus.h>

namespace {

CKavriApp the_kavri_app;

const char* const kMutexName = "KAVRI";

// The boxes of the start-up come before the control panel has read its texts: each reads its
// own, in the language of the settings file, with its English wording where the translation
// file has none.
CString StartUpText(const char* key, const char* english)
{
    const CString folder = HostFiles::ProgramFolder();
    return CHostTexts::Read(folder, CHostSettings(folder).ReadLanguage(), key, english);
}

void ShowStartUpError(const char* key, const char* english)
{
    AfxShowMessageBox(nullptr, StartUpText(key, english), StartUpText("MsgErrorCaption", "Error"), MB_ICONERROR);
}

} // namespace

HANDLE CKavriApp::CreateSingleInstanceMutex(const char* name)
{
    HANDLE mutex = ::CreateMutexA(nullptr, TRUE, name);
    if (mutex != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return nullptr;
    }
    return mutex;
}

BOOL CKavriApp::IsSupportedWindows()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    return ::GetVersionExA(&version) && IsSupportedWindows(version.dwMajorVersion, version.dwMinorVersion);
}

int CKavriApp::DoMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    return CLixModal::ShowBox(owner, text, caption, type);
}

BOOL CKavriApp::InitInstance()
{
    ::InitCommonControls();
    CWinApp::InitInstance();
    AfxEnableControlContainer();
    Gdiplus::GdiplusStartupInput gdiplusInput;
    ULONG_PTR gdiplusToken = 0;
    Gdiplus::GdiplusStartup(&gdiplusToken, &gdiplusInput, nullptr);
    ::CoInitialize(nullptr);
    if (!AfxOleInit()) AfxMessageBox(StartUpText("MsgOleFailed", "Ole Initialization Failed"), MB_OK);

    if (!IsSupportedWindows()) {
        ShowStartUpError("MsgNeedWindowsXP", "Kavri need Windows XP for running");
    } else if (HANDLE mutex = CreateSingleInstanceMutex(kMutexName)) {
        CControlPanelDlg panel;
        m_pMainWnd = &panel;
        panel.DoModal();
        m_pMainWnd = nullptr;
        ::ReleaseMutex(mutex);
        ::CloseHandle(mutex);
    } else {
        ShowStartUpError("MsgAlreadyStarted", "Kavri already started");
    }
    // A worker that the control panel's end could not stop (held by a share or a server) may
    // still use GDI+ and OLE: the process's end takes them instead of a shutdown under it.
    if (CWorkLedger::Alive() > 0) ::ExitProcess(static_cast<UINT>(ExitInstance()));
    Gdiplus::GdiplusShutdown(gdiplusToken);
    return FALSE;
}
