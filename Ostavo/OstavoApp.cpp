// The start menu library's identity and factory.
#include "LixApp.h"
#include "OstavoObject.h"

const LixLibraryIdentity& CLixApp::Identity()
{
    static const LixLibraryIdentity identity = { "Ostavo", "Menu Démarrer", "Start Menu", 118, "Ostavo.png", 1 };
    return identity;
}

CLixObject* CLixApp::CreateLixObject(CWnd* host) { return new COstavoObject(host); }
