#include <gtest/gtest.h>
#include "EasyPidl.h"
#include "Base64.h"
#include "TestPaths.h"

class EasyPidl : public testing::Test
{
protected:
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override { CoUninitialize(); }
};

TEST_F(EasyPidl, EmptyItemAnswersNeutrally)
{
    CEasyPidl item;
    EXPECT_STREQ("", item.ToText());
    EXPECT_STREQ("", item.GetPath());
    EXPECT_EQ(nullptr, item.GetShellIcon());
    EXPECT_FALSE(item.Refresh());
}

TEST_F(EasyPidl, DesktopIsTheBareTerminator)
{
    LPITEMIDLIST desktop = nullptr;
    ASSERT_EQ(S_OK, SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &desktop));
    CEasyPidl item(desktop);
    CoTaskMemFree(desktop);
    EXPECT_STREQ(Base64Encode("\0\0", 2), item.ToText());
    EXPECT_STREQ(item.ToText(), item.GetParentText());
}

TEST_F(EasyPidl, PathTextRoundTripAndParent)
{
    CString folder = TestPaths::MakeTempFolder("pidl");
    CString file = folder + "\\note.txt";
    TestPaths::WriteFileBytes(file, "x", 1);

    CEasyPidl fromPath(file, FALSE);
    ASSERT_FALSE(fromPath.IsEmpty());
    EXPECT_FALSE(fromPath.IsVirtual());
    EXPECT_EQ(0, fromPath.GetPath().CompareNoCase(file));

    CEasyPidl fromText(fromPath.ToText(), TRUE);
    EXPECT_STREQ(fromPath.ToText(), fromText.ToText());
    EXPECT_EQ(0, fromText.GetPath().CompareNoCase(file));

    CEasyPidl parent(fromPath.GetParentText(), TRUE);
    EXPECT_TRUE(parent.IsFolder());
    EXPECT_EQ(0, parent.GetPath().CompareNoCase(folder));

    HICON icon = fromPath.GetShellIcon();
    EXPECT_NE(nullptr, icon);
    if (icon) DestroyIcon(icon);

    EXPECT_FALSE(fromPath.SetFromPath(folder));  // only an empty item is filled
    EXPECT_EQ(0, fromPath.GetPath().CompareNoCase(file));
    fromPath.Clear();
    EXPECT_TRUE(fromPath.SetFromPath(folder));
    TestPaths::RemoveTree(folder);
}

TEST_F(EasyPidl, MalformedTextLeavesAnEmptyItem)
{
    const BYTE overlong[] = { 0x40, 0x00, 0x01, 0x02 };  // count runs past the bytes
    const BYTE unterminated[] = { 0x03, 0x00, 0x41 };
    for (CString text : { CString(""), CString("@@@"), Base64Encode(overlong, 4),
                          Base64Encode(unterminated, 3) }) {
        CEasyPidl item(text, TRUE);
        EXPECT_TRUE(item.IsEmpty()) << text;
        EXPECT_STREQ("", item.ToText());
    }
    CEasyPidl unparsable("Q:\\no\\such\\drive\\file.txt", FALSE);
    EXPECT_TRUE(unparsable.IsEmpty());
}

TEST_F(EasyPidl, CopyKeepsTheListAndWhatTheShellSaidOfIt)
{
    CString folder = TestPaths::MakeTempFolder("pidlcopy");
    CString file = folder + "\\note.txt";
    TestPaths::WriteFileBytes(file, "x", 1);
    CEasyPidl original(file, FALSE);
    {
        CEasyPidl copy(folder, FALSE);  // whatever it held goes
        ASSERT_TRUE(copy.CopyFrom(original));
        EXPECT_STREQ(original.ToText(), copy.ToText());
        EXPECT_NE(original.GetList(), copy.GetList()) << "a list of its own";
        EXPECT_STREQ(original.GetDisplayName(), copy.GetDisplayName());
        EXPECT_STREQ(original.GetTypeName(), copy.GetTypeName());
        EXPECT_EQ(original.IsFolder(), copy.IsFolder());
        EXPECT_EQ(original.IsVirtual(), copy.IsVirtual());

        EXPECT_FALSE(copy.CopyFrom(CEasyPidl()));
        EXPECT_TRUE(copy.IsEmpty());
        EXPECT_STREQ("", copy.GetDisplayName());
    }
    EXPECT_STREQ(file, original.GetPath());
    TestPaths::RemoveTree(folder);
}
