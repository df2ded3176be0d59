// The slide-show library's identity and factory.
#include "LumbrekObject.h"
#include "LixApp.h"

const LixLibraryIdentity& CLixApp::Identity()
{
    static const LixLibraryIdentity identity = { "Lumbrek", "Visionneuse", "Slide Show", 119, "Lumbrek.png", 0 };
    return identity;
}

CLixObject* CLixApp::CreateLixObject(CWnd* host) { return new CLumbrekObject(host); }
