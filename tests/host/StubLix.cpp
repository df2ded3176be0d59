// A lix library reduced to its contract, for the host's tests. Built several times with other
// identities (name, version, mono-process flag) and laid out under a test application folder.
#include <windows.h>
#include "CString.h"
#include "LixExports.h"

namespace {

struct StubLix
{
    CString id;
    int visible = 1;
    int resizing = 0;
    int saves = 0;
};

int g_language = -1;
CString g_appPath;
CString g_log;  // every CreateLix id and DestroyLix, in order

StubLix* FromHandle(LIXHANDLE lix) { return reinterpret_cast<StubLix*>(lix); }

} // namespace

extern "C" {

__declspec(dllexport) void SetLixDllLanguage(int language) { g_language = language; }
__declspec(dllexport) void SetLixDllAppPath(const CString* folder) { g_appPath = *folder; }
__declspec(dllexport) int GetLixDllVersion() { return STUB_VERSION; }
__declspec(dllexport) int GetLixDllSubVersion() { return 1; }
__declspec(dllexport) int GetLixDllID() { return STUB_ID; }
__declspec(dllexport) int IsLixDllMonoProcess() { return STUB_MONO; }
__declspec(dllexport) void GetLixDllName(CString* out) { *out = STUB_NAME; }
__declspec(dllexport) void GetLixDllLabel(CString* out) { *out = g_language == 1 ? "Etiquette " STUB_NAME : "Label " STUB_NAME; }

__declspec(dllexport) LIXHANDLE CreateLix(HWND, const CString* id)
{
    auto* lix = new StubLix;
    lix->id = id->IsEmpty() ? CString("00000000000001") : *id;
    g_log += "create " + lix->id + ";";
    return reinterpret_cast<LIXHANDLE>(lix);
}

__declspec(dllexport) void DestroyLix(LIXHANDLE lix)
{
    g_log += "destroy " + FromHandle(lix)->id + ";";
    delete FromHandle(lix);
}

__declspec(dllexport) void SaveLix(LIXHANDLE lix) { FromHandle(lix)->saves++; g_log += "save " + FromHandle(lix)->id + ";"; }
__declspec(dllexport) void HideLix(LIXHANDLE lix) { FromHandle(lix)->visible = 0; }
__declspec(dllexport) void ShowLix(LIXHANDLE lix) { FromHandle(lix)->visible = 1; }
__declspec(dllexport) int IsLixVisible(LIXHANDLE lix) { return FromHandle(lix)->visible; }
__declspec(dllexport) void SetLixResizing(LIXHANDLE lix, int flag) { FromHandle(lix)->resizing = flag; }
__declspec(dllexport) void GetLixID(LIXHANDLE lix, CString* out) { *out = FromHandle(lix)->id; }
__declspec(dllexport) void GetLixTitle(LIXHANDLE lix, CString* out) { *out = "Title " + FromHandle(lix)->id; }

// A message is "taken" by the lix whose id ends in the message's wParam digit.
__declspec(dllexport) int IsLixMessage(LIXHANDLE lix, MSG* message)
{
    const CString& id = FromHandle(lix)->id;
    return id[id.GetLength() - 1] - '0' == static_cast<int>(message->wParam);
}

// Test access to what the library saw.
__declspec(dllexport) void StubLog(CString* out) { *out = g_log; }
__declspec(dllexport) int StubResizing(LIXHANDLE lix) { return FromHandle(lix)->resizing; }
__declspec(dllexport) void StubAppPath(CString* out) { *out = g_appPath; }
}
