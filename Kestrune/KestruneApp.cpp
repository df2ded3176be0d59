// The calendar library's identity and factory.
#include "LixApp.h"
#include "KestruneObject.h"

const LixLibraryIdentity& CLixApp::Identity()
{
    static const LixLibraryIdentity identity = { "Kestrune", "Calendrier", "Calendar", 125, "Kestrune.png", 0 };
    return identity;
}

CLixObject* CLixApp::CreateLixObject(CWnd* host) { return new CKestruneObject(host); }
