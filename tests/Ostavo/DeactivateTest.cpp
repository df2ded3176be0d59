// The start menu's library as the host drives it: deactivating the kind destroys its widget and
// frees the library at once, while a mirror run is copying a large Programs tree.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include "CString.h"
#include "FileTree.h"
#include "LixExports.h"
#include "MessagePump.h"
#include "TestPaths.h"
#include "WorkLedger.h"

namespace {

template <class Fn> Fn Export(HMODULE module, const char* name) { return reinterpret_cast<Fn>(GetProcAddress(module, name)); }

CString UserPrograms()
{
    char path[MAX_PATH] = "";
    SHGetSpecialFolderPathA(nullptr, path, CSIDL_PROGRAMS, TRUE);
    return path;
}

} // namespace

TEST(StartMenuLibrary, DeactivatingTheKindDuringARunKeepsTheHostAlive)
{
    const CString app = TestPaths::MakeTempFolder("startmenu-app");
    CopyTree(TestPaths::FromUnixPath(KAVRI_APP_UNIX "/PlugLix/Ostavo"), app + "\\PlugLix\\Ostavo");
    CopyFileA(TestPaths::FromUnixPath(KAVRI_BUILD_UNIX "/Ostavo/Ostavo.lix"), app + "\\PlugLix\\Ostavo\\Ostavo.lix", FALSE);
    for (const char* folder : { "\\Lix", "\\Temp" }) CreateDirectoryA(app + folder, nullptr);
    // A large tree in the real Programs folder, so that the run is still copying.
    const CString tree = UserPrograms() + "\\Kavri bench tree";
    CreateDirectoryA(tree, nullptr);
    for (int file = 0; file < 1500; ++file) {
        CString path;
        path.Format("%s\\Program %04d.url", static_cast<const char*>(tree), file);
        TestPaths::WriteFileBytes(path, "[InternetShortcut]\r\n", 20);
    }
    HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    const CString mirror = app + "\\Temp\\StartMenu";
    for (int round = 0; round < 3; ++round) {
        HMODULE library = LoadLibraryA(app + "\\PlugLix\\Ostavo\\Ostavo.lix");
        ASSERT_NE(nullptr, library);
        CString appPath = app;
        Export<PFN_SetLixDllAppPath>(library, "SetLixDllAppPath")(&appPath);
        const CString id;
        LIXHANDLE lix = Export<PFN_CreateLix>(library, "CreateLix")(host, &id);
        ASSERT_NE(0, lix);
        // The run has begun once a first copy is in the mirror.
        EXPECT_TRUE(PumpUntil([&] { return GetFileAttributesA(mirror + "\\Kavri bench tree") != INVALID_FILE_ATTRIBUTES; }));
        Export<PFN_LixAction>(library, "DestroyLix")(lix);
        FreeLibrary(library);
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(mirror));
    }
    // Once every worker has ended, none is left to make the folder again.
    EXPECT_TRUE(PumpUntil([] { return CWorkLedger::Alive() == 0; }));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(mirror));
    DestroyWindow(host);
    DeleteTree(tree);
    TestPaths::RemoveTree(app);
}
