#include "PackJob.h"
#include "FilePath.h"
#include "PackMoves.h"
#include "PackStaging.h"
#include "SafeEntryName.h"

#include <set>
#include <string>

const PackLimits kPackLimits = { 5000, 256ULL * 1024 * 1024 };

namespace {

// What a pack's own name is shown as: the name the file system reports for it.
CString FileSystemName(const CString& path)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE) return path.Mid(path.ReverseFind('\\') + 1);
    FindClose(search);
    return found.cFileName;
}

CString RelativePath(const char* entryName)
{
    CString path = entryName;
    path.Replace('/', '\\');
    return path;
}

// Looked for in the entry's name only: the application folder's own name does not count.
BOOL IsLibraryName(const char* entryName)
{
    CString upper = entryName;
    return upper.MakeUpper().Find(".LIX") >= 0;
}

// Opening the file for writing and deleting, shared with nobody, fails when anything holds it or
// it is read-only: then moving a new file over it would fail too.
BOOL CanReplace(const CString& path)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE | DELETE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    CloseHandle(file);
    return TRUE;
}

BOOL IsFolderEntry(const ZipEntryInfo& entry)
{
    return (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

PackEntryFault SkippedFor(EntryNameFault name)
{
    if (name == ENTRY_NAME_OUTSIDE) return PACK_NAME_OUTSIDE;
    return name == ENTRY_NAME_TOO_LONG ? PACK_NAME_TOO_LONG : PACK_NAME_INVALID;
}

} // namespace

CPackJob::CPackJob(const CString& path, const CString& baseFolder,
                   const std::vector<CString>& loadedLibraries)
    : m_path(path), m_baseFolder(WithBackslash(baseFolder)), m_loadedLibraries(loadedLibraries),
      m_stepHook(SharedStepHook()), m_flush(SharedFileFlush()), m_archive(nullptr), m_targets(m_baseFolder),
      m_journal(baseFolder), m_madeTempFolder(FALSE),
      m_steps(0), m_stepsDone(0), m_percent(0), m_cancel(false)
{}

CPackJob::~CPackJob() { CloseArchive(); }

CPackJob::StepHook& CPackJob::SharedStepHook()
{
    static StepHook hook;
    return hook;
}

CPackJob::FileFlush& CPackJob::SharedFileFlush()
{
    static FileFlush flush;
    return flush;
}

// A journal left means an installation cut short that a start could not set right yet: another
// one now would overwrite the only record of what is left to finish or undo.
BOOL CPackJob::CheckDirectory()
{
    m_outcome.packName = FileSystemName(m_path);
    if (m_journal.Exists()) {
        m_outcome.refusal = PACK_JOURNAL_LEFT;
        m_outcome.refusedEntry = m_journal.Path();
        return FALSE;
    }
    CreateDirectoryA(m_baseFolder, nullptr);
    m_archive = OpenZipArchive(static_cast<const char*>(m_path), 0, ZIP_MODE_FILE, m_baseFolder);
    if (!m_archive) return FALSE;
    m_outcome.opened = TRUE;
    ZipEntryInfo count;
    GetZipEntry(m_archive, -1, &count);
    BOOL passed = FALSE;
    if (count.index > kPackLimits.maxEntries)
        m_outcome.refusal = PACK_TOO_MANY_ENTRIES;
    else
        passed = ReadDirectory(count.index);
    if (!passed) CloseArchive();
    return passed;
}

// The journal is gone before the staging: a staged file gone would read as moved to a later
// undo. A file that could not be put back keeps both for the next start.
void CPackJob::Run(std::function<void(int percent)> progressChanged)
{
    m_progressChanged = std::move(progressChanged);
    m_steps = 3 * static_cast<int>(m_entries.size());
    m_plan.pack = m_outcome.packName;
    if (!WriteJournal(PACK_CHECKING)) {
        NoteFailure(CPackJournal::kFileName, PACK_NO_JOURNAL);
    } else {
        if (CheckEntries() && StageEntries()) MoveEntries();
        if (!m_outcome.undoLeft) {
            m_journal.Remove();
            RemoveStaging();
        }
    }
    CloseArchive();
}

void CPackJob::CloseArchive()
{
    if (m_archive) CloseZipArchive(m_archive);
    m_archive = nullptr;
}

BOOL CPackJob::Stopped()
{
    if (m_cancel) m_outcome.cancelled = TRUE;
    return m_outcome.cancelled;
}

void CPackJob::Step(PackPhase phase, size_t step)
{
    if (m_stepHook) m_stepHook(*this, phase, static_cast<int>(step));
}

void CPackJob::Advance()
{
    int percent = m_steps > 0 ? ++m_stepsDone * 100 / m_steps : 100;
    if (percent == m_percent) return;
    m_percent = percent;
    if (m_progressChanged) m_progressChanged(m_percent);
}

BOOL CPackJob::WriteJournal(PackPhase phase)
{
    m_plan.phase = phase;
    return m_journal.Write(m_plan);
}

// --- The directory, widgets still up: nothing is written ----------------------------------------

BOOL CPackJob::ReadDirectory(int count)
{
    BOOL passed = TRUE;
    ULONGLONG total = 0;
    m_entries.reserve(count);
    for (int index = 0; index < count; ++index) {
        if (Stopped()) return FALSE;
        ZipEntryInfo entry;
        if (!ReadEntry(index, entry)) {
            passed = FALSE;
            continue;
        }
        if (!CheckSize(entry, total)) return FALSE;  // refused whole: nothing else to tell
        if (IsLoadedLibraryEntry(entry)) passed = FALSE;
        m_entries.push_back(entry);
    }
    return passed;
}

// --- Checking, widgets closed: nothing is written -----------------------------------------------

BOOL CPackJob::CheckEntries()
{
    BOOL passed = TRUE;
    m_installed.assign(m_entries.size(), false);
    for (size_t index = 0; index < m_entries.size(); ++index) {
        Step(PACK_CHECKING, index);
        if (Stopped()) return FALSE;
        BOOL install = FALSE;
        if (!CheckEntry(m_entries[index], install)) passed = FALSE;
        m_installed[index] = install != FALSE;
        Advance();
    }
    return passed;
}

// The sizes that the directory gives, which extraction never lets an entry pass.
BOOL CPackJob::CheckSize(const ZipEntryInfo& entry, ULONGLONG& total)
{
    if (!IsInstallable(entry)) return TRUE;  // never extracted
    total += static_cast<ULONGLONG>(entry.uncompressedSize);
    if (total <= kPackLimits.maxBytes) return TRUE;
    m_outcome.refusal = PACK_TOO_LARGE;
    m_outcome.refusedEntry = entry.name;
    return FALSE;
}

// FALSE when the entry would stop the installation. A refused name is noted but only skipped;
// `install` tells whether the entry is installed.
BOOL CPackJob::CheckEntry(const ZipEntryInfo& entry, BOOL& install)
{
    if (IsSkippedForItsName(entry)) return TRUE;
    switch (m_targets.Meet(RelativePath(entry.name), IsFolderEntry(entry))) {
    case PACK_TARGET_NAMED_BEFORE:  // two moves to one file: the later would keep the earlier aside
        NoteFailure(entry.name, PACK_NAME_TWICE);
        return TRUE;
    case PACK_TARGET_CLASH:
        NoteFailure(entry.name, PACK_FOLDER_CLASH);
        return FALSE;
    case PACK_TARGET_FREE:
        break;
    }
    install = TRUE;
    const CString target = TargetPath(entry.name);
    DWORD attributes = GetFileAttributesA(target);
    if (attributes == INVALID_FILE_ATTRIBUTES) return TRUE;  // nothing there to replace

    BOOL existingFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    BOOL replaceable;
    PackEntryFault fault;
    if (IsFolderEntry(entry) || existingFolder) {
        replaceable = IsFolderEntry(entry) == existingFolder;  // only a folder meets a folder
        fault = PACK_FOLDER_CLASH;
    } else if (IsLibraryName(entry.name)) {
        replaceable = CheckLibrary(entry, target);
        fault = PACK_LIBRARY_IN_USE;
    } else {
        replaceable = CanReplace(target);
        fault = PACK_TARGET_IN_USE;
    }
    if (!replaceable) NoteFailure(entry.name, fault);
    return replaceable;
}

// Whether the entry's name alone keeps it out; noted with the reason when it does.
BOOL CPackJob::IsSkippedForItsName(const ZipEntryInfo& entry)
{
    const EntryNameFault name = CheckEntryName(m_baseFolder, entry.name);
    PackEntryFault fault;
    if (entry.nameNotInCodePage)
        fault = PACK_NAME_NOT_IN_CODE_PAGE;
    else if (name != ENTRY_NAME_SAFE)
        fault = SkippedFor(name);
    else if (IsReservedTarget(TargetPath(entry.name)))
        fault = PACK_NAME_RESERVED;
    else
        return FALSE;
    NoteFailure(entry.name, fault);
    return TRUE;
}

// The installation's own journal and staging are out of a pack's reach, by their names and by
// any other name the file system gives them (a short name such as "KAVRIP~1.JOU").
BOOL CPackJob::IsReservedTarget(const CString& target) const
{
    const CString relative = target.Mid(m_baseFolder.GetLength());
    if (CPackJournal::IsJournalName(relative) || IsInPackStaging(relative)) return TRUE;
    char longPath[MAX_PATH];
    const DWORD length = GetLongPathNameA(target, longPath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return FALSE;  // nothing there yet
    const CString longRelative = CString(longPath).Mid(m_baseFolder.GetLength());
    return CPackJournal::IsJournalName(longRelative) || IsInPackStaging(longRelative);
}

// Whether an entry's name alone lets it be installed.
BOOL CPackJob::IsInstallable(const ZipEntryInfo& entry) const
{
    if (entry.nameNotInCodePage || !IsSafeEntryName(m_baseFolder, entry.name)) return FALSE;
    const CString relative = RelativePath(entry.name);
    return !CPackJournal::IsJournalName(relative) && !IsInPackStaging(relative);
}

// A library that is loaded, here or anywhere, cannot be replaced: the user has to unload it.
BOOL CPackJob::CheckLibrary(const ZipEntryInfo& entry, const CString& target)
{
    if (!IsLibraryLoaded(target) && CanReplace(target)) return TRUE;
    m_outcome.loadedLibraries.push_back(entry.name);
    return FALSE;
}

BOOL CPackJob::IsLibraryLoaded(const CString& path) const
{
    for (const CString& loaded : m_loadedLibraries)
        if (loaded.CompareNoCase(path) == 0) return TRUE;
    return FALSE;
}

// What the host's own list tells before any widget is closed.
BOOL CPackJob::IsLoadedLibraryEntry(const ZipEntryInfo& entry)
{
    if (!IsInstallable(entry) || !IsLibraryName(entry.name) || !IsLibraryLoaded(TargetPath(entry.name)))
        return FALSE;
    m_outcome.loadedLibraries.push_back(entry.name);
    NoteFailure(entry.name, PACK_LIBRARY_IN_USE);
    return TRUE;
}

// --- Staging: every file extracted under Temp, the application folder still untouched -----------

BOOL CPackJob::StageEntries()
{
    if (!MakeStagingFolder()) {
        NoteFailure("Temp", PACK_NO_STAGING);
        return FALSE;
    }
    BOOL staged = TRUE;
    for (size_t index = 0; index < m_entries.size(); ++index) {
        Step(PACK_STAGING, index);
        if (Stopped()) return FALSE;
        const ZipEntryInfo& entry = m_entries[index];
        if (m_installed[index]) {
            int result = StageEntry(entry);
            if (result != ZIP_OK) {
                NoteFailure(entry.name, result == ZIP_MISMATCH ? PACK_DATA_MISMATCH : PACK_NOT_EXTRACTED);
                staged = FALSE;
            }
        }
        Advance();
    }
    return staged;
}

// A folder entry is only noted: it is made when the files are moved. Files are staged a hundred
// to a folder: making a file in a folder of thousands costs a walk through all of them. Gives the
// zip adapter's result.
int CPackJob::StageEntry(const ZipEntryInfo& entry)
{
    const int filesPerFolder = 100;
    const FILETIME& time = entry.writeTime;
    StagedEntry staged = { entry.name, CString(), static_cast<ULONGLONG>(entry.uncompressedSize),
                           (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime };
    if (!IsFolderEntry(entry))
        staged.file.Format("%s\\%d\\%d", static_cast<const char*>(m_plan.staging),
                           entry.index / filesPerFolder, entry.index);
    m_staged.push_back(staged);  // first: a file left half written is removed with the others
    return IsFolderEntry(entry) ? ZIP_OK : ExtractAndFlush(entry, staged.file);
}

// On the disk before the journal says the moves may begin: after a power cut, a staged file that
// the disk never got would read as moved, and its target's former file go with the staging.
int CPackJob::ExtractAndFlush(const ZipEntryInfo& entry, const CString& file)
{
    CreateFolderPath(m_baseFolder, EntryFolderPart(file));
    HANDLE handle = CreateFileA(m_baseFolder + file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return ZIP_NO_FILE;
    int result = ExtractZipEntry(m_archive, entry.index, handle, 0, ZIP_MODE_HANDLE);
    if (result == ZIP_OK && !(m_flush ? m_flush(handle) : FlushFileBuffers(handle))) result = ZIP_WRITE;
    CloseHandle(handle);
    return result;
}

// The journal names the folder before it is made, so that a start after a kill finds it.
BOOL CPackJob::MakeStagingFolder()
{
    m_plan.staging = ReservePackStaging(m_baseFolder, m_madeTempFolder);
    return !m_plan.staging.IsEmpty() && WriteJournal(PACK_STAGING) && MakePackStaging(m_baseFolder, m_plan.staging);
}

// What was staged and not moved, the files kept aside, and Temp when this job made it: only this
// job's own staging, never one that another installation left for a start to set right.
void CPackJob::RemoveStaging()
{
    RemovePackStaging(m_baseFolder, m_plan.staging);
    if (m_madeTempFolder) RemoveDirectoryA(m_baseFolder + "Temp");
}

// --- Moving: each staged file over its target, in the archive's order ---------------------------

// The commit: from the journal that names every move on, a cut installation is finished.
void CPackJob::MoveEntries()
{
    PlanMoves();
    if (!WriteJournal(PACK_MOVING)) {
        NoteFailure(CPackJournal::kFileName, PACK_NO_JOURNAL);
        return;
    }
    CPackMoves moves(m_baseFolder, m_plan);
    for (size_t index = 0; index < m_staged.size(); ++index) {
        Step(PACK_MOVING, index);
        if (Stopped()) {
            RollBack(moves, index);
            return;
        }
        if (!moves.Forward(index)) {  // kept aside perhaps, not replaced: undone too
            NoteFailure(m_staged[index].name, PACK_NOT_MOVED);
            RollBack(moves, index + 1);
            return;
        }
        Advance();
    }
    m_outcome.installed = !m_staged.empty();
}

// Every file goes to its target, the target's file to a name of its own beside the staged one;
// the folders that do not exist yet are noted, so that an undo removes them, and so are the
// targets that hold a file, so that an undo knows a kept file gone from one never made.
void CPackJob::PlanMoves()
{
    std::set<std::string> known;
    CString lastFolder;
    for (const StagedEntry& staged : m_staged) {
        PackMove move = { staged.file, RelativePath(staged.name), CString(), staged.size, staged.written };
        if (!staged.file.IsEmpty()) {
            move.kept = staged.file + ".old";
            move.replaces = GetFileAttributesA(m_baseFolder + move.target) != INVALID_FILE_ATTRIBUTES;
        }
        m_plan.moves.push_back(move);
        CString folder = staged.file.IsEmpty() ? move.target : RelativePath(EntryFolderPart(staged.name));
        folder.TrimRight('\\');
        if (folder.CompareNoCase(lastFolder) != 0) NoteMadeFolders(folder, known);
        lastFolder = folder;
    }
}

// The folder and those it is in, outermost first, each looked at once (`known` holds them
// upper-cased).
void CPackJob::NoteMadeFolders(const CString& folder, std::set<std::string>& known)
{
    for (int end = 0; end >= 0 && !folder.IsEmpty();) {
        end = folder.Find('\\', end + 1);
        const CString part = end < 0 ? folder : folder.Left(end);
        CString upper = part;
        if (!known.insert(static_cast<const char*>(upper.MakeUpper())).second) continue;
        if (GetFileAttributesA(m_baseFolder + part) == INVALID_FILE_ATTRIBUTES) m_plan.madeFolders.push_back(part);
    }
}

// The phase first: a start after a kill takes the undo up, not the moves. What could not be
// undone is left to the next start too, which tells the user what it is.
void CPackJob::RollBack(CPackMoves& moves, size_t count)
{
    WriteJournal(PACK_ROLLING_BACK);
    std::vector<CString> left;
    if (!moves.RollBack(count, left) || !left.empty()) m_outcome.undoLeft = TRUE;
}

// --- Shared --------------------------------------------------------------------------------------

// An entry that cannot even be read is named by its position.
BOOL CPackJob::ReadEntry(int index, ZipEntryInfo& entry)
{
    if (GetZipEntry(m_archive, index, &entry) == ZIP_OK) return TRUE;
    CString what;
    what.Format("#%d", index);
    NoteFailure(what, PACK_ENTRY_UNREADABLE);
    return FALSE;
}

CString CPackJob::TargetPath(const char* entryName) const
{
    return m_baseFolder + RelativePath(entryName);
}

void CPackJob::NoteFailure(const char* what, PackEntryFault fault)
{
    m_outcome.failures.push_back({ what, fault });
}
