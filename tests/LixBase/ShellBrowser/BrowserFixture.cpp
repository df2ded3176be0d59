#include "BrowserFixture.h"
#include "EasyPidl.h"
#include "LixShell.h"
#include "TestPaths.h"

std::vector<std::string> BrowserFixture::s_run;

BOOL BrowserFixture::RecordRun(const CEasyPidl& item)
{
    s_run.push_back(static_cast<const char*>(item.GetPath()));
    return TRUE;
}

void BrowserFixture::SetUp()
{
    OleInitialize(nullptr);
    s_run.clear();
    CLixShell::SetItemRunner(&RecordRun);
    // The pointer rests in a corner, away from every browser window.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
    root = TestPaths::MakeTempFolder("browser");
    skins = TestPaths::MakeTempFolder("browserskins");
    for (const char* sub : {"Sub0", "Sub1", "Arch.zip"}) ASSERT_TRUE(CreateDirectoryA(Path(sub), nullptr));
    for (const char* file : {"Sub0\\c.txt", "Sub0\\d.txt", "Sub0\\e.txt"})
        ASSERT_TRUE(TestPaths::WriteFileBytes(Path(file), "x", 1));
    ASSERT_TRUE(TestPaths::WriteFileBytes(Path("a.txt"), "0123456789", 10));
    const std::string large(2000, 'y');
    ASSERT_TRUE(TestPaths::WriteFileBytes(Path("b.txt"), large.data(), static_cast<int>(large.size())));
}

void BrowserFixture::TearDown()
{
    CLixShell::SetItemRunner(nullptr);
    TestPaths::RemoveTree(root);
    TestPaths::RemoveTree(skins);
    OleUninitialize();
}

void BrowserFixture::AddFiles(int count)
{
    for (int i = 0; i < count; ++i) {
        CString name;
        name.Format("more%03d.txt", i);
        ASSERT_TRUE(TestPaths::WriteFileBytes(Path(name), "z", 1));
    }
}

CString BrowserFixture::Path(const char* relative) const
{
    return root + "\\" + relative;
}

CString BrowserFixture::ShippedSkin()
{
    return TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/Orlimb/Orlimb.Skin");
}

CString BrowserFixture::ShippedTrad()
{
    return TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/Orlimb/Orlimb.Trad");
}

CString BrowserFixture::WriteSkin(const char* name, const std::vector<const char*>& lines) const
{
    std::string text = "[OrlimbSkin]\r\n";
    for (const char* line : lines) text += std::string(line) + "\r\n";
    const CString path = skins + "\\" + name;
    TestPaths::WriteFileBytes(path, text.data(), static_cast<int>(text.size()));
    return path;
}

void BrowserFixture::Place(CLixShell& browser)
{
    browser.SetKeepPosition(TRUE);
}
