// The Winamp remote library's identity and factory.
#include "GrevantiObject.h"
#include "LixApp.h"

const LixLibraryIdentity& CLixApp::Identity()
{
    static const LixLibraryIdentity identity = { "Grevanti", "Télécommande Winamp Player", "Winamp Player Remote",
                                                 121, "Grevanti.png", 1 };
    return identity;
}

CLixObject* CLixApp::CreateLixObject(CWnd* host) { return new CGrevantiObject(host); }
