#pragma once
// The moves of a committed pack installation (its journal's plan), made or undone from wherever
// a run stopped. Each step is one rename, and what stands on the disk tells which were made: a
// staged file that is gone was moved over its target when the target holds it (its size and write
// time), a kept file that is there holds what the target held before. So the same calls finish or
// undo an installation that a kill cut short.
#include "PackJournal.h"

#include <vector>

class CPackMoves
{
public:
    // The plan outlives this object; it is read, never changed.
    CPackMoves(const CString& baseFolder, const PackPlan& plan);

    // The move at that index, of a file still staged: the target's file kept aside, then the
    // staged file in its place; a folder entry's folder made.
    BOOL Forward(size_t index);
    // Every move not made yet, in order; FALSE at the first that fails. A file whose staged copy
    // has gone while its target does not hold it (the staging removed meanwhile) cannot be moved:
    // its target is named in `missing`, and gets its former file back if it is empty.
    BOOL Finish(std::vector<CString>& missing);
    // The first `count` moves undone, the last first, then the folders that the installation
    // made removed where they are empty. FALSE when a file could not be put back: the journal
    // keeps what is left to undo. A target is moved back only when it holds its staged file: one
    // whose staged file has gone while it holds another file, whose staged file's folder has gone,
    // or whose former file has gone from where it was kept, cannot be undone, is left as it is and
    // named in `left` (in the plan's order).
    BOOL RollBack(size_t count, std::vector<CString>& left);
    BOOL RollBackAll(std::vector<CString>& left) { return RollBack(m_plan.moves.size(), left); }

private:
    enum UndoResult
    {
        UNDO_DONE,
        UNDO_LEFT,    // cannot be undone: the target stays as it is
        UNDO_FAILED,  // a file could not be moved: a later undo may
    };

    UndoResult Undo(const PackMove& move);
    BOOL Exists(const CString& relative) const;
    BOOL MakeFolder(const CString& folder);
    BOOL IsStaged(const PackMove& move) const;
    BOOL HoldsStagedFile(const PackMove& move) const;
    CString Full(const CString& relative) const { return m_baseFolder + relative; }

    CString m_baseFolder;  // with a trailing backslash
    const PackPlan& m_plan;
    CString m_lastFolder;  // made or found by the last move: a move into it makes nothing
};
