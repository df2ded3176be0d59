#pragma once
// Drives a lix library as the host does: lays out an application folder with the library and
// its skins, loads it, calls its exports, owns a hidden host window and records what the
// widgets post to it.
#include <windows.h>
#include <functional>
#include <vector>
#include "CString.h"
#include "LixExports.h"

struct HostMessage
{
    UINT message;
    WPARAM wParam;
};

class CLixDriver
{
public:
    // name: the library (Demo or DemoMono), copied from the test's folder into <app>\PlugLix\<name>.
    explicit CLixDriver(const char* name);
    ~CLixDriver();

    const CString& AppFolder() const { return m_app; }
    HMODULE Module() const { return m_module; }
    HWND Host() const { return m_host; }
    template <typename Fn>
    Fn Export(const char* name) const { return reinterpret_cast<Fn>(GetProcAddress(m_module, name)); }

    void Load();  // LoadLibrary on the laid-out copy
    void Setup(int language);  // folder and language, as the host does right after loading
    LIXHANDLE Create(const CString& id);
    void Destroy(LIXHANDLE lix);
    CString Text(const char* exportName, LIXHANDLE lix);
    CString LibraryText(const char* exportName);

    // Dispatches what waits in the queue now; posted messages to the host are recorded. The
    // widgets' timers, but for the refresh and the start-up show that only draw, are the test's to
    // tick: their real ticks are dropped, so that none fires between two checks of a slow run.
    void DispatchQueued();
    // Dispatches as above until `done` answers true; false when it did not within the limit.
    bool PumpUntil(const std::function<bool()>& done, DWORD limitMilliseconds = 10000);
    std::vector<HostMessage> TakeMessages();
    // The host's own answer to a widget's message, after it was recorded (e.g. destroying a
    // widget that reports its deletion).
    std::function<void(UINT message, WPARAM wParam)> onMessage;

    // The decoded lines of an instance file, in the Lix folder or another one (Trash).
    std::vector<CString> InstanceLines(const CString& id, const char* folder = "Lix");
    CString InstancePath(const CString& id) const;
    void WriteInstance(const CString& id, const CString& plainText);
    void WriteFile(const CString& relativePath, const char* text);

private:
    static LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    CString m_name;
    CString m_app;
    HMODULE m_module = nullptr;
    HWND m_host = nullptr;
    std::vector<HostMessage> m_messages;
};
