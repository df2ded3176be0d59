#include "PackRecovery.h"
#include "PackJournal.h"
#include "PackMoves.h"
#include "PackReports.h"
#include "PackStaging.h"

namespace {

// Finished from the commit on; before it, nothing was moved and the staging goes. A finish that
// fails is undone whole: the phase says so first, should the undo be cut short too.
PackRecovery::Result Resolve(const CPackJournal& journal, PackPlan& plan, CPackMoves& moves,
                             std::vector<CString>& missing)
{
    if (plan.phase == PACK_CHECKING || plan.phase == PACK_STAGING) return PackRecovery::kRolledBack;
    if (plan.phase == PACK_MOVING) {
        if (moves.Finish(missing)) return missing.empty() ? PackRecovery::kFinished : PackRecovery::kIncomplete;
        missing.clear();
        plan.phase = PACK_ROLLING_BACK;
        journal.Write(plan);
    }
    if (!moves.RollBackAll(missing)) {
        missing.clear();
        return PackRecovery::kUnresolved;
    }
    return missing.empty() ? PackRecovery::kRolledBack : PackRecovery::kNotUndone;
}

// On the disk before the journal goes: a start killed before it tells leaves it to the next.
void Record(const CPackJournal& journal, const CPackReports& reports, PackRecovery& recovery)
{
    recovery.journalState = CFileStamp::Of(journal.Path());
    recovery.recorded = reports.Add(recovery);
}

// A journal that cannot be trusted, or whose undo can go no further: it goes aside as it is, under
// a name nothing holds, and with it every staging folder stays, where the files that the pack
// replaced may wait, until the user deletes it.
PackRecovery SetAside(const CPackJournal& journal, const CPackReports& reports, PackRecovery recovery,
                      PackRecovery::Result result)
{
    recovery.result = result;
    recovery.setAside = journal.FreeSetAsidePath();
    if (!recovery.setAside.IsEmpty()) {
        Record(journal, reports, recovery);
        if (journal.SetAsideAs(recovery.setAside)) return recovery;
    }
    recovery.result = PackRecovery::kUnresolved;
    recovery.setAside.Empty();
    recovery.missing.clear();
    Record(journal, reports, recovery);
    return recovery;
}

} // namespace

// A journal that cannot be trusted is set aside once; while it stays there, so does every staging
// folder, where the files the pack replaced may wait.
PackRecovery RecoverPackInstallation(const CString& applicationFolder)
{
    const CPackJournal journal(applicationFolder);
    const CPackReports reports(applicationFolder);
    PackRecovery recovery;
    recovery.journal = journal.Path();
    if (!journal.Exists()) {
        journal.Remove();  // a write of it that a kill cut
        if (!journal.HasSetAside()) RemoveEveryPackStaging(applicationFolder);
        return recovery;
    }
    PackPlan plan;
    if (!journal.Read(plan)) return SetAside(journal, reports, recovery, PackRecovery::kSetAside);
    recovery.pack = plan.pack;
    CPackMoves moves(applicationFolder, plan);
    recovery.result = Resolve(journal, plan, moves, recovery.missing);
    if (recovery.result == PackRecovery::kNotUndone) return SetAside(journal, reports, recovery, PackRecovery::kNotUndone);
    Record(journal, reports, recovery);
    if (recovery.result == PackRecovery::kUnresolved) return recovery;
    // Gone before the staging: a staged file gone would read as moved to a later undo.
    journal.Remove();
    RemovePackStaging(applicationFolder, plan.staging);
    return recovery;
}
