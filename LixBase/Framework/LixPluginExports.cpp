// The exports of every lix library: thin forwards to the application object and to the widget
// named by its handle. Every per-widget export ignores handle 0.
#include "LixApp.h"
#include "LixFolders.h"
#include "LixObject.h"
#include "ProfileReader.h"

namespace {

const int kLibraryVersion = 1;

CString BuiltInLabel()
{
    const LixLibraryIdentity& id = CLixApp::Identity();
    return LixApp().m_language == 1 ? id.labelFrench : id.labelEnglish;
}

template <typename Action>
void WithLix(LIXHANDLE lix, Action action)
{
    if (lix != 0) action(CLixObject::FromHandle(lix));
}

} // namespace

extern "C" {

void SetLixDllLanguage(int language) { LixApp().m_language = language; }
void SetLixDllAppPath(const CString* folder) { LixApp().m_appFolder = *folder; }
int GetLixDllVersion() { return kLibraryVersion; }
int GetLixDllSubVersion() { return kLibraryVersion; }
int GetLixDllID() { return CLixApp::Identity().number; }
int IsLixDllMonoProcess() { return CLixApp::Identity().monoProcess; }
void GetLixDllName(CString* out) { *out = CLixApp::Identity().name; }

// The label from the translation file; unlike the widgets' texts, "NULL" is not emptied here.
void GetLixDllLabel(CString* out)
{
    CString name = CLixApp::Identity().name;
    CString file = LixApp().m_appFolder + LixFolders::kPlugLix + name + LixFolders::kTrad + name + ".Trad";
    *out = CProfileReader::ReadRawText(file, CProfileReader::TradSection(LixApp().m_language), "LixLabel",
                                       BuiltInLabel());
}

void GetLixIcon(LIXHANDLE lix, CString* out)
{
    if (lix != 0) {
        *out = CLixObject::FromHandle(lix)->GetIconFile();
        return;
    }
    const LixLibraryIdentity& id = CLixApp::Identity();
    *out = LixApp().m_appFolder + LixFolders::kPlugLix + id.name + "\\" + id.iconFile;
}

LIXHANDLE CreateLix(HWND host, const CString* id)
{
    CLixApp& app = LixApp();
    CWnd* hostWindow = CWnd::FromHandle(host);
    CLixObject* lix = app.CreateLixObject(hostWindow);
    if (lix == nullptr) return 0;
    lix->SetAppPath(app.m_appFolder);
    lix->SetCreatedByHost(1);
    lix->SetDllName(CLixApp::Identity().name);
    lix->SetLabel(BuiltInLabel());
    lix->SetId(*id);
    lix->SetHostWnd(host);
    lix->SetLanguage(app.m_language);
    if (!lix->Create(IDD_LIX_EMPTY, hostWindow)) {
        delete lix;
        return 0;
    }
    lix->ShowWindow(SW_SHOWNORMAL);
    return lix->GetHandle();
}

void DestroyLix(LIXHANDLE lix)
{
    WithLix(lix, [](CLixObject* o) {
        o->DestroyWindow();
        delete o;
    });
}

void DeleteLix(LIXHANDLE lix) { WithLix(lix, [](CLixObject* o) { o->DeleteLix(); }); }
void ShowLix(LIXHANDLE lix) { WithLix(lix, [](CLixObject* o) { o->ShowLix(); }); }
void HideLix(LIXHANDLE lix) { WithLix(lix, [](CLixObject* o) { o->HideLix(); }); }
void SaveLix(LIXHANDLE lix) { WithLix(lix, [](CLixObject* o) { o->SaveLix(); }); }
void AnimateLixUpDown(LIXHANDLE lix) { WithLix(lix, [](CLixObject* o) { o->AnimateLixUpDown(); }); }
void AnimateLixAround(LIXHANDLE lix) { WithLix(lix, [](CLixObject* o) { o->AnimateLixAround(); }); }
void AlarmChange(LIXHANDLE lix) { WithLix(lix, [](CLixObject* o) { o->AlarmChange(); }); }
void SetLixResizing(LIXHANDLE lix, int flag) { WithLix(lix, [flag](CLixObject* o) { o->SetLixResizing(flag); }); }
int IsLixVisible(LIXHANDLE lix) { return lix != 0 ? CLixObject::FromHandle(lix)->IsLixVisible() : 0; }

int IsLixMessage(LIXHANDLE lix, MSG* message)
{
    if (lix == 0 || message == nullptr || !::IsWindow(message->hwnd)) return 0;
    CLixObject* o = CLixObject::FromHandle(lix);
    if (!::IsDialogMessageA(o->GetSafeHwnd(), message)) return 0;
    o->RelayLixMessage(message);
    return 1;
}

void GetLixID(LIXHANDLE lix, CString* out) { *out = lix != 0 ? CLixObject::FromHandle(lix)->GetId() : CString(); }
void GetLixTitle(LIXHANDLE lix, CString* out) { *out = lix != 0 ? CLixObject::FromHandle(lix)->GetTitle() : CString(); }
void GetLixAlarm(LIXHANDLE lix, CString* out) { *out = lix != 0 ? CLixObject::FromHandle(lix)->GetAlarm() : CString(); }

} // extern "C"
