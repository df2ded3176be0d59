// A lix library reduced to its contract, for the host's tests. Built several times with other
// identities (name, version, mono-process flag) and laid out under a test application folder.
#include <windows.h>
#include <memory>
#include <vector>
#include "AsyncWork.h"
#include "CString.h"
#include "LixExports.h"

namespace {

struct StubLix
{
    HWND host = nullptr;
    CString id;
    CString alarm;
    int visible = 1;
    int resizing = 0;
    int saves = 0;
    int hostShown = 0;  // the host window was visible when the lix was created
    std::vector<std::unique_ptr<CAsyncWork<int>>> works;  // cancelled when the lix goes
};

int g_language = -1;
CString g_appPath;
CString g_log;  // every CreateLix id and DestroyLix, in order
int g_created = 0;

CString StubName();

// The log goes to <App>\<Name>.log too, where a test in another process can read it.
void Log(const CString& entry)
{
    g_log += entry;
    if (g_appPath.IsEmpty()) return;
    HANDLE file = CreateFileA(g_appPath + "\\" + StubName() + ".log", FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, static_cast<const char*>(entry), entry.GetLength(), &written, nullptr);
    CloseHandle(file);
}

StubLix* FromHandle(LIXHANDLE lix) { return reinterpret_cast<StubLix*>(lix); }

#ifdef STUB_NAME
CString StubName() { return STUB_NAME; }
#else
// Named after its own file, so that one build serves any number of library folders.
CString StubName()
{
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&StubName), &self);
    char path[MAX_PATH] = "";
    GetModuleFileNameA(self, path, MAX_PATH);
    CString name = path;
    name = name.Mid(name.ReverseFind('\\') + 1);
    return name.Left(name.ReverseFind('.'));
}
#endif

} // namespace

extern "C" {

__declspec(dllexport) void SetLixDllLanguage(int language) { g_language = language; }
__declspec(dllexport) void SetLixDllAppPath(const CString* folder) { g_appPath = *folder; }
__declspec(dllexport) int GetLixDllVersion() { return STUB_VERSION; }
__declspec(dllexport) int GetLixDllSubVersion() { return 1; }
__declspec(dllexport) int GetLixDllID() { return STUB_ID; }
__declspec(dllexport) int IsLixDllMonoProcess() { return STUB_MONO; }
__declspec(dllexport) void GetLixDllName(CString* out) { *out = StubName(); }
__declspec(dllexport) void GetLixDllLabel(CString* out) { *out = (g_language == 1 ? "Etiquette " : "Label ") + StubName(); }

// A new lix (empty id) is numbered like a counter id: 00000000000001, 00000000000002...
__declspec(dllexport) LIXHANDLE CreateLix(HWND host, const CString* id)
{
    auto* lix = new StubLix;
    lix->host = host;
    lix->hostShown = IsWindowVisible(host);
    if (id->IsEmpty())
        lix->id.Format("%014d", ++g_created);
    else
        lix->id = *id;
    Log("create " + lix->id + ";");
    return reinterpret_cast<LIXHANDLE>(lix);
}

__declspec(dllexport) void DestroyLix(LIXHANDLE lix)
{
    Log("destroy " + FromHandle(lix)->id + ";");
    delete FromHandle(lix);
}

__declspec(dllexport) void SaveLix(LIXHANDLE lix) { FromHandle(lix)->saves++; Log("save " + FromHandle(lix)->id + ";"); }
__declspec(dllexport) void AlarmChange(LIXHANDLE lix) { Log("alarm " + FromHandle(lix)->id + ";"); }
__declspec(dllexport) void AnimateLixUpDown(LIXHANDLE lix) { Log("animate " + FromHandle(lix)->id + ";"); }
__declspec(dllexport) void GetLixAlarm(LIXHANDLE lix, CString* out) { *out = FromHandle(lix)->alarm; }

// As a widget does: it reports its deletion to the host, which then destroys it.
__declspec(dllexport) void DeleteLix(LIXHANDLE lix)
{
    Log("delete " + FromHandle(lix)->id + ";");
    PostMessageA(FromHandle(lix)->host, WMU_LIX_DELETED, static_cast<WPARAM>(lix), 0);
}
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
__declspec(dllexport) int StubHostShown(LIXHANDLE lix) { return FromHandle(lix)->hostShown; }
__declspec(dllexport) void StubAppPath(CString* out) { *out = g_appPath; }
__declspec(dllexport) void StubSetAlarm(LIXHANDLE lix, const char* alarm) { FromHandle(lix)->alarm = alarm; }

// Work of the lix off the user-interface thread, as a widget's listing or download. With an
// `ended` event, the work heeds its cancel: it winds down a moment, then sets the event. Without
// one, it waits for `release` alone, as a call held by a share or a server. The work keeps its own
// copies of the events.
__declspec(dllexport) BOOL StubStartWork(LIXHANDLE lix, HANDLE release, HANDLE ended)
{
    auto copy = [](HANDLE event) {
        HANDLE own = nullptr;
        if (event) DuplicateHandle(GetCurrentProcess(), event, GetCurrentProcess(), &own, 0, FALSE, DUPLICATE_SAME_ACCESS);
        return own;
    };
    HANDLE ownRelease = copy(release);
    HANDLE ownEnded = copy(ended);
    auto work = std::make_unique<CAsyncWork<int>>();
    BOOL started = work->Start([ownRelease, ownEnded](CWorkContext<int>& context) {
        if (ownEnded) {
            while (!context.IsCancelled() && WaitForSingleObject(ownRelease, 10) == WAIT_TIMEOUT) {}
            Sleep(200);
            SetEvent(ownEnded);
            CloseHandle(ownEnded);
        } else {
            WaitForSingleObject(ownRelease, INFINITE);
        }
        CloseHandle(ownRelease);
    });
    FromHandle(lix)->works.push_back(std::move(work));
    return started;
}
}
