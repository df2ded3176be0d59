// What the browser's opening steps wait for, fetched on a worker: a newer fetch makes the older
// one stale, and nothing comes back once the fetch is given up or gone.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "EasyPidl.h"
#include "LixMessages.h"
#include "MessagePump.h"
#include "ShellOpeningFetch.h"
#include "TestPaths.h"
#include "TicketWindow.h"
#include "WorkLedger.h"

namespace {

class ShellOpeningFetchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        root = TestPaths::MakeTempFolder("fetch");
        for (const char* sub : {"First", "Second"}) ASSERT_TRUE(CreateDirectoryA(root + "\\" + sub, nullptr));
        request.parentIconSize = 16;
        request.folderIconSize = 16;
        request.fontName = "Tahoma";
    }
    void TearDown() override
    {
        TestPaths::RemoveTree(root);
        CoUninitialize();
    }

    void Fetch(CShellOpeningFetch& fetch, const char* sub)
    {
        fetch.Fetch(CEasyPidl(root + "\\" + sub, FALSE), request, window.Get(), window.Message());
    }

    // Takes out of the queue, unhandled, the messages of the window posted so far: their tickets.
    std::vector<WPARAM> RemoveQueued() const
    {
        std::vector<WPARAM> tickets;
        MSG message;
        while (PeekMessageA(&message, window.Get(), window.Message(), window.Message(), PM_REMOVE))
            tickets.push_back(message.wParam);
        return tickets;
    }

    CString root;
    CShellOpeningFetch::Request request;
    TicketWindow window{ WMU_SHELL_OPENING_FETCH };
};

} // namespace

TEST_F(ShellOpeningFetchTest, ANewerFetchMakesTheOlderOneStale)
{
    CShellOpeningFetch fetch;
    Fetch(fetch, "First");
    ASSERT_TRUE(PumpUntil([&] { return window.Tickets().size() == 1; }));
    Fetch(fetch, "Second");
    fetch.TakeFetched(window.Tickets()[0]);
    EXPECT_FALSE(fetch.IsReady()) << "the first folder's fetch came, untaken, before the second was asked";
    ASSERT_TRUE(PumpUntil([&] { return window.Tickets().size() == 2; }));
    fetch.TakeFetched(window.Tickets()[1]);
    ASSERT_TRUE(fetch.IsReady());
    EXPECT_NE(-1, fetch.GetFolderText().Find("Second")) << fetch.GetFolderText();
    EXPECT_EQ(0, fetch.GetParentItem().GetPath().CompareNoCase(root));
    HICON icon = fetch.TakeFolderIcon();
    EXPECT_NE(nullptr, icon);
    EXPECT_EQ(nullptr, fetch.TakeFolderIcon()) << "an icon is given once";
    if (icon) DestroyIcon(icon);
}

TEST_F(ShellOpeningFetchTest, NothingComesBackOnceTheFetchIsGivenUpOrGone)
{
    for (bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "the fetch is gone" : "the fetch is cancelled");
        auto fetch = std::make_unique<CShellOpeningFetch>();
        Fetch(*fetch, "First");
        if (gone) fetch.reset();
        else fetch->Cancel();
        // A message posted before is in the queue by now; none may come after.
        const std::vector<WPARAM> before = RemoveQueued();
        const size_t heard = window.Tickets().size();
        ASSERT_TRUE(PumpUntil([] { return CWorkLedger::Alive() == 0; }));
        EXPECT_EQ(heard, window.Tickets().size());
        EXPECT_TRUE(RemoveQueued().empty());
        if (gone) continue;
        for (WPARAM ticket : before) fetch->TakeFetched(ticket);
        EXPECT_FALSE(fetch->IsReady()) << "what was fetched before the cancel is stale";
    }
}
