// The tray-mirror library's identity and factory.
#include "HalvetObject.h"
#include "LixApp.h"

const LixLibraryIdentity& CLixApp::Identity()
{
    static const LixLibraryIdentity identity = { "Halvet", "Indicateurs Windows", "SysTray Info", 110, "Halvet.png", 1 };
    return identity;
}

CLixObject* CLixApp::CreateLixObject(CWnd* host) { return new CHalvetObject(host); }
