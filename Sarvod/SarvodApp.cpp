// The weather library's identity and factory.
#include "SarvodObject.h"
#include "LixApp.h"

const LixLibraryIdentity& CLixApp::Identity()
{
    static const LixLibraryIdentity identity = { "Sarvod", "Météo", "Weather", 124, "Sarvod.png", 0 };
    return identity;
}

CLixObject* CLixApp::CreateLixObject(CWnd* host) { return new CSarvodObject(host); }
