#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "Base64.h"
#include "CPtrArray.h"
#include "EasyPidl.h"
#include "ListedItem.h"
#include "TargetWatch.h"
#include "TestPaths.h"

namespace {

int IconWidth(HICON icon)
{
    ICONINFO info = {};
    if (!GetIconInfo(icon, &info)) return -1;
    BITMAP bitmap = {};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

std::string Lower(const CString& text)
{
    std::string lower = static_cast<const char*>(text);
    for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return lower;
}

struct ShellRequest
{
    ULONG mask;
    CString file;
};
std::vector<ShellRequest> shellRequests;

BOOL WINAPI RecordShellRequest(SHELLEXECUTEINFOA* request)
{
    shellRequests.push_back({ request->fMask, request->lpFile ? request->lpFile : "" });
    return TRUE;
}

// The whole path, at any length, of a path the plain calls take (a short path).
CString LongPathOf(const CString& path)
{
    WCHAR given[MAX_PATH] = {}, whole[1024] = {};
    MultiByteToWideChar(CP_ACP, 0, path, -1, given, MAX_PATH);
    return GetLongPathNameW(given, whole, 1024) < 1024 ? CString(whole) : CString();
}

// Frees the items a listing handed over.
void FreeItems(CPtrArray& items)
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i) delete static_cast<CEasyPidl*>(items[i]);
    items.RemoveAll();
}

} // namespace

class EasyPidlShell : public testing::Test
{
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        folder = TestPaths::MakeTempFolder("pidlshell");
    }
    void TearDown() override
    {
        TestPaths::RemoveTree(folder);
        CoUninitialize();
    }

    CString folder;
};

TEST_F(EasyPidlShell, EmptyItemHasNoPictureAndDoesNothing)
{
    CEasyPidl item;
    CPtrArray children;
    EXPECT_EQ(nullptr, item.GetIcon(32));
    EXPECT_EQ(nullptr, item.GetThumbnail(64, 64));
    EXPECT_FALSE(item.Execute());
    EXPECT_FALSE(item.EnumChildren(children));
    EXPECT_EQ(0, children.GetSize());
}

TEST_F(EasyPidlShell, IconsComeAtTheAskedSize)
{
    const CString file = folder + "\\picture.txt";
    ASSERT_TRUE(TestPaths::WriteFileBytes(file, "x", 1));
    for (const CString& path : {file, folder}) {
        CEasyPidl item(path, FALSE);
        ASSERT_FALSE(item.IsEmpty()) << path;
        for (int size : {16, 32, 48}) {
            HICON icon = item.GetIcon(size);
            ASSERT_NE(nullptr, icon) << path << " at " << size;
            EXPECT_EQ(size, IconWidth(icon)) << path;
            DestroyIcon(icon);
        }
    }
    CEasyPidl text(file, FALSE);
    EXPECT_EQ(nullptr, text.GetThumbnail(64, 64)) << "a text file has no picture to extract";
}

TEST_F(EasyPidlShell, ExecuteRunsTheItemsDefaultVerb)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    CString source = self;
    source = source.Left(source.ReverseFind('\\') + 1) + "EasyPidlMarker.exe";
    const CString program = folder + "\\marker.exe";
    ASSERT_TRUE(CopyFileA(source, program, FALSE)) << source;

    CEasyPidl item(program, FALSE);
    ASSERT_TRUE(item.Execute());
    const CString marker = program + ".ran";
    for (int i = 0; i < 3000 && GetFileAttributesA(marker) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(10);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(marker)) << "the program ran";
    // The program may still be finishing: wait until its file can be removed with the folder.
    for (int i = 0; i < 3000 && !DeleteFileA(program); ++i) Sleep(10);
}

TEST_F(EasyPidlShell, ChildrenOfAFolderAreItsVisibleEntriesWithTheirPaths)
{
    for (const char* name : {"\\alpha.txt", "\\beta.dat", "\\hidden.txt"})
        ASSERT_TRUE(TestPaths::WriteFileBytes(folder + name, "x", 1));
    ASSERT_TRUE(CreateDirectoryA(folder + "\\sub", nullptr));
    SetFileAttributesA(folder + "\\hidden.txt", FILE_ATTRIBUTE_HIDDEN);

    CEasyPidl item(folder, FALSE);
    CPtrArray children;
    ASSERT_TRUE(item.EnumChildren(children));
    std::set<std::string> paths;
    for (INT_PTR i = 0; i < children.GetSize(); ++i) {
        auto* child = static_cast<CEasyPidl*>(children[i]);
        paths.insert(Lower(child->GetPath()));
        EXPECT_STREQ(item.ToText(), child->GetParentText());
    }
    const std::set<std::string> expected = {Lower(folder + "\\alpha.txt"),
                                            Lower(folder + "\\beta.dat"),
                                            Lower(folder + "\\sub")};
    EXPECT_EQ(expected, paths);
    FreeItems(children);

    CEasyPidl empty(folder + "\\sub", FALSE);
    EXPECT_FALSE(empty.EnumChildren(children)) << "an empty folder lists nothing";
    EXPECT_EQ(0, children.GetSize());
}

TEST_F(EasyPidlShell, DesktopChildrenHaveTheDesktopAsParent)
{
    CEasyPidl desktop(Base64Encode("\0\0", 2), TRUE);
    CPtrArray children;
    ASSERT_TRUE(desktop.EnumChildren(children));
    ASSERT_GT(children.GetSize(), 0);
    for (INT_PTR i = 0; i < children.GetSize(); ++i) {
        auto* child = static_cast<CEasyPidl*>(children[i]);
        EXPECT_FALSE(child->IsEmpty());
        EXPECT_STREQ(desktop.ToText(), child->GetParentText()) << child->GetDisplayName();
    }
    FreeItems(children);
}

// Past MAX_PATH the shell gives no whole path (Wine cuts it at the limit, Windows gives none) and
// runs an id by that cut path: such an item still has its whole path, is found where it is and
// gone once it is, and runs by a path that names it.
TEST_F(EasyPidlShell, AnItemDeeperThanTheShellsPathsIsFoundWhereItIsAndRuns)
{
    const CString parent = TestPaths::MakeDeepFolder(folder, 200);
    const CString deepFolder = TestPaths::MakeDeepFolder(parent, 300);
    const CString deepFile = parent + "\\" + CString('f', 80) + ".txt";
    ASSERT_TRUE(TestPaths::WriteFileBytes(deepFile, "x", 1));
    CEasyPidl::SetShellRunner(RecordShellRequest);
    for (const CString& path : { deepFolder, deepFile }) {
        SCOPED_TRACE(path.Mid(path.ReverseFind('\\') + 1));
        const CString text = ListedItemText(parent, path);
        ASSERT_FALSE(text.IsEmpty());
        const CEasyPidl item(text, TRUE);
        EXPECT_STREQ(path, item.GetPath());
        EXPECT_TRUE(CTargetWatch::ProbeTarget(text)) << "there";

        shellRequests.clear();
        EXPECT_TRUE(item.Execute());
        ASSERT_EQ(1u, shellRequests.size());
        EXPECT_EQ(0u, shellRequests[0].mask & SEE_MASK_IDLIST) << "the id would run by its cut path";
        EXPECT_STREQ(Lower(path).c_str(), Lower(LongPathOf(shellRequests[0].file)).c_str());

        TestPaths::RemoveTree(path);
        EXPECT_FALSE(CTargetWatch::ProbeTarget(text)) << "gone";
    }
    CEasyPidl::SetShellRunner(nullptr);
}
