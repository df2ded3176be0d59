// The first reading of the installed fonts: the user-interface thread only asks whether it is
// done, workers wait for it, and none returns before it is.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "AsyncWork.h"
#include "TextFont.h"

TEST(TextFontFamilies, WorkersWaitUntilTheFamiliesAreRead)
{
    // Asked first here, as a widget would: the reading starts on a worker of its own.
    CTextFont::FamiliesReady("Tahoma");
    std::vector<std::unique_ptr<CAsyncWork<BOOL>>> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.push_back(std::make_unique<CAsyncWork<BOOL>>());
        ASSERT_TRUE(waiters.back()->Start([](CWorkContext<BOOL>& work) {
            CTextFont::WaitForFamilies("Tahoma");
            work.Post(CTextFont::FamiliesReady("Tahoma"));
        }));
    }
    for (const std::unique_ptr<CAsyncWork<BOOL>>& waiter : waiters) {
        ASSERT_TRUE(waiter->WaitIdle(20000));
        EXPECT_EQ(std::vector<BOOL>{TRUE}, waiter->Take());
    }
    EXPECT_TRUE(CTextFont::FamiliesReady("Tahoma"));
}
