// The note library's identity and factory.
#include "LixApp.h"
#include "JorvelObject.h"

const LixLibraryIdentity& CLixApp::Identity()
{
    static const LixLibraryIdentity identity = {"Jorvel", "Pense B\xEAte", "Simple Note", 111, "Jorvel.png", 0};
    return identity;
}

CLixObject* CLixApp::CreateLixObject(CWnd* host) { return new CJorvelObject(host); }
