#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "EasyPidl.h"
#include "LixMessages.h"
#include "ListedChildren.h"
#include "ShellChild.h"
#include "ShellLoader.h"
#include "ShellRowOrder.h"
#include "TestPaths.h"
#include "TicketWindow.h"

namespace {

// Keeps a copy of every row's child, as the browser's rows do.
class RecordedRows : public CShellRowSink
{
public:
    void AddRow(const CShellChild& child) override
    {
        children.emplace_back(child.Clone());
        paths.push_back(static_cast<const char*>(std::unique_ptr<CEasyPidl>(child.Describe())->GetPath()));
    }
    int GetRowCount() const override { return static_cast<int>(children.size()); }
    BOOL IsRowFolder(int row) const override { return children[row]->IsFolder(); }
    void AskThumbnail(int row) override { thumbnailsAsked.push_back(row); }
    void OnEnumerated() override { ++enumerated; }

    std::vector<std::unique_ptr<CShellChild>> children;
    std::vector<std::string> paths;
    std::vector<int> thumbnailsAsked;
    int enumerated = 0;
};

class ShellLoaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        ListedChildren::Clear();
        CShellListing::SetLister(&ListedChildren::ListWithShell);
    }
    void TearDown() override
    {
        CShellListing::SetLister(nullptr);
        if (!folder.IsEmpty()) TestPaths::RemoveTree(folder);
        CoUninitialize();
    }

    // Three subfolders, a folder named like an archive and files up to `children` entries.
    void MakeFolder(int children)
    {
        folder = TestPaths::MakeTempFolder("loader");
        for (const char* sub : {"Sub0", "Sub1", "Sub2", "Arch.zip"})
            ASSERT_TRUE(CreateDirectoryA(folder + "\\" + sub, nullptr));
        for (int i = 0; i < children - 4; ++i) {
            CString name;
            name.Format("%s\\file%03d.txt", static_cast<const char*>(folder), i);
            ASSERT_TRUE(TestPaths::WriteFileBytes(name, "x", 1));
        }
    }

    // The loader's window: it hands the loader the listing's messages, as the browser's window
    // does.
    static std::unique_ptr<TicketWindow> ListingWindow(CShellLoader& loader)
    {
        auto window = std::make_unique<TicketWindow>(WMU_SHELL_LISTED,
                                                     [&loader](WPARAM ticket) { loader.OnListed(ticket); });
        loader.SetListingTarget(window->Get(), WMU_SHELL_LISTED);
        return window;
    }

    // One step, then the messages that came (waiting for one while the step awaits the
    // listing); the step's delay.
    static int StepAndPump(CShellLoader& loader, const CEasyPidl& item, RecordedRows& rows)
    {
        const int delay = loader.Step(item, rows);
        if (delay == CShellLoader::kAwaitListing) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_POSTMESSAGE);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        return delay;
    }

    // Steps until the listing, on its worker, has ended (about twenty seconds at most).
    static void StepUntilListed(CShellLoader& loader, const CEasyPidl& item, RecordedRows& rows)
    {
        const DWORD start = GetTickCount();
        while (loader.GetState() == CShellLoader::LOAD_ENUMERATE && GetTickCount() - start < 20000)
            StepAndPump(loader, item, rows);
    }

    // Runs steps until the loader asks for none; the number of steps.
    static int RunToEnd(CShellLoader& loader, const CEasyPidl& item, RecordedRows& rows)
    {
        StepUntilListed(loader, item, rows);
        int steps = 0;
        while (StepAndPump(loader, item, rows) != 0) ++steps;
        return steps;
    }

    CString folder;
};

} // namespace

TEST_F(ShellLoaderTest, SmallFolderLoadsInOneTickAndLargeOneProgressively)
{
    struct Case { int children; BOOL foldersOnly; };
    for (const Case& c : {Case{199, FALSE}, Case{200, FALSE}, Case{199, TRUE}, Case{200, TRUE}}) {
        SCOPED_TRACE(testing::Message() << c.children << " children, folders only " << c.foldersOnly);
        ListedChildren::Clear();
        MakeFolder(c.children);
        const std::vector<std::string> expected = ExpectedRowOrder(folder, c.foldersOnly);
        ASSERT_EQ(static_cast<size_t>(c.foldersOnly ? 3 : c.children), expected.size());

        CEasyPidl item(folder, FALSE);
        CShellLoader loader;
        loader.SetFoldersOnly(c.foldersOnly);
        loader.SetThumbnails(TRUE, FALSE);
        loader.SetFreeHook(&ListedChildren::NoteFreed);
        loader.SetStepBudget(0);  // one child a step
        const std::unique_ptr<TicketWindow> window = ListingWindow(loader);
        RecordedRows rows;
        StepUntilListed(loader, item, rows);
        EXPECT_EQ(1, rows.enumerated);
        if (c.children < CShellLoader::kProgressiveCount) {
            EXPECT_TRUE(loader.IsLoadAllAtOnce());
            EXPECT_EQ(expected, rows.paths);
        } else {
            EXPECT_FALSE(loader.IsLoadAllAtOnce());
            EXPECT_LT(rows.paths.size(), expected.size());
        }
        const int steps = RunToEnd(loader, item, rows);
        if (c.children >= CShellLoader::kProgressiveCount) {
            EXPECT_GE(steps, c.foldersOnly ? 3 : c.children);
        }
        EXPECT_EQ(expected, rows.paths);
        EXPECT_EQ(CShellLoader::LOAD_DONE, loader.GetState());
        // Thumbnails for files only: every file row is asked once, no folder row.
        std::vector<int> files;
        for (int row = 0; row < rows.GetRowCount(); ++row)
            if (!rows.IsRowFolder(row)) files.push_back(row);
        EXPECT_EQ(files, rows.thumbnailsAsked);
        const ListedChildren::Record record = ListedChildren::OnceWorkEnded();
        EXPECT_EQ(static_cast<size_t>(c.children), record.handed.size());
        EXPECT_EQ(record.handed, record.freed) << "every child freed once";
        TestPaths::RemoveTree(folder);
        folder = "";
    }
}

TEST_F(ShellLoaderTest, StoppingMidLoadFreesEveryChildOnce)
{
    MakeFolder(230);
    CEasyPidl item(folder, FALSE);
    for (int stopAfter : {0, 1, 5, 40}) {
        SCOPED_TRACE(testing::Message() << "stopped after " << stopAfter << " steps of files");
        ListedChildren::Clear();
        {
            CShellLoader loader;
            loader.SetFreeHook(&ListedChildren::NoteFreed);
            loader.SetStepBudget(0);
            const std::unique_ptr<TicketWindow> window = ListingWindow(loader);
            RecordedRows rows;
            StepUntilListed(loader, item, rows);
            while (loader.GetState() != CShellLoader::LOAD_FILES) StepAndPump(loader, item, rows);
            for (int i = 0; i < stopAfter; ++i) StepAndPump(loader, item, rows);
            loader.Restart();  // what navigating or closing does
            // Children the listing had not handed over yet are freed by its worker; those it had
            // not found yet are never made.
            const ListedChildren::Record record = ListedChildren::OnceWorkEnded();
            EXPECT_GE(record.handed.size(), static_cast<size_t>(CShellLoader::kProgressiveCount))
                << "the folder was known large";
            EXPECT_EQ(record.handed, record.freed);
            EXPECT_EQ(CShellLoader::LOAD_ENUMERATE, loader.GetState());
        }
        const ListedChildren::Record record = ListedChildren::OnceWorkEnded();
        EXPECT_EQ(record.handed, record.freed) << "the loader's end frees nothing twice";
    }
}

TEST_F(ShellLoaderTest, AnArchiveFolderIsNotBrowsable)
{
    MakeFolder(4);
    const std::pair<const char*, BOOL> cases[] = {{"Sub0", TRUE}, {"Arch.zip", FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, CShellLoader::IsBrowsableFolder(CEasyPidl(folder + "\\" + c.first, FALSE))) << c.first;
    CEasyPidl inside(folder + "\\Arch.zip", FALSE);
    EXPECT_TRUE(inside.IsFolder());
}
