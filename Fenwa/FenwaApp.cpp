// The desktop icon library's identity and factory.
#include "FenwaObject.h"
#include "LixApp.h"

const LixLibraryIdentity& CLixApp::Identity()
{
    static const LixLibraryIdentity identity = { "Fenwa", "Icône du Bureau", "Desktop Icon", 112, "Fenwa.png", 0 };
    return identity;
}

CLixObject* CLixApp::CreateLixObject(CWnd* host) { return new CFenwaObject(host); }
