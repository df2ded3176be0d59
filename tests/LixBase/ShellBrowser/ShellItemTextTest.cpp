#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "COleDateTime.h"
#include "EasyPidl.h"
#include "ShellItemText.h"
#include "TestPaths.h"

namespace {

std::vector<std::string> Split(const CString& text, const std::string& separator)
{
    std::vector<std::string> lines;
    std::string rest = static_cast<const char*>(text);
    for (size_t at; (at = rest.find(separator)) != std::string::npos; rest = rest.substr(at + separator.size()))
        lines.push_back(rest.substr(0, at));
    lines.push_back(rest);
    return lines;
}

// The creation time of an entry as stored, in the locale's date and time.
std::string CreationText(const CString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path, GetFileExInfoStandard, &data);
    SYSTEMTIME time;
    FileTimeToSystemTime(&data.ftCreationTime, &time);
    return static_cast<const char*>(COleDateTime(time).Format("%x %X"));
}

BOOL ThreeGigabytesWith512Free(const char*, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total)
{
    total->QuadPart = 3ull * 1024 * 1024 * 1024 + 600ull * 1024 * 1024;
    freeToCaller->QuadPart = 512;
    return TRUE;
}

BOOL FailingQuery(const char*, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total)
{
    freeToCaller->QuadPart = total->QuadPart = 77;  // what a failed call leaves is not trusted
    return FALSE;
}

class ShellItemTextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        folder = TestPaths::MakeTempFolder("itemtext");
    }
    void TearDown() override
    {
        TestPaths::RemoveTree(folder);
        CoUninitialize();
    }

    CString MakeFile(const char* name, int size)
    {
        const CString path = folder + "\\" + name;
        EXPECT_TRUE(TestPaths::WriteFileBytes(path, std::string(size, 'x').data(), size));
        return path;
    }

    CString folder;
};

} // namespace

TEST_F(ShellItemTextTest, FileLinesEndWithDateAndSizeInBothLanguages)
{
    const CString small = MakeFile("small.txt", 100);
    const CString large = MakeFile("large.txt", 5000);
    struct Case { CString path; int language; const char* size; };
    const Case cases[] = {
        {small, 0, "100 bytes"}, {small, 1, "100 octets"}, {large, 0, "4 Kb"}, {large, 1, "4 Ko"},
    };
    for (const Case& c : cases) {
        CEasyPidl item(c.path, FALSE);
        CShellItemText text;
        text.SetLanguage(c.language);
        const std::vector<std::string> lines = Split(text.Build(item, FALSE), "\n");
        ASSERT_GE(lines.size(), 3u) << c.path;
        EXPECT_EQ(static_cast<const char*>(item.GetDisplayName()), lines.front());
        EXPECT_EQ(CreationText(c.path), lines[lines.size() - 2]) << c.path;
        EXPECT_EQ(c.size, lines.back()) << c.path << " language " << c.language;
    }
}

TEST_F(ShellItemTextTest, FolderShowsItsDateAndDriveRootItsSpace)
{
    CEasyPidl plain(folder, FALSE);
    CShellItemText text;
    EXPECT_EQ(CreationText(folder), Split(text.Build(plain, FALSE), "\n").back());

    CEasyPidl root("C:\\", FALSE);
    ASSERT_TRUE(root.IsFolder());
    struct Case { CShellItemText::DiskSpaceQuery query; int language; const char* total; const char* free; };
    const Case cases[] = {
        {&ThreeGigabytesWith512Free, 0, "Total Size : 3.59 Gb", "Free space: 512.00 bytes"},
        {&ThreeGigabytesWith512Free, 1, "Espace total : 3.59 Go", "Espace libre : 512.00 octets"},
        {&FailingQuery, 0, "Total Size : 0.00 bytes", "Free space: 0.00 bytes"},
        {&FailingQuery, 1, "Espace total : 0.00 octets", "Espace libre : 0.00 octets"},
    };
    for (const Case& c : cases) {
        text.SetLanguage(c.language);
        text.SetDiskSpaceQuery(c.query);
        const std::vector<std::string> lines = Split(text.Build(root, FALSE), "\n");
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(c.total, lines[lines.size() - 2]);
        EXPECT_EQ(c.free, lines.back());
    }
}

TEST_F(ShellItemTextTest, ShowLinesChooseTheRowTextButTheTooltipKeepsEveryLine)
{
    const CString path = MakeFile("note.txt", 10);
    CEasyPidl item(path, FALSE);
    ASSERT_FALSE(item.GetTypeName().IsEmpty());
    CShellItemText text;
    text.SetLines(FALSE, FALSE, FALSE);
    EXPECT_EQ(item.GetDisplayName(), text.Build(item, FALSE));

    const std::vector<std::string> html = Split(text.Build(item, TRUE), "<br>");
    const std::vector<std::string> expected = {
        "<b>" + std::string(item.GetDisplayName()) + "</b>", std::string(item.GetTypeName()),
        CreationText(path), "10 bytes"};
    EXPECT_EQ(expected, html);

    text.SetLines(TRUE, FALSE, TRUE);
    const std::vector<std::string> typeAndSize = {std::string(item.GetDisplayName()),
                                                  std::string(item.GetTypeName()), "10 bytes"};
    EXPECT_EQ(typeAndSize, Split(text.Build(item, FALSE), "\n"));

    // Both forms at once are the same two texts.
    CString rowText, tooltip;
    text.Build(item, rowText, tooltip);
    EXPECT_STREQ(text.Build(item, FALSE), rowText);
    EXPECT_STREQ(text.Build(item, TRUE), tooltip);
}
