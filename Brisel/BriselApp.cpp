// The media player remote library's application object, identity and factory.
#include "BriselApp.h"
#include "AfxOle.h"
#include "AxHost.h"
#include "BriselObject.h"

namespace {
CBriselApp theBriselApp;
}

CLixApp& LixApp() { return theBriselApp; }

const LixLibraryIdentity& CLixApp::Identity()
{
    static const LixLibraryIdentity identity = { "Brisel", "Télécommande Windows Media Player",
                                                 "Windows Media Player Remote", 114, "Brisel.png", 1 };
    return identity;
}

CLixObject* CLixApp::CreateLixObject(CWnd* host)
{
    theBriselApp.StartCom();
    return new CBriselObject(host);
}

BOOL CBriselApp::InitInstance()
{
    CAxHost::RegisterWindowClass(m_hInstance);
    AfxEnableControlContainer();
    return CLixApp::InitInstance();
}

void CBriselApp::StartCom()
{
    if (m_comStarted) return;
    m_comStarted = SUCCEEDED(::CoInitialize(nullptr));
}

// The apartment stays with the thread that started it: ending it here, under the loader's lock
// and perhaps on another thread, is not allowed.
int CBriselApp::ExitInstance()
{
    CAxHost::UnregisterWindowClass(m_hInstance);
    return CLixApp::ExitInstance();
}
