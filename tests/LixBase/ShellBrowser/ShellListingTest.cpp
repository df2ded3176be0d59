// A listing given up, by a newer start or by its owner's end, while the shell holds it midway:
// it ends once given up, whatever it still finds is freed once, and nothing of it comes back.
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "EasyPidl.h"
#include "LixMessages.h"
#include "ListedChildren.h"
#include "MessagePump.h"
#include "ShellChild.h"
#include "ShellListing.h"
#include "TestPaths.h"
#include "TicketWindow.h"

namespace {

const size_t kHandedBeforeHold = 5;
const DWORD kLimit = 20000;

// The folder whose listing the shell holds, what it handed and how it ended.
struct HeldFolder
{
    CString path;
    HANDLE held = nullptr;  // five files handed, the listing holds
    HANDLE ended = nullptr;  // the listing is over
    std::vector<std::string> handed;  // the files handed over, in order
    BOOL takenAfterCancel = TRUE;  // the answer to the file handed once the listing was given up
};
HeldFolder g_held;

// The count of the held folder: five files handed, then the shell holds until the listing is
// given up (a share that stops answering), and hands every other child after. Other folders and
// passes are the shell's.
void ListingHeldUntilCancelled(const CEasyPidl& folder, DWORD kinds, const CShellListing::Found& found,
                               CShellListing::Work& work)
{
    if (!(kinds & SHCONTF_NONFOLDERS) || folder.GetPath().CompareNoCase(g_held.path) != 0) {
        CShellListing::ListWithShell(folder, kinds, found, work);
        return;
    }
    std::vector<CShellChild*> children;
    CShellListing::ListWithShell(folder, kinds, [&](CShellChild* child) -> BOOL {
        children.push_back(child);
        return TRUE;
    }, work);
    HANDLE cancelled = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    for (CShellChild* child : children) {
        const bool hold = g_held.handed.size() == kHandedBeforeHold;
        if (hold) {
            work.SetCanceller([cancelled] { SetEvent(cancelled); });
            SetEvent(g_held.held);
            WaitForSingleObject(cancelled, kLimit);
            work.ClearCanceller();
        }
        g_held.handed.push_back(ListedChildren::PathOf(*child));
        // Every child goes to the listing, refused or not: the listing frees it.
        const BOOL taken = found(child);
        if (hold) g_held.takenAfterCancel = taken;
    }
    CloseHandle(cancelled);
    SetEvent(g_held.ended);
}

class ShellListingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        ListedChildren::Clear();
        held = MakeFolder("held", 12);
        other = MakeFolder("other", 3);
        g_held = HeldFolder();
        g_held.path = held;
        g_held.held = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        g_held.ended = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        CShellListing::SetLister(&ListingHeldUntilCancelled);
        options.window = window.Get();
        options.message = window.Message();
        options.freeHook = &ListedChildren::NoteFreed;
    }
    void TearDown() override
    {
        CShellListing::SetLister(nullptr);
        CloseHandle(g_held.held);
        CloseHandle(g_held.ended);
        TestPaths::RemoveTree(held);
        TestPaths::RemoveTree(other);
        CoUninitialize();
    }

    // A folder of files only.
    static CString MakeFolder(const char* prefix, int files)
    {
        const CString folder = TestPaths::MakeTempFolder(prefix);
        for (int i = 0; i < files; ++i) {
            CString name;
            name.Format("%s\\file%02d.txt", static_cast<const char*>(folder), i);
            TestPaths::WriteFileBytes(name, "x", 1);
        }
        return folder;
    }

    // Starts listing the held folder and waits until it holds and its first message came.
    void StartHeld(CShellListing& listing)
    {
        ASSERT_TRUE(listing.Start(CEasyPidl(held, FALSE), options));
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(g_held.held, kLimit));
        ASSERT_TRUE(PumpUntil([&] { return !window.Tickets().empty(); }));
    }

    // The files of the held folder freed, once every worker has ended.
    std::multiset<std::string> FreedOfHeld() const
    {
        std::multiset<std::string> freed;
        for (const std::string& path : ListedChildren::OnceWorkEnded().freed)
            if (CString(path.c_str()).Left(held.GetLength()).CompareNoCase(held) == 0) freed.insert(path);
        return freed;
    }

    static std::vector<std::string> Paths(const std::vector<CShellListing::Listed>& taken)
    {
        std::vector<std::string> paths;
        for (const CShellListing::Listed& listed : taken)
            if (listed.child) paths.push_back(ListedChildren::PathOf(*listed.child));
        return paths;
    }

    CString held, other;
    TicketWindow window{ WMU_SHELL_LISTED };
    CShellListing::Options options;
};

} // namespace

TEST_F(ShellListingTest, ANewerStartMakesTheHeldListingStaleAndFreesWhatItFound)
{
    CShellListing listing;
    StartHeld(listing);
    const WPARAM first = window.Tickets().front();
    ASSERT_TRUE(listing.Start(CEasyPidl(other, FALSE), options));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(g_held.ended, kLimit)) << "the held listing ends once given up";
    EXPECT_TRUE(listing.Take(first).empty()) << "what the first listing found is stale";
    EXPECT_FALSE(g_held.takenAfterCancel);

    // The newer listing comes whole, and nothing of the first one with it.
    std::vector<CShellListing::Listed> taken;
    bool ended = false;
    ASSERT_TRUE(PumpUntil([&] {
        for (WPARAM ticket : window.Tickets())
            for (CShellListing::Listed& listed : listing.Take(ticket)) {
                ended |= listed.news.ended != FALSE;
                taken.push_back(std::move(listed));
            }
        return ended;
    }));
    const std::vector<std::string> paths = Paths(taken);
    ASSERT_EQ(3u, paths.size());
    for (const std::string& path : paths)
        EXPECT_EQ(0, CString(path.c_str()).Left(other.GetLength()).CompareNoCase(other)) << path;
    // Every file the held listing handed over is freed, once: those that waited when it was
    // given up, and those it found after.
    EXPECT_EQ(std::multiset<std::string>(g_held.handed.begin(), g_held.handed.end()), FreedOfHeld());
    EXPECT_EQ(12u, g_held.handed.size());
}

TEST_F(ShellListingTest, AListingWhoseOwnerWentHandsNothingBack)
{
    std::vector<CShellListing::Listed> taken;
    {
        CShellListing listing;
        StartHeld(listing);
        taken = listing.Take(window.Tickets().back());
    }
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(g_held.ended, kLimit)) << "the held listing ends with its owner";
    // Its worker goes on after the stand-in (with the listing's last news): what the worker
    // frees and posts is looked at once it has ended.
    const std::multiset<std::string> freed = FreedOfHeld();
    EXPECT_EQ(kHandedBeforeHold, Paths(taken).size());
    EXPECT_FALSE(g_held.takenAfterCancel);
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, window.Get(), WMU_SHELL_LISTED, WMU_SHELL_LISTED, PM_NOREMOVE))
        << "no message once the owner went";
    EXPECT_EQ(1u, window.Tickets().size());
    // What it found after its owner went is freed there, once; what was taken is the taker's.
    std::multiset<std::string> after(g_held.handed.begin() + kHandedBeforeHold, g_held.handed.end());
    EXPECT_EQ(after, freed);
}
