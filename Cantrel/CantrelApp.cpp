// The box library's identity and factory.
#include "CantrelObject.h"
#include "LixApp.h"

const LixLibraryIdentity& CLixApp::Identity()
{
    static const LixLibraryIdentity identity = { "Cantrel", "Boîte à Objets", "Object Container", 113, "Cantrel.png", 0 };
    return identity;
}

CLixObject* CLixApp::CreateLixObject(CWnd* host) { return new CCantrelObject(host); }
