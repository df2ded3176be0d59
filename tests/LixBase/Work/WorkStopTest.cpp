// The process's stop, as the host's exit makes it: the work of every module is cancelled and
// waited for, within a bound, and nothing starts after it. A program of its own: the stop is for
// good.
#include <gtest/gtest.h>
#include <atomic>
#include "AsyncWork.h"
#include "WorkLedger.h"

namespace {

typedef BOOL (*StartModuleWork)(HANDLE armed, HANDLE ended);

bool IsSet(HANDLE event, DWORD ms = 10000) { return WaitForSingleObject(event, ms) == WAIT_OBJECT_0; }

TEST(WorkStopTest, StopCancelsTheWorkOfEveryModuleAndWaitsWithinItsBound)
{
    // Work of another module (a widget library) that only its cancel ends, and whose end, during
    // that cancel, lets go of the library's last hold but the stop's.
    HANDLE moduleArmed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE moduleEnded = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HMODULE library = LoadLibraryA("WorkStopModule.dll");
    ASSERT_NE(nullptr, library);
    auto startModuleWork = reinterpret_cast<StartModuleWork>(GetProcAddress(library, "StartModuleWork"));
    ASSERT_NE(nullptr, startModuleWork);
    ASSERT_TRUE(startModuleWork(moduleArmed, moduleEnded));
    ASSERT_TRUE(IsSet(moduleArmed));
    // Let go meanwhile, as the host lets a library go: its worker holds it.
    FreeLibrary(library);

    // Work of this module: a loop that reads its flag, a call that only its canceller ends, and
    // a call that nothing ends before the test lets it.
    HANDLE callEnd = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE stubbornEnd = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE loopEnded = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CAsyncWork<int> loop, call, stubborn;
    loop.Start([&](CWorkContext<int>& context) {
        while (!context.IsCancelled()) Sleep(1);
        SetEvent(loopEnded);
    });
    call.Start([&](CWorkContext<int>& context) {
        context.SetCanceller([callEnd] { SetEvent(callEnd); });
        WaitForSingleObject(callEnd, INFINITE);
    });
    stubborn.Start([&](CWorkContext<int>&) { WaitForSingleObject(stubbornEnd, INFINITE); });
    EXPECT_EQ(4, CWorkLedger::Alive());

    // The stubborn worker holds the stop for its bound, no longer.
    const DWORD start = GetTickCount();
    EXPECT_FALSE(CWorkLedger::StopAll(300));
    EXPECT_GE(GetTickCount() - start, 250u);
    EXPECT_TRUE(CWorkLedger::IsStopping());
    EXPECT_TRUE(IsSet(moduleEnded));
    EXPECT_TRUE(IsSet(loopEnded));
    EXPECT_TRUE(IsSet(callEnd));

    SetEvent(stubbornEnd);
    EXPECT_TRUE(CWorkLedger::StopAll(10000));
    EXPECT_EQ(0, CWorkLedger::Alive());

    // Nothing starts after the stop.
    std::atomic<bool> ran{ false };
    CAsyncWork<int> late;
    EXPECT_FALSE(late.Start([&](CWorkContext<int>&) { ran = true; }));
    EXPECT_FALSE(late.Queue([&](CWorkContext<int>&) { ran = true; }));
    EXPECT_FALSE(CWorkState::StartDetached([&](CWorkRun&) { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(nullptr, GetModuleHandleA("WorkStopModule.dll")) << "the library outlived its work";
    for (HANDLE event : { moduleArmed, moduleEnded, callEnd, stubbornEnd, loopEnded }) CloseHandle(event);
}

} // namespace
