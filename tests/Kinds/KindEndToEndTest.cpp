// Every shipped widget kind as a user meets it: its library, laid out with its shipped files in
// an application folder, is loaded and driven through its exports as the host does; a new widget
// draws its skin, writes its instance file, and the next start brings it back where it was.
#include <gtest/gtest.h>
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <string>
#include <vector>
#include "CString.h"
#include "FileTree.h"
#include "LixExports.h"
#include "MessagePump.h"
#include "PngWriter.h"
#include "SkinNumbers.h"
#include "TestPaths.h"
#include "WindowPicture.h"

namespace {

// A kind and a point of its widget where its skin's background picture shows, uncovered.
struct ShippedKind
{
    const char* name;
    int x, y;
};

const ShippedKind kKinds[] = {
    { "Pellarn", 75, 165 },
    { "Posquin", 100, 96 },
    { "Grevanti", 207, 100 },
    { "Kestrune", 120, 12 },
    { "Halvet", 100, 76 },
    { "Cantrel", 100, 15 },
    { "Brisel", 200, 84 },
    { "Sarvod", 120, 12 },
    { "Jorvel", 120, 12 },
    { "Dunavi", 100, 23 },
    { "Ostavo", 100, 15 },
    { "Fenwa", 12, 50 },
    { "Lumbrek", 120, 12 },
};

const char kHostClass[] = "KavriKindHost";

CString BuiltLibrary(const char* name)
{
    return TestPaths::FromUnixPath(KAVRI_BUILD_UNIX) + "\\" + name + "\\" + name + ".lix";
}

template <class Fn> Fn Export(HMODULE module, const char* name) { return reinterpret_cast<Fn>(GetProcAddress(module, name)); }

// The widget windows are the host window's only top-level dialogs of this thread.
HWND WidgetWindow(HWND host)
{
    struct Search { HWND host; HWND found; } search = { host, nullptr };
    EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (GetParent(window) == s->host || GetWindow(window, GW_OWNER) == s->host) s->found = window;
        return s->found == nullptr;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

DWORD SkinPixel(const CString& app, const char* name, int x, int y)
{
    CString path = app + "\\PlugLix\\" + name + "\\Skin\\Default\\Background.png";
    std::wstring wide(path.GetLength(), L' ');
    MultiByteToWideChar(CP_ACP, 0, path, -1, &wide[0], path.GetLength());
    Gdiplus::Bitmap background(wide.c_str());
    Gdiplus::Color colour;
    background.GetPixel(x, y, &colour);
    return colour.GetValue();
}

// Near in colour; the alpha of the printed picture is not its own.
bool Near(DWORD a, DWORD b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > 8) return false;
    return true;
}

class Library
{
public:
    Library(const CString& app, const char* name) : m_name(name)
    {
        m_module = LoadLibraryA(app + "\\PlugLix\\" + name + "\\" + name + ".lix");
        if (!m_module) return;
        CString appPath = app;
        Export<PFN_SetLixDllAppPath>(m_module, "SetLixDllAppPath")(&appPath);
        Export<PFN_SetLixDllLanguage>(m_module, "SetLixDllLanguage")(0);
    }
    ~Library() { if (m_module) FreeLibrary(m_module); }
    bool Loaded() const { return m_module != nullptr; }
    LIXHANDLE Create(HWND host, const CString& id) { return Export<PFN_CreateLix>(m_module, "CreateLix")(host, &id); }
    // What the host's exit does to each widget.
    void Exit(LIXHANDLE lix)
    {
        Export<PFN_LixAction>(m_module, "SaveLix")(lix);
        Export<PFN_LixAction>(m_module, "DestroyLix")(lix);
    }

private:
    const char* m_name;
    HMODULE m_module = nullptr;
};

// The media player remote's player control: the tests' stand-in, registered by this process for
// itself, since Wine's control cannot be attached to a player application.
DWORD RegisterPlayerStandIn()
{
    HMODULE standIn = LoadLibraryA(TestPaths::FromUnixPath(KAVRI_WMP_STANDIN_UNIX));
    auto registerClass = reinterpret_cast<DWORD (*)()>(GetProcAddress(standIn, "StandInRegister"));
    return registerClass ? registerClass() : 0;
}

} // namespace

class ShippedKindTest : public testing::TestWithParam<ShippedKind>
{
protected:
    void SetUp() override
    {
        m_app = TestPaths::MakeTempFolder("kind");
        const char* name = GetParam().name;
        if (lstrcmpA(name, "Brisel") == 0) {
            OleInitialize(nullptr);
            m_standIn = RegisterPlayerStandIn();
            ASSERT_NE(0u, m_standIn);
        }
        CString library = m_app + "\\PlugLix\\" + name;
        CopyTree(TestPaths::FromUnixPath(KAVRI_APP_UNIX "/PlugLix/") + name, library);
        CopyFileA(BuiltLibrary(name), library + "\\" + name + ".lix", FALSE);
        for (const char* folder : { "\\Lix", "\\Temp", "\\Trash" }) CreateDirectoryA(m_app + folder, nullptr);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kHostClass;
        RegisterClassA(&wc);
        m_host = CreateWindowExA(0, kHostClass, "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_host);
        TestPaths::RemoveTree(m_app);
        if (m_standIn) {
            CoRevokeClassObject(m_standIn);
            OleUninitialize();
        }
    }

    CString InstanceId()
    {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(m_app + "\\Lix\\*." + GetParam().name, &found);
        if (search == INVALID_HANDLE_VALUE) return "";
        FindClose(search);
        CString file = found.cFileName;
        return file.Left(file.Find('.'));
    }

    CString m_app;
    HWND m_host = nullptr;
    DWORD m_standIn = 0;
};

TEST_P(ShippedKindTest, DrawsItsSkinWritesItsFileAndComesBack)
{
    const ShippedKind& kind = GetParam();
    RECT placed = {};
    CString id;
    {
        Library library(m_app, kind.name);
        ASSERT_TRUE(library.Loaded());
        LIXHANDLE lix = library.Create(m_host, "");
        ASSERT_NE(0, lix);
        // The start-up show plays in steps: wait until the window shows its skin's pixel.
        HWND window = nullptr;
        int width = 0;
        std::vector<DWORD> pixels;
        DWORD expected = SkinPixel(m_app, kind.name, kind.x, kind.y);
        bool drawn = PumpUntil([&] {
            window = WidgetWindow(m_host);
            if (!window) return false;
            GetWindowRect(window, &placed);
            width = placed.right - placed.left;
            // The surface answers WM_PRINT with the image it pushed.
            pixels = OpaquePrintedWindow(window, width, placed.bottom - placed.top);
            return Near(expected, pixels[kind.y * width + kind.x]);
        });
        ASSERT_NE(nullptr, window);
        PngWriter::SaveArgb((CString("kind-") + kind.name + ".png"), pixels.data(), width, placed.bottom - placed.top);
        EXPECT_TRUE(drawn) << std::hex << pixels[kind.y * width + kind.x] << " " << expected;
        id = InstanceId();
        EXPECT_EQ(14, id.GetLength());
        library.Exit(lix);
    }
    Library again(m_app, kind.name);
    LIXHANDLE lix = again.Create(m_host, id);
    ASSERT_NE(0, lix);
    RECT restored = {};
    PumpUntil([&] {
        HWND window = WidgetWindow(m_host);
        return window && GetWindowRect(window, &restored) && EqualRect(&placed, &restored);
    });
    EXPECT_TRUE(EqualRect(&placed, &restored)) << placed.left << "," << placed.top << " " << placed.right << "," << placed.bottom
        << " / " << restored.left << "," << restored.top << " " << restored.right << "," << restored.bottom;
    EXPECT_STREQ(id, InstanceId());
    again.Exit(lix);
}

// A skin may give any number a window's coordinates allow. Every number of it at the bound at
// once (sizes, steps of the grid, margins: 32767, then -32767) still gives a widget that a
// screen can show, made and drawn without holding the thread.
TEST_P(ShippedKindTest, SkinNumbersAtTheBoundGiveAWidgetAScreenShows)
{
    const char* name = GetParam().name;
    const CString skinFile = m_app + "\\PlugLix\\" + name + "\\Skin\\Default\\" + name + ".Skin";
    const CString shipped = TestPaths::ReadFileBytes(skinFile);
    const int screenWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    for (const char* bound : { "32767", "-32767" }) {
        SCOPED_TRACE(bound);
        const CString skin = RewriteSkinNumbers(shipped, [bound](const CString&) { return CString(bound); });
        TestPaths::WriteFileBytes(skinFile, skin, skin.GetLength());
        Library library(m_app, name);
        ASSERT_TRUE(library.Loaded());
        LIXHANDLE lix = library.Create(m_host, "");
        ASSERT_NE(0, lix);
        HWND window = nullptr;
        RECT placed = {};
        EXPECT_TRUE(PumpUntil([&] {
            window = WidgetWindow(m_host);
            return window && IsWindowVisible(window) && GetWindowRect(window, &placed);
        }));
        const int width = placed.right - placed.left;
        const int height = placed.bottom - placed.top;
        EXPECT_LE(width, screenWidth);
        EXPECT_LE(height, screenHeight);
        if (window && width > 0 && height > 0) OpaquePrintedWindow(window, width, height);
        library.Exit(lix);
        DeleteFileA(m_app + "\\Lix\\" + InstanceId() + "." + name);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedKindTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<ShippedKind>& info) { return std::string(info.param.name); });
