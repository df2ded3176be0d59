#include "LixDriver.h"
#include "Base64.h"
#include "LixObject.h"
#include "TestPaths.h"

namespace {

const char* const kHostClass = "KavriTestHost";

CString ModuleFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString folder(path);
    return folder.Left(folder.ReverseFind('\\'));
}

// A small skin with every chrome button and a translation file with the label.
const char* const kSkin =
    "InitialWidth=160\r\nInitialHeight=100\r\nContainerPosX=5\r\nContainerPosY=25\r\n"
    "ContainerWidth=150\r\nContainerHeight=70\r\nBkgActiveRectRed=230\r\nBkgActiveRectGreen=240\r\n"
    "BkgActiveRectBlue=255\r\nBkgActiveFrmSize=2\r\nResizeWidth=12\r\nResizeHeight=12\r\n";

// A tick of a widget's own timer (a thread timer of the test has no window); the steps of the
// start-up show and the refresh, which only draw, pass.
bool IsDrivenTimer(const MSG& msg)
{
    if (msg.message != WM_TIMER || msg.hwnd == nullptr) return false;
    if (msg.wParam == IDT_LIX_REFRESH || msg.wParam == IDT_LIX_SHOW) return false;
    char className[16] = "";
    GetClassNameA(msg.hwnd, className, sizeof(className));
    return lstrcmpA(className, "#32770") == 0;
}

} // namespace

CLixDriver::CLixDriver(const char* name) : m_name(name)
{
    m_app = TestPaths::MakeTempFolder("lixapp");
    CString library = m_app + "\\PlugLix\\" + m_name;
    CreateDirectoryA(m_app + "\\PlugLix", nullptr);
    for (const char* sub : { "", "\\Skin", "\\Skin\\Default", "\\Skin\\Other", "\\Trad" })
        CreateDirectoryA(library + sub, nullptr);
    CopyFileA(ModuleFolder() + "\\" + m_name + ".lix", library + "\\" + m_name + ".lix", FALSE);
    CString skin = "[" + m_name + "Skin]\r\n" + kSkin;
    WriteFile("PlugLix\\" + m_name + "\\Skin\\Default\\" + m_name + ".Skin", skin);
    WriteFile("PlugLix\\" + m_name + "\\Skin\\Other\\" + m_name + ".Skin", "[" + m_name + "Skin]\r\nInitialWidth=200\r\n");
    WriteFile("PlugLix\\" + m_name + "\\Trad\\" + m_name + ".Trad", "[EN]\r\nLixLabel=Demo widget\r\n[FR]\r\nMenuLock=NULL\r\n");

    WNDCLASSA wc = {};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kHostClass;
    RegisterClassA(&wc);
    m_host = CreateWindowExA(0, kHostClass, "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, this);
    SetWindowLongPtrA(m_host, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CLixDriver::~CLixDriver()
{
    if (m_module) FreeLibrary(m_module);
    DestroyWindow(m_host);
    TestPaths::RemoveTree(m_app);
}

LRESULT CALLBACK CLixDriver::HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* driver = reinterpret_cast<CLixDriver*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (driver && message >= WMU_LIX_DELETED && message <= WMU_LIX_SAVE_FAILED) {
        driver->m_messages.push_back({ message, wParam });
        if (driver->onMessage) driver->onMessage(message, wParam);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void CLixDriver::Load() { m_module = LoadLibraryA(m_app + "\\PlugLix\\" + m_name + "\\" + m_name + ".lix"); }

void CLixDriver::Setup(int language)
{
    Export<PFN_SetLixDllAppPath>("SetLixDllAppPath")(&m_app);
    Export<PFN_SetLixDllLanguage>("SetLixDllLanguage")(language);
}

LIXHANDLE CLixDriver::Create(const CString& id) { return Export<PFN_CreateLix>("CreateLix")(m_host, &id); }

void CLixDriver::Destroy(LIXHANDLE lix) { Export<PFN_LixAction>("DestroyLix")(lix); }

CString CLixDriver::Text(const char* exportName, LIXHANDLE lix)
{
    CString text = "untouched";
    Export<PFN_GetLixText>(exportName)(lix, &text);
    return text;
}

CString CLixDriver::LibraryText(const char* exportName)
{
    CString text = "untouched";
    Export<PFN_GetLixDllText>(exportName)(&text);
    return text;
}

void CLixDriver::DispatchQueued()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (IsDrivenTimer(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool CLixDriver::PumpUntil(const std::function<bool()>& done, DWORD limitMilliseconds)
{
    const DWORD start = GetTickCount();
    for (;;) {
        DispatchQueued();
        if (done()) return true;
        if (GetTickCount() - start >= limitMilliseconds) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

std::vector<HostMessage> CLixDriver::TakeMessages()
{
    DispatchQueued();
    std::vector<HostMessage> taken;
    taken.swap(m_messages);
    return taken;
}

CString CLixDriver::InstancePath(const CString& id) const { return m_app + "\\Lix\\" + id + "." + m_name; }

std::vector<CString> CLixDriver::InstanceLines(const CString& id, const char* folder)
{
    CString coded = TestPaths::ReadFileBytes(m_app + "\\" + folder + "\\" + id + "." + m_name);
    std::vector<char> bytes(Base64DecodedLength(coded) + 3);
    int n = Base64DecodeToBuffer(coded, bytes.data(), static_cast<int>(bytes.size()));
    CString text(bytes.data(), n);
    std::vector<CString> lines;
    int start = 0;
    for (int end; (end = text.Find("\r\n", start)) >= 0; start = end + 2) lines.push_back(text.Mid(start, end - start));
    if (start < text.GetLength()) lines.push_back(text.Mid(start));
    return lines;
}

void CLixDriver::WriteInstance(const CString& id, const CString& plainText)
{
    CreateDirectoryA(m_app + "\\Lix", nullptr);
    CString coded = Base64Encode(static_cast<const char*>(plainText), plainText.GetLength());
    TestPaths::WriteFileBytes(InstancePath(id), static_cast<const char*>(coded), coded.GetLength());
}

void CLixDriver::WriteFile(const CString& relativePath, const char* text)
{
    TestPaths::WriteFileBytes(m_app + "\\" + relativePath, text, lstrlenA(text));
}
