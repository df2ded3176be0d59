// The clock library's identity and factory.
#include "LixApp.h"
#include "PellarnObject.h"

const LixLibraryIdentity& CLixApp::Identity()
{
    static const LixLibraryIdentity identity = { "Pellarn", "Horloge", "Clock", 117, "Pellarn.png", 0 };
    return identity;
}

CLixObject* CLixApp::CreateLixObject(CWnd* host) { return new CPellarnObject(host); }
