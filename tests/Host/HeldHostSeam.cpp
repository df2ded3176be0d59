// The host program with one seam: its pack installation holds before the step that the
// environment variable KAVRI_HOLD_PACK names ("moving 100": before the 101st move; the phases are
// "checking", "staging" and "moving"), sets the named event "KavriPackHeld" that the test made,
// and waits there until the job is cancelled (an exit), if the test does not end the process.
#include "PackJob.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool ReadHold(PackPhase& phase, int& step)
{
    const char* const names[] = { "checking", "staging", "moving" };
    const char* hold = getenv("KAVRI_HOLD_PACK");
    char name[16] = "";
    if (!hold || sscanf(hold, "%15s %d", name, &step) != 2) return false;
    for (int i = 0; i < 3; ++i) {
        if (strcmp(name, names[i]) != 0) continue;
        phase = static_cast<PackPhase>(i);
        return true;
    }
    return false;
}

bool InstallHold()
{
    PackPhase phase;
    int step;
    if (!ReadHold(phase, step)) return false;
    CPackJob::SetStepHook([phase, step](const CPackJob& job, PackPhase at, int done) {
        if (at != phase || done != step) return;
        if (HANDLE held = OpenEventA(EVENT_MODIFY_STATE, FALSE, "KavriPackHeld")) {
            SetEvent(held);
            CloseHandle(held);
        }
        while (!job.IsCancelled()) Sleep(1);
    });
    return true;
}

const bool hold_installed = InstallHold();

} // namespace
