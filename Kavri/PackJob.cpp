#include "PackJob.h"
#include "SafeEntryName.h"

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
                   const std::vector<CString>& loadedLibraries,
                   std::function<void(int percent)> progressChanged)
    : m_path(path), m_baseFolder(baseFolder), m_loadedLibraries(loadedLibraries),
      m_progressChanged(progressChanged), m_madeTempFolder(FALSE), m_steps(0), m_stepsDone(0),
      m_percent(0), m_cancel(false)
{
    if (m_baseFolder.Right(1) != "\\") m_baseFolder += '\\';
}

void CPackJob::Run()
{
    m_outcome.packName = FileSystemName(m_path);
    CreateDirectoryA(m_baseFolder, nullptr);
    HZIPARCHIVE archive = OpenZipArchive(static_cast<const char*>(m_path), 0, ZIP_MODE_FILE,
                                         m_baseFolder);
    if (!archive) return;
    m_outcome.opened = TRUE;
    ZipEntryInfo count;
    GetZipEntry(archive, -1, &count);
    if (count.index > kPackLimits.maxEntries) {
        m_outcome.refusal = PACK_TOO_MANY_ENTRIES;
    } else {
        m_steps = 3 * count.index;
        if (CheckEntries(archive, count.index) && StageEntries(archive, count.index))
            MoveEntries();
        RemoveStaging();
    }
    CloseZipArchive(archive);
}

BOOL CPackJob::Stopped()
{
    if (m_cancel) m_outcome.cancelled = TRUE;
    return m_outcome.cancelled;
}

void CPackJob::Advance()
{
    int percent = m_steps > 0 ? ++m_stepsDone * 100 / m_steps : 100;
    if (percent == m_percent) return;
    m_percent = percent;
    if (m_progressChanged) m_progressChanged(m_percent);
}

// --- Checking: nothing is written ---------------------------------------------------------------

BOOL CPackJob::CheckEntries(HZIPARCHIVE archive, int count)
{
    BOOL passed = TRUE;
    ULONGLONG total = 0;
    for (int index = 0; index < count; ++index) {
        if (Stopped()) return FALSE;
        ZipEntryInfo entry;
        if (!ReadEntry(archive, index, entry)) {
            passed = FALSE;
        } else {
            if (!CheckSize(entry, total)) return FALSE;  // refused whole: nothing else to tell
            if (!CheckEntry(entry)) passed = FALSE;
        }
        Advance();
    }
    return passed;
}

// The sizes that the directory gives, which extraction never lets an entry pass.
BOOL CPackJob::CheckSize(const ZipEntryInfo& entry, ULONGLONG& total)
{
    if (!IsSafeEntryName(m_baseFolder, entry.name)) return TRUE;  // never extracted
    total += static_cast<ULONGLONG>(entry.uncompressedSize);
    if (total <= kPackLimits.maxBytes) return TRUE;
    m_outcome.refusal = PACK_TOO_LARGE;
    m_outcome.refusedEntry = entry.name;
    return FALSE;
}

// FALSE when the entry would stop the installation. A refused name is noted but only skipped.
BOOL CPackJob::CheckEntry(const ZipEntryInfo& entry)
{
    EntryNameFault name = CheckEntryName(m_baseFolder, entry.name);
    if (name != ENTRY_NAME_SAFE) {
        NoteFailure(entry.name, SkippedFor(name));
        return TRUE;
    }
    CString target = TargetPath(entry.name);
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

// --- Staging: every file extracted under Temp, the application folder still untouched -----------

BOOL CPackJob::StageEntries(HZIPARCHIVE archive, int count)
{
    if (!MakeStagingFolder()) {
        NoteFailure("Temp", PACK_NO_STAGING);
        return FALSE;
    }
    BOOL staged = TRUE;
    for (int index = 0; index < count; ++index) {
        if (Stopped()) return FALSE;
        ZipEntryInfo entry;
        if (!ReadEntry(archive, index, entry)) {
            staged = FALSE;
        } else if (IsSafeEntryName(m_baseFolder, entry.name)) {
            int result = StageEntry(archive, entry);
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
int CPackJob::StageEntry(HZIPARCHIVE archive, const ZipEntryInfo& entry)
{
    const int filesPerFolder = 100;
    StagedEntry staged = { entry.name, CString(), FALSE };
    if (!IsFolderEntry(entry))
        staged.file.Format("%s\\%d\\%d", static_cast<const char*>(m_stagingFolder),
                           entry.index / filesPerFolder, entry.index);
    m_staged.push_back(staged);  // first: a file left half written is removed with the others
    return IsFolderEntry(entry) ? ZIP_OK
                                : ExtractZipEntry(archive, entry.index, m_staged.back().file.GetBuffer(), 0, ZIP_MODE_FILE);
}

// A folder of our own under Temp, so that no staged file can meet a file of the pack.
BOOL CPackJob::MakeStagingFolder()
{
    CString temp = m_baseFolder + "Temp";
    m_madeTempFolder = CreateDirectoryA(temp, nullptr);
    char name[MAX_PATH];
    if (!GetTempFileNameA(temp, "kvp", 0, name)) return FALSE;
    DeleteFileA(name);
    if (!CreateDirectoryA(name, nullptr)) return FALSE;
    m_stagingFolder = CString(name).Mid(m_baseFolder.GetLength());
    return TRUE;
}

// Whatever was staged and not moved, the staging folders, and Temp when this job made it.
void CPackJob::RemoveStaging()
{
    for (const StagedEntry& staged : m_staged)
        if (!staged.file.IsEmpty() && !staged.moved) DeleteFileA(m_baseFolder + staged.file);
    CString lastFolder;
    for (const StagedEntry& staged : m_staged) {
        CString folder = EntryFolderPart(staged.file);
        if (!staged.file.IsEmpty() && folder != lastFolder) RemoveDirectoryA(m_baseFolder + folder);
        lastFolder = folder;
    }
    if (!m_stagingFolder.IsEmpty()) RemoveDirectoryA(m_baseFolder + m_stagingFolder);
    if (m_madeTempFolder) RemoveDirectoryA(m_baseFolder + "Temp");
}

// --- Moving: each staged file over its target, in the archive's order ---------------------------

void CPackJob::MoveEntries()
{
    for (StagedEntry& staged : m_staged) {
        if (Stopped()) return;
        if (!MoveEntry(staged)) NoteFailure(staged.name, PACK_NOT_MOVED);
        Advance();
    }
}

BOOL CPackJob::MoveEntry(StagedEntry& staged)
{
    if (staged.file.IsEmpty()) return CreateFolderPath(m_baseFolder, staged.name);
    CString folder = RelativePath(EntryFolderPart(staged.name));
    if (!folder.IsEmpty() && !CreateFolderPath(m_baseFolder, folder)) return FALSE;
    staged.moved = MoveFileExA(m_baseFolder + staged.file, TargetPath(staged.name), MOVEFILE_REPLACE_EXISTING);
    return staged.moved;
}

// --- Shared --------------------------------------------------------------------------------------

// An entry that cannot even be read is named by its position.
BOOL CPackJob::ReadEntry(HZIPARCHIVE archive, int index, ZipEntryInfo& entry)
{
    if (GetZipEntry(archive, index, &entry) == ZIP_OK) return TRUE;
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
