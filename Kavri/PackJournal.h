#pragma once
// The journal of a pack installation: a file in the application folder that tells, at every
// instant, how far the installation went and how to finish or undo it, so that a host killed in
// the middle sets it right at its next start (CPackRecovery).
//
// It is a checked text file (CCheckedTextFile): a kill at any instant leaves the journal before or
// the journal after, never a part of one. Its lines, every path relative to the application
// folder:
//
//     Kavri pack journal 2
//     Phase=moving
//     Pack=Neu.lixpack
//     Staging=Temp\kvp1F.tmp
//     Made=PlugLix\Neu                      a folder that the installation makes
//     Move=Temp\kvp1F.tmp\0\3|PlugLix\Neu\Neu.lix|Temp\kvp1F.tmp\0\3.old|1024|1D6F2A3B4C5D6E7|1
//     Move=|PlugLix\Neu\Skin||0|0|0          a folder entry: nothing staged, nothing kept
//     End=8A1B2C3D                          the checksum of every line before it
//
// A move takes the staged file (the first path) to its target (the second); the file that the
// target held is first kept aside at the third path, so that it can be put back. The staged
// file's size and write time tell, once it has gone, whether the target holds it; the last field,
// whether the target held a file when the moves were planned, tells a kept file that was never
// made from one that has been deleted since. A journal of an earlier version, written without
// that field, reads as if no target held a file.
//
// Only a journal that reads back whole, with its checksum, and whose staged and kept files all lie
// in its own staging folder is acted on: a journal changed or cut after it was written could name
// any file of the user's.
#include "CheckedTextFile.h"

#include <vector>

// How far an installation went. Until the phase is "moving" (the commit), the application folder
// is untouched and a cut installation is undone; from the commit on, it is finished.
enum PackPhase
{
    PACK_CHECKING,      // the files that the pack replaces are checked: nothing is written
    PACK_STAGING,       // the entries are extracted into the staging folder under Temp
    PACK_MOVING,        // every entry staged: the staged files go over their targets
    PACK_ROLLING_BACK,  // the moves are undone (a cancel, a move that failed)
};

struct PackMove
{
    CString staged;         // empty for a folder entry
    CString target;
    CString kept;           // where the target's former file waits; empty for a folder entry
    ULONGLONG size = 0;     // the staged file's
    ULONGLONG written = 0;  // the staged file's write time, as a FILETIME's 100 ns steps
    BOOL replaces = FALSE;  // the target held a file when the moves were planned
};

// What the journal holds.
struct PackPlan
{
    PackPhase phase = PACK_CHECKING;
    CString pack;                      // the pack's name as the user is told it
    CString staging;                   // the staging folder, once named
    std::vector<CString> madeFolders;  // each after the folder it is in
    std::vector<PackMove> moves;       // in the archive's order
};

class CPackJournal
{
public:
    // applicationFolder: with or without a trailing backslash.
    explicit CPackJournal(const CString& applicationFolder);

    BOOL Exists() const;
    // FALSE when it could not be written whole, or when a field holds a control character (a line
    // end) or a "|", which would read back as other lines or fields: the journal before it stands
    // then.
    BOOL Write(const PackPlan& plan) const;
    // FALSE when it cannot be read whole, does not match its checksum, gives the phase, the pack
    // or the staging twice, or names a path that leads out of the application folder, or a staged
    // or kept file outside its staging folder.
    BOOL Read(PackPlan& plan) const;
    // The journal and any write of it that a kill cut short.
    void Remove() const { m_file.Remove(); }

    // A journal that cannot be acted on is renamed, as it is, so that no start acts on it again:
    // to "KavriPack.Journal.Damaged", or when anything is there already (one set aside before, a
    // folder), to the first of "KavriPack.Journal.Damaged.2", ".3"... that nothing holds. Empty
    // when every one of them is taken.
    CString FreeSetAsidePath() const;
    // FALSE when the journal could not be renamed to that path; nothing there is ever replaced.
    BOOL SetAsideAs(const CString& path) const;
    // Whether a journal set aside is left: a file of such a name (a folder is none).
    BOOL HasSetAside() const;

    const CString& Path() const { return m_file.Path(); }

    // Whether a path relative to the application folder names the journal or a file beside it
    // of the same name (its write, those set aside, what a start has to tell of it): no pack may
    // put a file there.
    static BOOL IsJournalName(const CString& relativePath);

    static const char* const kFileName;

private:
    static BOOL CanWrite(const PackPlan& plan);
    BOOL ReadLine(const CString& key, const CString& value, PackPlan& plan, unsigned& keysRead) const;
    BOOL ReadMove(const CString& value, const CString& staging, PackMove& move) const;
    BOOL IsInside(const CString& path) const;
    BOOL IsStagingFolder(const CString& path) const;

    CString m_baseFolder;  // with a trailing backslash
    CCheckedTextFile m_file;
};
