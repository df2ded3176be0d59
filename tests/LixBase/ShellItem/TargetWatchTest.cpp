// The watch's answer as its window receives it: one message whose ticket takes what changed,
// one check at a time, and nothing at all from a check whose watch went while it ran.
#include <gtest/gtest.h>
#include <memory>
#include "LixMessages.h"
#include "StandInWindow.h"
#include "TargetCheck.h"
#include "WorkLeftBehind.h"

TEST(TargetWatchTest, AWatchTellsItsWindowOfChangesAndAWatchThatWentTellsNothing)
{
    HWND window = StandIn::MakeWindow("KavriTargetWatchTest", &DefWindowProcA);
    ASSERT_NE(nullptr, window);
    struct Case
    {
        const char* what;
        bool watchGoes;
        int messages;
    } cases[] = {
        { "the watch stays: one message, its ticket takes the target found gone", false, 1 },
        { "the watch goes while its check waits on the target: no message to any window", true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkLeftBehind left({ WMU_TARGETS_CHECKED });
        ASSERT_TRUE(left.IsWatching());
        ASSERT_TRUE(left.AllEnded()) << "the workers of the case before";
        NeverAnsweringTargets share;
        auto watch = std::make_unique<CTargetWatch>();
        watch->SetTargets({ { 7, "the item of a share" }, { 8, "another item there" } });
        ASSERT_TRUE(watch->Check(window, WMU_TARGETS_CHECKED));
        ASSERT_TRUE(PumpUntil([&] { return share.Looks() == 1; }));
        EXPECT_FALSE(watch->Check(window, WMU_TARGETS_CHECKED)) << "one check at a time";
        EXPECT_EQ(1, CWorkLedger::Alive());
        if (c.watchGoes) watch.reset();
        share.Answer();
        ASSERT_TRUE(left.AllEnded()) << "the worker ends once the share answers";
        EXPECT_EQ(c.messages, left.Messages());
        if (c.watchGoes) {
            EXPECT_EQ(1, share.Looks()) << "the second target is not looked at for a watch that went";
            continue;
        }
        EXPECT_TRUE(watch->TakeChanges(0).empty()) << "a ticket of no check takes nothing";
        const std::vector<CTargetWatch::Change> changes = watch->TakeChanges(left.LastTicket());
        ASSERT_EQ(2u, changes.size());
        EXPECT_EQ(7, changes[0].key);
        EXPECT_FALSE(changes[0].present);
        EXPECT_EQ(8, changes[1].key);
        EXPECT_FALSE(watch->IsChecking());
        // A target that stays as it was costs the window nothing.
        ASSERT_TRUE(watch->Check(window, WMU_TARGETS_CHECKED));
        ASSERT_TRUE(left.AllEnded());
        EXPECT_EQ(1, left.Messages());
        EXPECT_FALSE(watch->IsChecking());
    }
    DestroyWindow(window);
}
