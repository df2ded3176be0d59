// The tooltip of a shell item that the object box and the desktop icon show, compared with what
// the shell reports of the item.
#include <gtest/gtest.h>
#include "COleDateTime.h"
#include "EasyPidl.h"
#include "ItemToolTip.h"
#include "TestPaths.h"

namespace {

BOOL HugeDrive(const char*, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total)
{
    total->QuadPart = 3ULL << 40;  // 3 Tb: still counted in Gb
    freeToCaller->QuadPart = 512;
    return TRUE;
}

BOOL FailingDrive(const char*, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total)
{
    freeToCaller->QuadPart = total->QuadPart = 77;  // a failed query's values are not used
    return FALSE;
}

CString CreationTime(const CString& path)
{
    WIN32_FIND_DATAA data;
    FindClose(FindFirstFileA(path, &data));
    SYSTEMTIME time;
    FileTimeToSystemTime(&data.ftCreationTime, &time);
    return COleDateTime(time).Format("%x %X");
}

// The bold display name and the type line as the shell reports them.
CString Head(const CEasyPidl& item)
{
    CString head = "<b>" + item.GetDisplayName() + "</b>";
    if (!item.GetTypeName().IsEmpty()) head += "<br>" + item.GetTypeName();
    return head;
}

} // namespace

TEST(ItemToolTip, DescribesFilesFoldersDrivesAndVirtualItems)
{
    const CString folder = TestPaths::MakeTempFolder("tooltip");
    const CString file = folder + "\\small.txt";
    TestPaths::WriteFileBytes(file, "0123456789", 10);
    const CString big = folder + "\\big.bin";
    std::string bytes(5000, 'x');
    TestPaths::WriteFileBytes(big, bytes.data(), 5000);
    CEasyPidl fileItem(file, FALSE), bigItem(big, FALSE), folderItem(folder, FALSE), drive("C:\\", FALSE);
    CEasyPidl computer("FAAfUOBP0CDqOmkQotgIACswMJ0AAA==", TRUE);
    ASSERT_FALSE(computer.IsEmpty());
    struct Case
    {
        const char* what;
        const CEasyPidl* item;
        int language;
        CShellItemText::DiskSpaceQuery query;
        CString expected;
    } cases[] = {
        { "a file under 1 KB", &fileItem, 0, nullptr, Head(fileItem) + "<br>" + CreationTime(file) + "<br>10 bytes" },
        { "a file under 1 KB, French", &fileItem, 1, nullptr, Head(fileItem) + "<br>" + CreationTime(file) + "<br>10 octets" },
        { "a file in kilobytes", &bigItem, 0, nullptr, Head(bigItem) + "<br>" + CreationTime(big) + "<br>4 Kb" },
        { "a file in kilobytes, French", &bigItem, 1, nullptr, Head(bigItem) + "<br>" + CreationTime(big) + "<br>4 Ko" },
        { "a folder", &folderItem, 0, nullptr, Head(folderItem) + "<br>" + CreationTime(folder) },
        { "a drive root", &drive, 0, HugeDrive, Head(drive) + "<br>Total Size : 3072.00 Gb<br>Free space: 512.00 bytes" },
        { "a drive root, French", &drive, 1, HugeDrive, Head(drive) + "<br>Espace total : 3072.00 Go<br>Espace libre : 512.00 octets" },
        { "a failed disk query", &drive, 0, FailingDrive, Head(drive) + "<br>Total Size : 0.00 bytes<br>Free space: 0.00 bytes" },
        { "a virtual folder", &computer, 0, nullptr, Head(computer) },
    };
    for (const Case& c : cases) EXPECT_STREQ(c.expected, BuildItemToolTip(c.item, TRUE, c.language, c.query)) << c.what;
    EXPECT_STREQ(fileItem.GetDisplayName(), BuildItemToolTip(&fileItem, FALSE, 0));
    EXPECT_STREQ("", BuildItemToolTip(nullptr, TRUE, 0));
    CEasyPidl undecoded("not an item!", TRUE);
    EXPECT_STREQ("", BuildItemToolTip(&undecoded, TRUE, 0)) << "nothing to describe";
    TestPaths::RemoveTree(folder);
}
