#include "PackRecovery.h"
#include "PackJournal.h"
#include "PackMoves.h"
#include "PackStaging.h"

namespace {

// Finished from the commit on; before it, nothing was moved and the staging goes. A finish that
// fails is undone whole: the phase says so first, should the undo be cut short too.
PackRecovery::Result Resolve(const CPackJournal& journal, PackPlan& plan, CPackMoves& moves)
{
    if (plan.phase == PACK_CHECKING || plan.phase == PACK_STAGING) return PackRecovery::kRolledBack;
    if (plan.phase == PACK_MOVING) {
        if (moves.ForwardAll()) return PackRecovery::kFinished;
        plan.phase = PACK_ROLLING_BACK;
        journal.Write(plan);
    }
    return moves.RollBackAll() ? PackRecovery::kRolledBack : PackRecovery::kUnresolved;
}

} // namespace

PackRecovery RecoverPackInstallation(const CString& applicationFolder)
{
    CPackJournal journal(applicationFolder);
    PackRecovery recovery;
    recovery.journal = journal.Path();
    if (journal.Exists()) {
        PackPlan plan;
        if (!journal.Read(plan)) {
            recovery.result = PackRecovery::kUnresolved;
            return recovery;  // its staging may keep files the pack replaced
        }
        recovery.pack = plan.pack;
        CPackMoves moves(applicationFolder, plan);
        recovery.result = Resolve(journal, plan, moves);
        if (recovery.result == PackRecovery::kUnresolved) return recovery;
    }
    // Gone before the staging: a staged file gone would read as moved to a later undo.
    journal.Remove();
    RemovePackStaging(applicationFolder);
    return recovery;
}
