#include <gtest/gtest.h>
#include <set>
#include <string>
#include "Base64.h"
#include "CPtrArray.h"
#include "EasyPidl.h"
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
