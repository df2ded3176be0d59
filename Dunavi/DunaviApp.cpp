// The system-meters library's identity and factory.
#include "LixApp.h"
#include "DunaviObject.h"

const LixLibraryIdentity& CLixApp::Identity()
{
    static const LixLibraryIdentity identity = { "Dunavi", "Afficheur Système", "Sys Meter", 120, "Dunavi.png", 0 };
    return identity;
}

CLixObject* CLixApp::CreateLixObject(CWnd* host) { return new CDunaviObject(host); }
