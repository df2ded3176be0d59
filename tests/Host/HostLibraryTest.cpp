#include <gtest/gtest.h>
#include "Afx.h"
#include "Base64.h"
#include "LixInstance.h"
#include "LixInstanceFile.h"
#include "LixInstanceList.h"
#include "LixLibrary.h"
#include "LixLibraryList.h"
#include "TestPaths.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_boxes;

int RecordBox(HWND, LPCSTR text, LPCSTR, UINT)
{
    g_boxes.push_back(text);
    return IDOK;
}

class NoOwnLines : public CLixInstanceLines
{
public:
    void WriteOwnLines(CStdioFile*) override {}
    void ReadOwnLines(CStdioFile*) override {}
    BOOL SkinExists(const CString&) override { return TRUE; }
};

CString ModuleDir()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString dir(path);
    return dir.Left(dir.ReverseFind('\\'));
}

} // namespace

// A test application folder with five stub libraries, a dot folder and a folder without library.
class HostLibraries : public testing::Test
{
protected:
    void SetUp() override
    {
        g_boxes.clear();
        AfxSetMessageBoxHook(RecordBox);
        app = TestPaths::MakeTempFolder("host");
        const char* layout[][2] = { { "Good", "StubGood" }, { "Mono", "StubMono" },
                                    { "BadVersion", "StubBadVersion" }, { "Other", "StubOtherName" },
                                    { "Inactive", "StubInactive" }, { ".Dot", "StubGood" } };
        CreateDirectoryA(app + "\\PlugLix", nullptr);
        CreateDirectoryA(app + "\\PlugLix\\NoFile", nullptr);
        for (auto& entry : layout) {
            CString folder = app + "\\PlugLix\\" + entry[0];
            CreateDirectoryA(folder, nullptr);
            CopyFileA(ModuleDir() + "\\" + entry[1] + ".lix", folder + "\\" + entry[0] + ".lix", FALSE);
        }
        Write("Kavri.ini", "[Good]\r\nActive=1\r\n[Mono]\r\nActive=1\r\n[BadVersion]\r\nActive=1\r\n[Different]\r\nActive=1\r\n");
        Write("Kavri.Trad", "[EN]\r\nMsgUnableToLoadDll=\"Unable \"\r\nMsgBadDllVersion=Bad\r\n");
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(nullptr);
        TestPaths::RemoveTree(app);
    }

    void Write(const char* name, const char* text) { TestPaths::WriteFileBytes(app + "\\" + name, text, lstrlenA(text)); }
    CString LibraryPath(const char* folder) const { return app + "\\PlugLix\\" + folder + "\\" + folder + ".lix"; }

    CString StubLog(const char* folder) const
    {
        HMODULE module = GetModuleHandleA(LibraryPath(folder));
        auto log = reinterpret_cast<void (*)(CString*)>(GetProcAddress(module, "StubLog"));
        CString text;
        if (log) log(&text);
        return text;
    }

    void SaveInstance(const char* id, const char* name)
    {
        NoOwnLines lines;
        LixInstanceState state;
        CLixInstanceFile(app, id, name).Save(state, lines);
    }

    CString app;
};

TEST_F(HostLibraries, ScanKeepsLoadedOnlyMatchingActiveLibraries)
{
    CLixLibraryList list(app, 0);
    list.Scan();
    ASSERT_EQ(5, list.GetCount());  // the dot folder and the empty folder are ignored

    struct Case { const char* name; bool loaded; int number; const char* label; } cases[] = {
        { "Good", true, 201, "Label Good" },  { "Mono", true, 202, "Label Mono" },
        { "Different", false, 204, "Label Different" },  // name differs from its folder
        { "Inactive", false, 205, "Label Inactive" },     // no Active key: listed, not loaded
    };
    for (const Case& c : cases) {
        CLixLibrary* library = list.FindByName(c.name);
        ASSERT_NE(nullptr, library) << c.name;
        EXPECT_EQ(c.loaded, library->IsLoaded() != 0) << c.name;
        EXPECT_EQ(c.number, library->GetLixDllID()) << c.name;  // cached after unloading
        CString label;
        library->GetLixDllLabel(label);
        EXPECT_STREQ(c.label, label);
    }
    EXPECT_EQ(list.FindByName("GOOD"), list.FindByLabel("label good"));
    EXPECT_EQ(list.FindByName("Mono"), list.FindByID(202));

    // A wrong version: the bad-version box, then the unable-to-load box; listed unloaded, no name.
    ASSERT_EQ(2u, g_boxes.size());
    EXPECT_EQ(std::string("Bad ") + static_cast<const char*>(LibraryPath("BadVersion")), g_boxes[0]);
    EXPECT_EQ(std::string("Unable ") + static_cast<const char*>(LibraryPath("BadVersion")), g_boxes[1]);
    EXPECT_EQ(nullptr, list.FindByID(203));
}

TEST_F(HostLibraries, MonoProcessLibraryRefusesASecondLix)
{
    CLixLibraryList list(app, 1);
    list.Scan();
    CLixLibrary* mono = list.FindByName("Mono");
    CString empty;
    LIXHANDLE first = mono->CreateLix(nullptr, &empty);
    ASSERT_NE(0, first);
    EXPECT_EQ(0, mono->CreateLix(nullptr, &empty));
    EXPECT_STREQ("create 00000000000001;", StubLog("Mono"));  // the export was not called again
    mono->Unload();
    EXPECT_TRUE(mono->IsLoaded());  // a living lix keeps its module
    mono->DestroyLix(first);
    EXPECT_EQ(0, mono->GetInstanceCount());
    LIXHANDLE again = mono->CreateLix(nullptr, &empty);
    EXPECT_NE(0, again);
    mono->DestroyLix(again);
}

TEST_F(HostLibraries, HandleZeroAndUnloadedLibrariesAnswerTheirFallbacks)
{
    CLixLibraryList list(app, 0);
    list.Scan();
    CLixLibrary* good = list.FindByName("Good");
    CString text = "old";
    good->GetLixID(0, text);
    EXPECT_STREQ("", text);
    EXPECT_EQ(0, good->IsLixVisible(0));
    CLixLibrary* inactive = list.FindByName("Inactive");
    CString id = "20260101000000";
    EXPECT_EQ(0, inactive->CreateLix(nullptr, &id));
    text = "old";
    inactive->GetLixDllName(text);
    EXPECT_STREQ("Inactive", text);
}

TEST_F(HostLibraries, RescanDropsGoneLibrariesUnlessARecordStillRefersToThem)
{
    CLixLibraryList list(app, 0);
    list.Scan();
    CLixInstanceList living;
    CString id = "20260101000000";
    living.Add(new CLixInstance(list.FindByName("Inactive"), nullptr, &id));  // inert record, handle 0
    ASSERT_EQ(0, living.GetAt(0)->GetHandle());

    TestPaths::RemoveTree(app + "\\PlugLix\\Inactive");
    TestPaths::RemoveTree(app + "\\PlugLix\\Other");
    list.Rescan(&living);
    EXPECT_EQ(4, list.GetCount());  // Other dropped, Inactive kept for its record
    EXPECT_EQ(nullptr, list.FindByName("Different"));
    CString name;
    living.GetAt(0)->GetLibraryName(name);
    EXPECT_STREQ("Inactive", name);

    living.DestroyAll();
    list.Rescan(&living);
    EXPECT_EQ(3, list.GetCount());
}

TEST_F(HostLibraries, RestoreChecksFilesAndStartsCounterIdsFirst)
{
    SaveInstance("20260101000000", "Good");
    SaveInstance("00000000000003", "Good");
    SaveInstance("000-0101000000", "Good");  // listed before the counter id, restored after it
    SaveInstance("20260101000002", "Inactive");
    Write("Lix\\x.Good", "short name");
    // A file of nine lines: trashed by the check.
    const char* nineLines = "A\r\n20260101000001\r\nGood\r\nNNNNN00000000000000\r\nDefault\r\n1\r\n2\r\n3\r\n4\r\n";
    CString nine = Base64Encode(nineLines, lstrlenA(nineLines));
    Write("Lix\\20260101000001.Good", nine);

    CLixLibraryList list(app, 0);
    list.Scan();
    CLixInstanceList living;
    living.LoadAll(&list, nullptr, app);
    CString created = StubLog("Good");
    EXPECT_EQ(0, created.Find("create 00000000000003;")) << created;
    EXPECT_NE(-1, created.Find("create 000-0101000000;"));
    EXPECT_NE(-1, created.Find("create 20260101000000;"));
    EXPECT_EQ(3, living.GetCount());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(app + "\\Trash\\20260101000001.Good"));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(app + "\\Lix\\20260101000002.Inactive"));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(app + "\\Lix\\x.Good"));

    living.LoadLibraryInstances("Good", &list, nullptr, app);  // no duplicates
    EXPECT_EQ(3, living.GetCount());
    EXPECT_NE(nullptr, living.FindByID("20260101000000", "good"));
    EXPECT_EQ(nullptr, living.FindByID("20260101000000", "Mono"));  // ids are unique per library only

    living.RemoveByHandle(living.FindByID("000-0101000000", "Good")->GetHandle());
    living.UnloadLibraryInstances("Good");
    EXPECT_EQ(0, living.GetCount());
    EXPECT_STREQ(created + "destroy 000-0101000000;save 00000000000003;destroy 00000000000003;"
                 "save 20260101000000;destroy 20260101000000;", StubLog("Good"));
}

TEST_F(HostLibraries, MessagesResizingAndRemoval)
{
    CLixLibraryList list(app, 0);
    list.Scan();
    CLixInstanceList living;
    for (const char* id : { "20260101000001", "20260101000002", "20260101000003" }) {
        CString text = id;
        living.Add(new CLixInstance(list.FindByName("Good"), nullptr, &text));
    }
    MSG message = {};
    message.wParam = 2;
    EXPECT_EQ(1, living.IsLixMessage(&message));
    message.wParam = 7;
    EXPECT_EQ(0, living.IsLixMessage(&message));

    HMODULE module = GetModuleHandleA(LibraryPath("Good"));
    auto resizing = reinterpret_cast<int (*)(LIXHANDLE)>(GetProcAddress(module, "StubResizing"));
    LIXHANDLE second = living.GetAt(1)->GetHandle();
    living.SetLixResizingOthers(second, 1);
    EXPECT_EQ(1, resizing(living.GetAt(0)->GetHandle()));
    EXPECT_EQ(0, resizing(second));
    EXPECT_EQ(1, resizing(living.GetAt(2)->GetHandle()));

    living.RemoveByHandle(12345);  // no such record: nothing happens
    EXPECT_EQ(3, living.GetCount());
    living.RemoveByHandle(second);
    EXPECT_EQ(2, living.GetCount());
    EXPECT_EQ(2, list.FindByName("Good")->GetInstanceCount());
}
