// A lix library reduced to its contract, for the host's tests. Built several times with other
// identities (name, version, mono-process flag) and laid out under a test application folder.
#include <windows.h>
#include <algorithm>
#include <memory>
#include <vector>
#include "AsyncWork.h"
#include "CString.h"
#include "LixExports.h"
#include "LixMessages.h"
#include "StubWindow.h"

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
    HWND window = nullptr;  // a windowed stub's
    bool pictured = false;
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

#ifdef STUB_WINDOWED
// A windowed stub gives each lix a window as a widget has one: a dialog owned by the host, shown
// without being activated, that puts up its first picture only when the test says so
// (kStubPictureMessage). The pictures then come one after the other, each a while after the one
// before, from a timer armed once that one has put up its own: whatever the host arms as a
// picture comes up is due before the next picture.
const UINT_PTR kPictureTimer = 1;
// Longer than a box waits before it rises again above a picture: the box's rise after the one
// picture comes before the next.
const UINT kPictureGap = 200;
const int kWindowSide = 80;
std::vector<StubLix*> g_windowed;  // in the order they were made

StubLix* NextUnpictured()
{
    for (StubLix* lix : g_windowed)
        if (!lix->pictured) return lix;
    return nullptr;
}

void PutUpPicture(StubLix* lix)
{
    lix->pictured = true;
    SendMessageA(lix->window, WMU_LAYER_FIRST_PICTURE, 0, 0);
    if (StubLix* next = NextUnpictured()) SetTimer(next->window, kPictureTimer, kPictureGap, nullptr);
}

INT_PTR CALLBACK StubWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    if (message == kStubReadDisplayMessage) {
        MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
        return TRUE;
    }
    if (message == kStubPictureMessage) {
        if (StubLix* first = NextUnpictured()) PutUpPicture(first);
        return TRUE;
    }
    if (message == WM_TIMER && wParam == kPictureTimer) {
        KillTimer(window, kPictureTimer);
        for (StubLix* lix : g_windowed)
            if (lix->window == window && !lix->pictured) PutUpPicture(lix);
        return TRUE;
    }
    return FALSE;
}

void OpenStubWindow(StubLix* lix)
{
    struct
    {
        DLGTEMPLATE dialog;
        WORD menu, windowClass, title;
    } empty = { { WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0, 0 }, 0, 0, 0 };
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&OpenStubWindow), &self);
    lix->window = CreateDialogIndirectParamA(self, &empty.dialog, lix->host, StubWindowProc, 0);
    SetWindowTextA(lix->window, kStubWindowCaption);
    const int place = 20 + 40 * static_cast<int>(g_windowed.size());
    SetWindowPos(lix->window, nullptr, place, place, kWindowSide, kWindowSide, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(lix->window, SW_SHOWNA);
    g_windowed.push_back(lix);
}

void CloseStubWindow(StubLix* lix)
{
    g_windowed.erase(std::remove(g_windowed.begin(), g_windowed.end(), lix), g_windowed.end());
    DestroyWindow(lix->window);
}
#endif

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
#ifdef STUB_WINDOWED
    OpenStubWindow(lix);
#endif
    return reinterpret_cast<LIXHANDLE>(lix);
}

__declspec(dllexport) void DestroyLix(LIXHANDLE lix)
{
    Log("destroy " + FromHandle(lix)->id + ";");
#ifdef STUB_WINDOWED
    CloseStubWindow(FromHandle(lix));
#endif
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
