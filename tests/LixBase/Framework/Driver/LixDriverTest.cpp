#include <gtest/gtest.h>
#include "LixDriver.h"
#include "PngWriter.h"

#include <vector>

namespace {

int Count(const std::vector<HostMessage>& messages, UINT message)
{
    int n = 0;
    for (const HostMessage& m : messages) n += m.message == message;
    return n;
}

// The module name recorded in the library's export table.
CString ExportModuleName(HMODULE module)
{
    const BYTE* base = reinterpret_cast<const BYTE*>(module);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (entry.VirtualAddress == 0) return CString();
    auto exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    return reinterpret_cast<const char*>(base + exports->Name);
}

CString ValidHeader(const CString& id, const char* name)
{
    return "A\r\n" + id + "\r\n" + name + "\r\nNLNNN00000000000000\r\nOther\r\n40\r\n50\r\n5000\r\n0\r\nKitchen\r\nkept note\r\n";
}

} // namespace

TEST(LixDriver, IdentityAnswersBeforeLanguageAndFolder)
{
    CLixDriver driver("Demo");
    driver.Load();
    ASSERT_NE(nullptr, driver.Module());
    // Every library carries the common template's name, whatever its file is called.
    EXPECT_STREQ("LixBase.lix", ExportModuleName(driver.Module()));
    EXPECT_EQ(1, driver.Export<PFN_GetLixDllInt>("GetLixDllVersion")());
    EXPECT_EQ(1, driver.Export<PFN_GetLixDllInt>("GetLixDllSubVersion")());
    EXPECT_EQ(901, driver.Export<PFN_GetLixDllInt>("GetLixDllID")());
    EXPECT_EQ(0, driver.Export<PFN_GetLixDllInt>("IsLixDllMonoProcess")());
    EXPECT_STREQ("Demo", driver.LibraryText("GetLixDllName"));
    EXPECT_STREQ("Demo", driver.LibraryText("GetLixDllLabel"));  // built-in English label

    driver.Setup(0);
    EXPECT_STREQ("Demo widget", driver.LibraryText("GetLixDllLabel"));  // from the translation file
    driver.Setup(1);
    EXPECT_STREQ("D\xe9mo", driver.LibraryText("GetLixDllLabel"));     // no FR label: the French built-in
    CString icon;
    driver.Export<PFN_GetLixIcon>("GetLixIcon")(0, &icon);
    EXPECT_STREQ(driver.AppFolder() + "\\PlugLix\\Demo\\Demo.png", icon);
}

TEST(LixDriver, NewWidgetWritesItsFileAndRoundTrips)
{
    CLixDriver driver("Demo");
    driver.Load();
    driver.Setup(0);
    LIXHANDLE lix = driver.Create("");
    ASSERT_NE(0, lix);
    CString id = driver.Text("GetLixID", lix);
    ASSERT_EQ(14, id.GetLength());
    EXPECT_STREQ("Demo " + id, driver.Text("GetLixTitle", lix));
    std::vector<CString> lines = driver.InstanceLines(id);
    ASSERT_EQ(11u, lines.size());
    EXPECT_STREQ("A", lines[0]);
    EXPECT_STREQ(id, lines[1]);
    EXPECT_STREQ("Demo", lines[2]);
    EXPECT_STREQ("TNNNN00000000000000", lines[3]);
    EXPECT_STREQ("Default", lines[4]);
    EXPECT_STREQ("160", lines[7]);  // the skin's initial size
    EXPECT_STREQ("demo note", lines[10]);
    EXPECT_EQ(1, driver.Export<PFN_IsLixVisible>("IsLixVisible")(lix));

    // The picture is read once the show that ends the creation has drawn it whole.
    auto showing = driver.Export<int (*)(LIXHANDLE)>("DemoShowing");
    ASSERT_TRUE(driver.PumpUntil([&] { return !showing(lix); }));
    std::vector<DWORD> pixels(800 * 600);
    int width = 0, height = 0;
    auto picture = driver.Export<int (*)(LIXHANDLE, DWORD*, int, int*, int*)>("DemoPicture");
    if (picture(lix, pixels.data(), static_cast<int>(pixels.size()), &width, &height))
        PngWriter::SaveArgb("demo-widget.png", pixels.data(), width, height);
    EXPECT_EQ(160, width);
    EXPECT_EQ(100, height);

    EXPECT_EQ(1, Count(driver.TakeMessages(), WMU_LIX_VISIBILITY));  // shown
    driver.Destroy(lix);
    EXPECT_EQ(1, Count(driver.TakeMessages(), WMU_LIX_VISIBILITY));  // hidden on its way out
    lix = driver.Create(id);
    ASSERT_NE(0, lix);
    EXPECT_STREQ(id, driver.Text("GetLixID", lix));
    EXPECT_STREQ("Demo " + id, driver.Text("GetLixTitle", lix));
    EXPECT_EQ(0, Count(driver.TakeMessages(), WMU_LIX_DELETED));
    driver.Destroy(lix);
}

TEST(LixDriver, RestoreTakesStateAndOwnLinesAndBoundsTheSize)
{
    CLixDriver driver("Demo");
    driver.Load();
    driver.Setup(0);
    const CString id = "20260101000000";
    driver.WriteInstance(id, ValidHeader(id, "demo"));
    LIXHANDLE lix = driver.Create(id);
    ASSERT_NE(0, lix);
    EXPECT_STREQ("Kitchen", driver.Text("GetLixTitle", lix));
    driver.Export<PFN_LixAction>("SaveLix")(lix);
    std::vector<CString> lines = driver.InstanceLines(id);
    ASSERT_EQ(11u, lines.size());
    EXPECT_STREQ("NLNNN00000000000000", lines[3]);
    EXPECT_STREQ("Other", lines[4]);
    EXPECT_STREQ("kept note", lines[10]);
    EXPECT_GE(atoi(lines[7]), 1);
    EXPECT_LE(atoi(lines[7]), GetSystemMetrics(SM_CXSCREEN));  // 5000 was bounded by the skin
    EXPECT_GE(atoi(lines[8]), 1);                                // and 0 raised to its minimum
    driver.Destroy(lix);
}

TEST(LixDriver, MismatchingOrShortFilesAreTrashed)
{
    struct Case { const char* name; CString text; } cases[] = {
        { "wrong library", ValidHeader("20260101000001", "Other") },
        { "nine lines", "A\r\n20260101000001\r\nDemo\r\nNNNNN00000000000000\r\nDefault\r\n1\r\n2\r\n3\r\n4\r\n" },
    };
    for (const Case& c : cases) {
        CLixDriver driver("Demo");
        driver.Load();
        driver.Setup(0);
        const CString id = "20260101000001";
        driver.WriteInstance(id, c.text);
        LIXHANDLE lix = driver.Create(id);
        ASSERT_NE(0, lix) << c.name;
        std::vector<HostMessage> messages = driver.TakeMessages();
        EXPECT_EQ(2, Count(messages, WMU_LIX_DELETED)) << c.name;  // header read and full read
        for (const HostMessage& m : messages) {
            if (m.message == WMU_LIX_DELETED) {
                EXPECT_EQ(static_cast<WPARAM>(lix), m.wParam);
            }
        }
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(driver.InstancePath(id))) << c.name;
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(driver.AppFolder() + "\\Trash\\" + id + ".Demo"));
        driver.Destroy(lix);
    }
}

TEST(LixDriver, CounterIdsTakeTheFirstFreeNumber)
{
    CLixDriver driver("DemoMono");
    driver.Load();
    driver.Setup(0);
    EXPECT_EQ(1, driver.Export<PFN_GetLixDllInt>("IsLixDllMonoProcess")());
    LIXHANDLE first = driver.Create("");
    LIXHANDLE second = driver.Create("");
    EXPECT_STREQ("00000000000002", driver.Text("GetLixID", first));
    EXPECT_STREQ("00000000000003", driver.Text("GetLixID", second));
    driver.Destroy(first);
    driver.Destroy(second);
}

TEST(LixDriver, HandleZeroIsIgnoredEverywhere)
{
    CLixDriver driver("Demo");
    driver.Load();
    driver.Setup(0);
    for (const char* action : { "DestroyLix", "DeleteLix", "ShowLix", "HideLix", "SaveLix", "AnimateLixUpDown",
                                "AnimateLixAround", "AlarmChange" })
        driver.Export<PFN_LixAction>(action)(0);
    driver.Export<PFN_SetLixResizing>("SetLixResizing")(0, 1);
    EXPECT_EQ(0, driver.Export<PFN_IsLixVisible>("IsLixVisible")(0));
    MSG message = { driver.Host(), WM_KEYDOWN, 'A', 0, 0, {} };
    EXPECT_EQ(0, driver.Export<PFN_IsLixMessage>("IsLixMessage")(0, &message));
    for (const char* getter : { "GetLixID", "GetLixTitle", "GetLixAlarm" })
        EXPECT_STREQ("", driver.Text(getter, 0)) << getter;
    EXPECT_TRUE(driver.TakeMessages().empty());
}

TEST(LixDriver, IsLixMessageTakesOnlyMessagesOfItsWindow)
{
    CLixDriver driver("Demo");
    driver.Load();
    driver.Setup(0);
    LIXHANDLE lix = driver.Create("");
    HWND widget = driver.Export<HWND (*)(LIXHANDLE)>("DemoWindow")(lix);
    auto isLixMessage = driver.Export<PFN_IsLixMessage>("IsLixMessage");
    MSG own = { widget, WM_KEYDOWN, 'A', 0, 0, {} };
    MSG other = { driver.Host(), WM_KEYDOWN, 'A', 0, 0, {} };
    EXPECT_EQ(1, isLixMessage(lix, &own));
    EXPECT_EQ(0, isLixMessage(lix, &other));
    driver.Destroy(lix);
}
