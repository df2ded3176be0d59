#include "PackMoves.h"
#include "FilePath.h"
#include "SafeEntryName.h"
#include "ZipArchive.h"

#include <algorithm>
#include <cstddef>

namespace {

// A rename whose source is not there: that step was taken already, or has nothing to take.
BOOL MovedOrNothingThere(const CString& from, const CString& to)
{
    return MoveFileExA(from, to, 0) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

} // namespace

CPackMoves::CPackMoves(const CString& baseFolder, const PackPlan& plan)
    : m_baseFolder(WithBackslash(baseFolder)), m_plan(plan) {}

// Kept aside only once: a resumed move finds the earlier file kept already, and the target empty.
// Only a file is kept aside: a folder there (made since the checks) would go with the staging.
BOOL CPackMoves::Forward(size_t index)
{
    const PackMove& move = m_plan.moves[index];
    if (move.staged.IsEmpty()) return MakeFolder(move.target);
    if (!MakeFolder(EntryFolderPart(move.target))) return FALSE;
    const CString target = Full(move.target);
    const DWORD attributes = GetFileAttributesA(target);
    const bool held = attributes != INVALID_FILE_ATTRIBUTES;
    if (held && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return FALSE;
    if (held && !MovedOrNothingThere(target, Full(move.kept))) {
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return FALSE;
    }
    return MoveFileExA(Full(move.staged), target, MOVEFILE_REPLACE_EXISTING);
}

BOOL CPackMoves::Finish(std::vector<CString>& missing)
{
    for (size_t index = 0; index < m_plan.moves.size(); ++index) {
        const PackMove& move = m_plan.moves[index];
        if (IsStaged(move)) {
            if (!Forward(index)) return FALSE;
        } else if (!HoldsStagedFile(move)) {
            missing.push_back(move.target);
            if (!Exists(move.target)) MovedOrNothingThere(Full(move.kept), Full(move.target));
        }
    }
    return TRUE;
}

// Every move is undone even when one fails, so that as much as can be is back.
BOOL CPackMoves::RollBack(size_t count, std::vector<CString>& left)
{
    BOOL undone = TRUE;
    const size_t leftBefore = left.size();
    for (size_t index = count; index-- > 0;) {
        const UndoResult result = Undo(m_plan.moves[index]);
        if (result == UNDO_FAILED) undone = FALSE;
        if (result == UNDO_LEFT) left.push_back(m_plan.moves[index].target);
    }
    std::reverse(left.begin() + static_cast<std::ptrdiff_t>(leftBefore), left.end());
    for (size_t index = m_plan.madeFolders.size(); index-- > 0;) RemoveDirectoryA(Full(m_plan.madeFolders[index]));
    return undone;
}

// The new file goes back to where it was staged, so that a second undo finds it staged and
// leaves the target alone; then the kept file goes back in its place. A staged file that has gone
// is only the target's when the target holds it: any other file there (the user's, which the
// installation never reached) stays, and so does the pack's once its staging folder is gone, or
// once the file it replaced has gone from where it was kept (the pack's is better than none).
CPackMoves::UndoResult CPackMoves::Undo(const PackMove& move)
{
    if (move.staged.IsEmpty()) return UNDO_DONE;
    const CString target = Full(move.target);
    if (!IsStaged(move)) {
        if (HoldsStagedFile(move)) {
            if (move.replaces && !Exists(move.kept)) return UNDO_LEFT;
            if (!MoveFileExA(target, Full(move.staged), 0))
                return Exists(EntryFolderPart(move.staged)) ? UNDO_FAILED : UNDO_LEFT;
        } else if (Exists(move.target)) {
            return UNDO_LEFT;
        }
    }
    if (Exists(move.kept)) return MoveFileExA(Full(move.kept), target, 0) ? UNDO_DONE : UNDO_FAILED;
    // Nothing kept: the target was new, or is back already, unless the file it held has gone.
    return move.replaces && !Exists(move.target) ? UNDO_LEFT : UNDO_DONE;
}

BOOL CPackMoves::Exists(const CString& relative) const
{
    return GetFileAttributesA(Full(relative)) != INVALID_FILE_ATTRIBUTES;
}

BOOL CPackMoves::IsStaged(const PackMove& move) const
{
    return move.staged.IsEmpty() || Exists(move.staged);
}

// The file as it was staged: its size and write time (FAT keeps write times to two seconds).
BOOL CPackMoves::HoldsStagedFile(const PackMove& move) const
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(Full(move.target), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    const ULONGLONG size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    const ULONGLONG written = (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    const ULONGLONG tolerance = 2 * 10000000ULL;
    const ULONGLONG apart = written > move.written ? written - move.written : move.written - written;
    return size == move.size && apart <= tolerance;
}

// Entries come in the archive's order, where files of one folder mostly follow each other.
BOOL CPackMoves::MakeFolder(const CString& folder)
{
    if (folder.IsEmpty() || folder.CompareNoCase(m_lastFolder) == 0) return TRUE;
    if (!CreateFolderPath(m_baseFolder, folder)) return FALSE;
    m_lastFolder = folder;
    return TRUE;
}
