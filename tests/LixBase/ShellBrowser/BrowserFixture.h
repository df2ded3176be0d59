#pragma once
// A fixture folder and the shipped browser look for tests that run the shell browser:
//   root\Sub0 (three files), root\Sub1 (empty), root\Arch.zip (a folder named like an archive),
//   root\a.txt (10 bytes), root\b.txt (2000 bytes), and as many more files as a test asks.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "CString.h"

class CLixShell;
class CEasyPidl;

class BrowserFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // More files in the root, "more000.txt" on.
    void AddFiles(int count);
    CString Path(const char* relative) const;
    static CString ShippedSkin();
    static CString ShippedTrad();
    // A skin file of the test's own with these lines in its section.
    CString WriteSkin(const char* name, const std::vector<const char*>& lines) const;
    // A browser placed at (300, 200) away from the cursor, so no pointer move disturbs it.
    static void Place(CLixShell& browser);

    // Items run by the browsers of the test, by path.
    static std::vector<std::string> s_run;
    static BOOL RecordRun(const CEasyPidl& item);

    CString root;
    CString skins;  // skin files of the test's own, outside the browsed folder
};
