#pragma once
// The file work of one pack installation, made to run on a worker: it asks nothing of the host and
// touches no window. What the user must be told is kept in the outcome, which goes to the
// user-interface thread once a part of the job has ended.
//
// It comes in two parts. The first reads the archive's directory while the widgets are still up,
// and refuses a pack that the directory alone shows cannot be installed: the number of entries
// and the bytes that the directory gives them against the limits, an entry that cannot be read,
// a library that the host has loaded. The second, once every widget is closed, is the
// installation, a transaction that its journal (CPackJournal) keeps from its first step: nothing
// is written until every entry has been checked (names that could reach outside the application
// folder, files and libraries that could not be replaced, a file and a folder of one name); then
// every file is extracted into a staging folder under Temp, never past the size the directory gave
// it; only when all of them came out whole are they moved over their targets, each target's former
// file kept aside until the end. A move that fails, or a cancel, puts every file back: the pack is installed whole or
// not at all, and a host killed meanwhile sets it right at its next start (CPackRecovery).
#include "CString.h"
#include "PackJournal.h"
#include "PackTargets.h"
#include "ZipArchive.h"

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <vector>

class CPackMoves;

// How much a pack may hold: far above any real pack, far below what would fill a disk or keep the
// installation going for minutes.
struct PackLimits
{
    int maxEntries;
    ULONGLONG maxBytes;  // extracted, all entries together
};

extern const PackLimits kPackLimits;

// Why a whole pack was refused before anything was written.
enum PackRefusal
{
    PACK_ACCEPTED,
    PACK_TOO_MANY_ENTRIES,
    PACK_TOO_LARGE,     // refusedEntry names the entry at which the total passed the limit
    PACK_JOURNAL_LEFT,  // an installation cut short is still to be set right; refusedEntry names its journal
};

// Why one entry was skipped (its name) or stopped the installation (all the others).
enum PackEntryFault
{
    PACK_NAME_OUTSIDE,      // the name leads outside the application folder
    PACK_NAME_INVALID,      // no file can have that name (a device, a stream, a final dot or space, a
                            // control character or one of < > " | ? *)
    PACK_NAME_NOT_IN_CODE_PAGE,  // given in UTF-8, with characters the ANSI code page cannot write
    PACK_NAME_TOO_LONG,     // the path it makes is too long
    PACK_NAME_RESERVED,     // the installation's own journal or staging
    PACK_NAME_TWICE,        // an earlier entry names the same file (in another letter case, say)
    PACK_ENTRY_UNREADABLE,  // its record in the archive cannot be read; named by its position
    PACK_TARGET_IN_USE,     // the file it replaces is in use or read-only
    PACK_LIBRARY_IN_USE,    // the library it replaces is loaded
    PACK_FOLDER_CLASH,      // a file where it makes a folder, or a folder where it makes a file
    PACK_NO_STAGING,        // nothing could be written under Temp; named "Temp"
    PACK_NO_JOURNAL,        // the installation's journal could not be written; named by its file
    PACK_DATA_MISMATCH,     // its data does not match its directory record: longer, or another checksum
    PACK_NOT_EXTRACTED,     // its data could not be extracted whole (damaged, or a full disk)
    PACK_NOT_MOVED,         // it could not be moved into place
};

struct PackFailure
{
    CString entry;
    PackEntryFault fault;
};

struct PackOutcome
{
    CString packName;                     // as the file system names the pack
    BOOL opened = FALSE;                  // the archive could be read
    BOOL cancelled = FALSE;
    PackRefusal refusal = PACK_ACCEPTED;
    CString refusedEntry;
    std::vector<CString> loadedLibraries; // names of library entries whose file is in use
    std::vector<PackFailure> failures;    // every entry skipped or refused, in the archive's order
    BOOL undoLeft = FALSE;                // a file moved could not be put back: the journal and the
                                          // staging stay for the next start
    BOOL installed = FALSE;               // every move made, of one entry at least

    BOOL Succeeded() const { return opened && refusal == PACK_ACCEPTED && failures.empty(); }
    // Refused, stopped with every file put back, or every entry skipped: entries skipped for
    // their names alone leave the others installed.
    BOOL NothingInstalled() const { return !Succeeded() && !undoLeft && !installed; }
};

class CPackJob
{
public:
    // Run on the job's thread before each entry of each phase of the installation, with the
    // entries that phase has done: lets tests hold the job there.
    using StepHook = std::function<void(const CPackJob& job, PackPhase phase, int step)>;
    // Puts a staged file's data on the disk (FlushFileBuffers): lets tests see when, and fail it.
    using FileFlush = std::function<BOOL(HANDLE file)>;

    // loadedLibraries: full paths of the libraries the host has loaded, which cannot be replaced.
    CPackJob(const CString& path, const CString& baseFolder, const std::vector<CString>& loadedLibraries);
    ~CPackJob();
    CPackJob(const CPackJob&) = delete;
    CPackJob& operator=(const CPackJob&) = delete;

    // The first part: TRUE when the installation may go on. The archive stays open for the
    // second part, so that nobody can change it in between.
    BOOL CheckDirectory();
    // The second part, after an accepted first one. progressChanged is called on the job's
    // thread with the percent of the work done, whenever it changes.
    void Run(std::function<void(int percent)> progressChanged);

    // From any thread: the job stops before its next entry; what it had staged is removed and
    // what it had moved put back.
    void Cancel() { m_cancel = true; }
    BOOL IsCancelled() const { return m_cancel; }

    // Once a part has returned.
    const PackOutcome& Outcome() const { return m_outcome; }

    // The hook of the jobs made from now on.
    static void SetStepHook(StepHook hook) { SharedStepHook() = std::move(hook); }
    // The flush of the jobs made from now on; an empty one restores FlushFileBuffers.
    static void SetFileFlush(FileFlush flush) { SharedFileFlush() = std::move(flush); }

private:
    struct StagedEntry
    {
        CString name;           // the entry's name as stored
        CString file;           // where it is staged, relative to the base folder; empty for a folder
        ULONGLONG size;         // the file's, as the directory gives it
        ULONGLONG written;      // its write time, as a FILETIME's 100 ns steps
    };

    BOOL ReadDirectory(int count);
    BOOL CheckSize(const ZipEntryInfo& entry, ULONGLONG& total);
    BOOL IsLoadedLibraryEntry(const ZipEntryInfo& entry);
    BOOL CheckEntries();
    BOOL CheckEntry(const ZipEntryInfo& entry, BOOL& install);
    BOOL IsInstallable(const ZipEntryInfo& entry) const;
    BOOL IsSkippedForItsName(const ZipEntryInfo& entry);
    BOOL IsReservedTarget(const CString& target) const;
    BOOL CheckLibrary(const ZipEntryInfo& entry, const CString& target);
    BOOL IsLibraryLoaded(const CString& path) const;
    BOOL StageEntries();
    int StageEntry(const ZipEntryInfo& entry);
    int ExtractAndFlush(const ZipEntryInfo& entry, const CString& file);
    BOOL MakeStagingFolder();
    void RemoveStaging();
    void MoveEntries();
    void PlanMoves();
    void NoteMadeFolders(const CString& folder, std::set<std::string>& known);
    void RollBack(CPackMoves& moves, size_t count);
    BOOL WriteJournal(PackPhase phase);
    BOOL ReadEntry(int index, ZipEntryInfo& entry);
    CString TargetPath(const char* entryName) const;
    void NoteFailure(const char* what, PackEntryFault fault);
    BOOL Stopped();
    void Step(PackPhase phase, size_t step);
    void Advance();
    void CloseArchive();
    static StepHook& SharedStepHook();
    static FileFlush& SharedFileFlush();

    CString m_path;
    CString m_baseFolder;  // the application folder with a trailing backslash
    std::vector<CString> m_loadedLibraries;
    std::function<void(int percent)> m_progressChanged;
    StepHook m_stepHook;
    FileFlush m_flush;

    HZIPARCHIVE m_archive;
    std::vector<ZipEntryInfo> m_entries;  // as the first part read them
    std::vector<bool> m_installed;        // for each entry: whether the checks let it be installed
    CPackTargets m_targets;               // what the entries checked so far make
    CPackJournal m_journal;
    PackPlan m_plan;
    BOOL m_madeTempFolder;
    std::vector<StagedEntry> m_staged;

    int m_steps;  // three for each entry: checked, staged, moved
    int m_stepsDone;
    int m_percent;
    std::atomic<bool> m_cancel;
    PackOutcome m_outcome;
};
