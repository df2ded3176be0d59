// The mail library's identity and factory.
#include "PosquinObject.h"
#include "LixApp.h"

const LixLibraryIdentity& CLixApp::Identity()
{
    static const LixLibraryIdentity identity = { "Posquin", "Alerte Mail", "Mail Checker", 123, "Posquin.png", 0 };
    return identity;
}

CLixObject* CLixApp::CreateLixObject(CWnd* host) { return new CPosquinObject(host); }
