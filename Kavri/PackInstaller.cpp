#include "PackInstaller.h"
#include "SafeEntryName.h"
#include "WorkingSet.h"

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

} // namespace

CPackInstaller::CPackInstaller(IPackHost& host, const CString& applicationFolder)
    : m_host(host), m_baseFolder(applicationFolder)
{
    if (m_baseFolder.Right(1) != "\\") m_baseFolder += '\\';
}

BOOL CPackInstaller::IsPackPath(const CString& path)
{
    CString upper = path;
    upper.MakeUpper();
    return upper.Find(".LIXPACK") >= 0 || upper.Find(".LIXSKINPACK") >= 0
        || upper.Find(".LIXTRADPACK") >= 0;
}

void CPackInstaller::Install(const CString& path)
{
    if (!IsPackPath(path)) {
        m_host.ShowMessageBox(m_host.GetText("MsgBadFileName"), MB_OK);
    } else if (m_host.ShowMessageBox("Install " + path.Mid(path.ReverseFind('\\') + 1), MB_YESNO)
               == IDYES) {
        m_host.SaveAndCloseAllLixes();
        InstallArchive(path);
        m_host.RestoreAfterInstall();
    }
    TrimWorkingSet();
}

void CPackInstaller::InstallArchive(const CString& path)
{
    m_failures.Empty();
    CreateDirectoryA(m_baseFolder, nullptr);
    CString packName = FileSystemName(path);
    HZIPARCHIVE archive = OpenZipArchive(static_cast<const char*>(path), 0, ZIP_MODE_FILE,
                                         m_baseFolder);
    if (!archive) {
        ShowOutcome(packName, FALSE);
        return;
    }
    ZipEntryInfo count;
    GetZipEntry(archive, -1, &count);
    if (CheckEntries(archive, count.index)) ExtractEntries(archive, count.index);
    ShowOutcome(packName, m_failures.IsEmpty());
    CloseZipArchive(archive);
}

BOOL CPackInstaller::CheckEntries(HZIPARCHIVE archive, int count)
{
    BOOL passed = TRUE;
    for (int index = 0; index < count; ++index) {
        ZipEntryInfo entry;
        if (!ReadEntry(archive, index, entry) || !CheckEntry(entry)) passed = FALSE;
    }
    return passed;
}

// An entry that cannot even be read is named by its position.
BOOL CPackInstaller::ReadEntry(HZIPARCHIVE archive, int index, ZipEntryInfo& entry)
{
    if (GetZipEntry(archive, index, &entry) == ZIP_OK) return TRUE;
    CString what;
    what.Format("#%d", index);
    NoteFailure(what);
    return FALSE;
}

// FALSE when the entry would stop the installation. A refused name is noted but only skipped.
BOOL CPackInstaller::CheckEntry(const ZipEntryInfo& entry)
{
    if (!IsSafeEntryName(m_baseFolder, entry.name)) {
        NoteFailure(entry.name);
        return TRUE;
    }
    CString target = TargetPath(entry.name);
    DWORD attributes = GetFileAttributesA(target);
    if (attributes == INVALID_FILE_ATTRIBUTES) return TRUE;  // nothing there to replace

    BOOL existingFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    BOOL replaceable;
    if (IsFolderEntry(entry) || existingFolder)
        replaceable = IsFolderEntry(entry) == existingFolder;  // only a folder meets a folder
    else if (IsLibraryName(entry.name))
        replaceable = CheckLibrary(entry, target);
    else
        replaceable = CanReplace(target);
    if (!replaceable) NoteFailure(entry.name);
    return replaceable;
}

// A library that is loaded, here or anywhere, cannot be replaced: the user has to unload it.
BOOL CPackInstaller::CheckLibrary(const ZipEntryInfo& entry, const CString& target)
{
    if (!m_host.IsLibraryLoaded(target) && CanReplace(target)) return TRUE;
    CString text = m_host.GetText("MsgUnloadLixBeforeInstall");
    text.Replace("$LIX", entry.name);
    m_host.ShowMessageBox(text, MB_OK);
    return FALSE;
}

void CPackInstaller::ExtractEntries(HZIPARCHIVE archive, int count)
{
    for (int index = 0; index < count; ++index) {
        ZipEntryInfo entry;
        if (!ReadEntry(archive, index, entry)) continue;
        if (!IsSafeEntryName(m_baseFolder, entry.name)) continue;  // noted by the check
        BOOL done = IsFolderEntry(entry)
                  ? ExtractZipEntry(archive, index, entry.name, 0, ZIP_MODE_FILE) == ZIP_OK
                  : ExtractFileEntry(archive, entry);
        if (!done) NoteFailure(entry.name);
    }
}

// Into a new file beside the target first, so that the old file stays whole until the new one is.
BOOL CPackInstaller::ExtractFileEntry(HZIPARCHIVE archive, const ZipEntryInfo& entry)
{
    CString target = TargetPath(entry.name);
    CString folder = RelativePath(EntryFolderPart(entry.name));
    if (!folder.IsEmpty() && !CreateFolderPath(m_baseFolder, folder)) return FALSE;
    char temporary[MAX_PATH];
    if (!GetTempFileNameA(m_baseFolder + folder, "kvp", 0, temporary)) return FALSE;
    CString relative = temporary;
    relative = relative.Mid(relative.ReverseFind('\\') + 1);
    if (!folder.IsEmpty()) relative = folder + "\\" + relative;
    BOOL done = ExtractZipEntry(archive, entry.index, relative.GetBuffer(), 0, ZIP_MODE_FILE)
                    == ZIP_OK
             && MoveFileExA(temporary, target, MOVEFILE_REPLACE_EXISTING);
    if (!done) DeleteFileA(temporary);
    return done;
}

CString CPackInstaller::TargetPath(const char* entryName) const
{
    return m_baseFolder + RelativePath(entryName);
}

void CPackInstaller::NoteFailure(const char* what)
{
    m_failures += "\n";
    m_failures += what;
}

void CPackInstaller::ShowOutcome(const CString& packName, BOOL succeeded)
{
    CString text = packName + " ";
    text += m_host.GetText(succeeded ? "MsgPackLoadedOK" : "MsgPackLoadedKO");
    if (!m_failures.IsEmpty()) text += "\n" + m_failures;  // a blank line, then what failed
    m_host.ShowMessageBox(text, MB_OK);
}
