#pragma once
// The host's record of one lix library: loads and frees the module, checks its version, hands it
// the application folder and language, caches what it says about itself, and wraps every export,
// looked up by name at each call.
#include "CString.h"
#include "LixExports.h"

class CLixLibrary
{
public:
    CLixLibrary(int language, const CString& applicationFolder, const CString& libraryPath);
    ~CLixLibrary();
    CLixLibrary(const CLixLibrary&) = delete;
    CLixLibrary& operator=(const CLixLibrary&) = delete;

    BOOL Load();
    void Unload();
    BOOL IsLoaded() const { return m_module != nullptr; }
    void SetSeen(int seen) { m_seen = seen; }
    int GetSeen() const { return m_seen; }
    int GetInstanceCount() const { return m_instanceCount; }
    const CString& GetLibraryPath() const { return m_libraryPath; }

    // Host translation lookup in Kavri.Trad; "NULL" in any letter case gives the empty text.
    static void GetText(CString& out, const CString& applicationFolder, int language, const CString& key,
                        const CString& defaultText);

    void SetLixDllLanguage(int language);
    void SetLixDllAppPath(const CString* folder);
    int GetLixDllVersion();
    int GetLixDllSubVersion();
    int GetLixDllID();
    int IsLixDllMonoProcess();
    void GetLixDllName(CString& out);
    void GetLixDllLabel(CString& out);

    LIXHANDLE CreateLix(HWND host, const CString* id);
    void DestroyLix(LIXHANDLE lix);
    void DeleteLix(LIXHANDLE lix);
    void ShowLix(LIXHANDLE lix);
    void HideLix(LIXHANDLE lix);
    void SaveLix(LIXHANDLE lix);
    void AnimateLixUpDown(LIXHANDLE lix);
    void AlarmChange(LIXHANDLE lix);
    void SetLixResizing(LIXHANDLE lix, int flag);
    int IsLixVisible(LIXHANDLE lix);
    int IsLixMessage(LIXHANDLE lix, MSG* message);
    void GetLixID(LIXHANDLE lix, CString& out);
    void GetLixTitle(LIXHANDLE lix, CString& out);
    void GetLixAlarm(LIXHANDLE lix, CString& out);

private:
    template <typename Fn>
    Fn Export(const char* name) const
    {
        return m_module ? reinterpret_cast<Fn>(GetProcAddress(m_module, name)) : nullptr;
    }
    int AskInt(const char* exportName, int fallback);
    void AskText(const char* exportName, const CString& fallback, CString& out);
    void Act(const char* exportName, LIXHANDLE lix);
    void AskLixText(const char* exportName, LIXHANDLE lix, CString& out);
    void LoadTexts();

    CString m_unableToLoadText;
    CString m_badVersionText;
    int m_language;
    CString m_applicationFolder;
    CString m_libraryPath;
    HMODULE m_module;
    int m_instanceCount;
    int m_seen;
    CString m_name;
    CString m_label;
    int m_version;
    int m_subVersion;
    int m_libraryNumber;
    int m_monoProcess;
};
