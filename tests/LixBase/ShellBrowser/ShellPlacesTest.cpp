#include <gtest/gtest.h>
#include "EasyPidl.h"
#include "ShellPlaces.h"
#include "TestPaths.h"

namespace {

// Item ids carry the dates of the folders on the way, so items are compared by their paths.
CString DesktopPath()
{
    LPITEMIDLIST list = nullptr;
    SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &list);
    CEasyPidl desktop(list);
    CoTaskMemFree(list);
    return desktop.GetPath();
}

class ShellPlacesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        folder = TestPaths::MakeTempFolder("places");
        CreateDirectoryA(folder + "\\Sub", nullptr);
        CreateDirectoryA(folder + "\\Arch.zip", nullptr);
        TestPaths::WriteFileBytes(folder + "\\note.txt", "x", 1);
    }
    void TearDown() override
    {
        TestPaths::RemoveTree(folder);
        CoUninitialize();
    }

    static CString Resolve(const CString& start, BOOL isText)
    {
        CEasyPidl resolved;
        CShellPlaces::ResolveStartFolder(start, isText, resolved);
        return resolved.GetPath();
    }

    CString folder;
};

} // namespace

TEST_F(ShellPlacesTest, StartItemOpensItselfOrItsFolder)
{
    const CString here = CEasyPidl(folder, FALSE).GetPath();
    const CString sub = CEasyPidl(folder + "\\Sub", FALSE).GetPath();
    struct Case { CString start; BOOL isText; CString opens; };
    const Case cases[] = {
        {folder + "\\Sub", FALSE, sub},
        {CEasyPidl(folder + "\\Sub", FALSE).ToText(), TRUE, sub},
        {folder + "\\note.txt", FALSE, here},
        {CEasyPidl(folder + "\\note.txt", FALSE).ToText(), TRUE, here},
        {folder + "\\Arch.zip", FALSE, here},
        {folder + "\\ARCH.ZIP", FALSE, here},
        {folder + "\\gone", FALSE, DesktopPath()},
        {"!!not item text!!", TRUE, DesktopPath()},
    };
    for (const Case& c : cases) EXPECT_EQ(c.opens, Resolve(c.start, c.isText)) << c.start;

    // The empty start is the shell's own parse of the empty name, whatever that is here.
    CEasyPidl parsed;
    parsed.SetFromPath("");
    EXPECT_EQ(parsed.IsEmpty() ? DesktopPath() : parsed.GetPath(), Resolve("", FALSE));
}

TEST(ShellPlaces, WindowStaysInsideTheMonitor)
{
    const RECT monitor = {0, 0, 1280, 1024};
    struct Case { POINT at; int width, height; POINT placed; };
    const Case cases[] = {
        {{100, 100}, 200, 400, {100, 100}},
        {{-30, -5}, 200, 400, {0, 0}},
        {{1200, 900}, 200, 400, {1080, 624}},
        {{10, 10}, 1500, 1100, {-220, -76}},  // larger than the monitor: at its right and bottom
    };
    for (const Case& c : cases) {
        const POINT placed = CShellPlaces::PlaceInRect(c.at, c.width, c.height, monitor);
        EXPECT_EQ(c.placed.x, placed.x) << c.at.x << "," << c.at.y;
        EXPECT_EQ(c.placed.y, placed.y) << c.at.x << "," << c.at.y;
    }
    const POINT screen = CShellPlaces::PlaceOnMonitor({100000, 100000}, 200, 400);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN) - 200, screen.x);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN) - 400, screen.y);
}

TEST_F(ShellPlacesTest, OnlyTheControlPanelIsTheControlPanel)
{
    LPITEMIDLIST list = nullptr;
    ASSERT_TRUE(SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_CONTROLS, &list)));
    CEasyPidl controls(list);
    CoTaskMemFree(list);
    EXPECT_TRUE(CShellPlaces::IsControlPanel(controls));
    EXPECT_FALSE(CShellPlaces::IsControlPanel(CEasyPidl(folder, FALSE)));
    EXPECT_FALSE(CShellPlaces::IsControlPanel(CEasyPidl()));
}
