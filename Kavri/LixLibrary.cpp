#include "LixLibrary.h"
#include "HostTexts.h"
#include "Afx.h"

CLixLibrary::CLixLibrary(int language, const CString& applicationFolder, const CString& libraryPath)
    : m_language(language), m_applicationFolder(applicationFolder), m_libraryPath(libraryPath),
      m_module(nullptr), m_instanceCount(0), m_seen(0), m_version(0), m_subVersion(0),
      m_libraryNumber(0), m_monoProcess(0)
{
    LoadTexts();
    if (!Load()) AfxMessageBox(m_unableToLoadText + m_libraryPath, MB_OK);
}

CLixLibrary::~CLixLibrary() { Unload(); }

void CLixLibrary::GetText(CString& out, const CString& applicationFolder, int language, const CString& key,
                          const CString& defaultText)
{
    out = CHostTexts::Read(applicationFolder, language, key, defaultText);
}

void CLixLibrary::LoadTexts()
{
    GetText(m_unableToLoadText, m_applicationFolder, m_language, "MsgUnableToLoadDll", "");
    GetText(m_badVersionText, m_applicationFolder, m_language, "MsgBadDllVersion", "");
}

BOOL CLixLibrary::Load()
{
    HMODULE module = LoadLibraryA(m_libraryPath);
    if (module == nullptr) return FALSE;
    m_module = module;
    if (GetLixDllVersion() != 1) {
        AfxMessageBox(m_badVersionText + " " + m_libraryPath, MB_OK);
        FreeLibrary(m_module);
        m_module = nullptr;
        return FALSE;
    }
    SetLixDllAppPath(&m_applicationFolder);
    SetLixDllLanguage(m_language);
    GetLixDllName(m_name);
    GetLixDllLabel(m_label);
    m_version = GetLixDllVersion();
    m_subVersion = GetLixDllSubVersion();
    m_libraryNumber = GetLixDllID();
    m_monoProcess = IsLixDllMonoProcess();
    return TRUE;
}

void CLixLibrary::Unload()
{
    if (m_instanceCount > 0) return;  // a living lix still runs code of this module
    if (m_module != nullptr) FreeLibrary(m_module);
    m_module = nullptr;
}

int CLixLibrary::AskInt(const char* exportName, int fallback)
{
    auto ask = Export<PFN_GetLixDllInt>(exportName);
    return ask ? ask() : fallback;
}

void CLixLibrary::AskText(const char* exportName, const CString& fallback, CString& out)
{
    auto ask = Export<PFN_GetLixDllText>(exportName);
    if (ask == nullptr) {
        out = fallback;
        return;
    }
    CString answer;
    ask(&answer);
    out = answer;
}

void CLixLibrary::Act(const char* exportName, LIXHANDLE lix)
{
    auto act = Export<PFN_LixAction>(exportName);
    if (act && lix != 0) act(lix);
}

void CLixLibrary::AskLixText(const char* exportName, LIXHANDLE lix, CString& out)
{
    auto ask = Export<PFN_GetLixText>(exportName);
    CString answer;
    if (ask && lix != 0) ask(lix, &answer);
    out = answer;
}

void CLixLibrary::SetLixDllLanguage(int language)
{
    if (auto set = Export<PFN_SetLixDllLanguage>("SetLixDllLanguage")) set(language);
}

void CLixLibrary::SetLixDllAppPath(const CString* folder)
{
    if (auto set = Export<PFN_SetLixDllAppPath>("SetLixDllAppPath")) set(folder);
}

int CLixLibrary::GetLixDllVersion() { return AskInt("GetLixDllVersion", m_version); }
int CLixLibrary::GetLixDllSubVersion() { return AskInt("GetLixDllSubVersion", m_subVersion); }
int CLixLibrary::GetLixDllID() { return AskInt("GetLixDllID", m_libraryNumber); }
int CLixLibrary::IsLixDllMonoProcess() { return AskInt("IsLixDllMonoProcess", m_monoProcess); }
void CLixLibrary::GetLixDllName(CString& out) { AskText("GetLixDllName", m_name, out); }
void CLixLibrary::GetLixDllLabel(CString& out) { AskText("GetLixDllLabel", m_label, out); }

LIXHANDLE CLixLibrary::CreateLix(HWND host, const CString* id)
{
    auto create = Export<PFN_CreateLix>("CreateLix");
    if (create == nullptr) return 0;
    if (IsLixDllMonoProcess() != 0 && m_instanceCount != 0) return 0;
    LIXHANDLE lix = create(host, id);
    if (lix != 0) ++m_instanceCount;
    return lix;
}

void CLixLibrary::DestroyLix(LIXHANDLE lix)
{
    auto destroy = Export<PFN_LixAction>("DestroyLix");
    if (destroy == nullptr || lix == 0) return;
    destroy(lix);
    --m_instanceCount;
}

void CLixLibrary::DeleteLix(LIXHANDLE lix) { Act("DeleteLix", lix); }
void CLixLibrary::ShowLix(LIXHANDLE lix) { Act("ShowLix", lix); }
void CLixLibrary::HideLix(LIXHANDLE lix) { Act("HideLix", lix); }
void CLixLibrary::SaveLix(LIXHANDLE lix) { Act("SaveLix", lix); }
void CLixLibrary::AnimateLixUpDown(LIXHANDLE lix) { Act("AnimateLixUpDown", lix); }
void CLixLibrary::AlarmChange(LIXHANDLE lix) { Act("AlarmChange", lix); }

void CLixLibrary::SetLixResizing(LIXHANDLE lix, int flag)
{
    auto set = Export<PFN_SetLixResizing>("SetLixResizing");
    if (set && lix != 0) set(lix, flag);
}

int CLixLibrary::IsLixVisible(LIXHANDLE lix)
{
    auto ask = Export<PFN_IsLixVisible>("IsLixVisible");
    return (ask && lix != 0) ? ask(lix) : 0;
}

int CLixLibrary::IsLixMessage(LIXHANDLE lix, MSG* message)
{
    auto ask = Export<PFN_IsLixMessage>("IsLixMessage");
    return (ask && lix != 0) ? ask(lix, message) : 0;
}

void CLixLibrary::GetLixID(LIXHANDLE lix, CString& out) { AskLixText("GetLixID", lix, out); }
void CLixLibrary::GetLixTitle(LIXHANDLE lix, CString& out) { AskLixText("GetLixTitle", lix, out); }
void CLixLibrary::GetLixAlarm(LIXHANDLE lix, CString& out) { AskLixText("GetLixAlarm", lix, out); }
