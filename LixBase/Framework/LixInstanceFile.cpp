#include "LixInstanceFile.h"
#include "Base64.h"
#include "LixFolders.h"
#include "CStdioFile.h"
#include "NumberText.h"

#include <initializer_list>
#include <stdlib.h>

namespace {

const int kFlagLineLength = 19;
const int kAlarmTimeLength = 14;

// One letter of the flag line: set, clear, or any other letter leaves the flag as it is.
void ApplyFlag(char letter, char set, BOOL& flag)
{
    if (letter == set) flag = TRUE;
    else if (letter == 'N') flag = FALSE;
}

CString FlagLine(const LixInstanceState& s)
{
    CString line;
    line += s.topMost ? 'T' : 'N';
    line += s.locked ? 'L' : 'N';
    line += s.hidden ? 'H' : 'N';
    line += s.alarmOn ? 'A' : 'N';
    line += s.tabMode ? 'T' : 'N';
    return line + s.alarmTime;
}

// An alarm time that is no date and time of day is read as no alarm.
void ApplyFlagLine(const CString& line, LixInstanceState& s)
{
    if (line.GetLength() != kFlagLineLength) return;
    ApplyFlag(line[0], 'T', s.topMost);
    ApplyFlag(line[1], 'L', s.locked);
    ApplyFlag(line[2], 'H', s.hidden);
    ApplyFlag(line[3], 'A', s.alarmOn);
    ApplyFlag(line[4], 'T', s.tabMode);
    s.alarmTime = line.Right(kAlarmTimeLength);
    SYSTEMTIME time;
    if (!CLixInstanceFile::ParseTimeStamp(s.alarmTime, &time)) {
        s.alarmOn = FALSE;
        s.alarmTime = CLixInstanceFile::kNoAlarm;
    }
}

// A skin is a folder beside the others: an empty name or one that leads elsewhere is no skin.
BOOL IsPlainFolderName(const CString& name)
{
    return !name.IsEmpty() && name != "." && name != ".." && name.FindOneOf("\\/:") < 0;
}

bool EnsureFolder(const CString& folder)
{
    return CreateDirectoryA(folder, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// Reads the next line; FALSE at the end of the file.
BOOL NextLine(CStdioFile& file, CString& line) { return file.ReadString(line); }

// Lines 1 to 3 name the file: "A", the id and the library name, letter case ignored.
BOOL ReadIdentity(CStdioFile& file, const CString& id, const CString& name)
{
    CString line;
    const CString expected[3] = { "A", id, name };
    for (const CString& want : expected)
        if (!NextLine(file, line) || line.CompareNoCase(want) != 0) return FALSE;
    return TRUE;
}

// The instance file itself can be read (as the decoder opens it): one that cannot is as bad as
// a missing one, whatever the state of the temporary folder.
BOOL CanRead(const CString& path)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    CloseHandle(file);
    return TRUE;
}

// Every byte of the file can be read: a file locked by another program, or on a failing disk,
// may open and still not read.
BOOL ReadsWhole(const CString& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) return FALSE;
    char block[4096];
    while (file.Read(block, sizeof(block)) > 0) {
    }
    return file.GetPosition() == file.GetLength();
}

BOOL MoveOverOldFile(const char* from, const char* to)
{
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

} // namespace

CLixInstanceFile::ReplaceFileFn CLixInstanceFile::s_replaceFile = MoveOverOldFile;

CLixInstanceFile::ReplaceFileFn CLixInstanceFile::SetReplaceFile(ReplaceFileFn replace)
{
    ReplaceFileFn previous = s_replaceFile;
    s_replaceFile = replace ? replace : MoveOverOldFile;
    return previous;
}

CLixInstanceFile::CLixInstanceFile(const CString& appFolder, const CString& id, const CString& libraryName)
    : m_appFolder(appFolder), m_id(id), m_libraryName(libraryName)
{
}

CString CLixInstanceFile::Folder(const char* name) const { return m_appFolder + name; }

CString CLixInstanceFile::InstancePath() const { return Folder(LixFolders::kLix) + m_id + "." + m_libraryName; }

CString CLixInstanceFile::StagingPath() const { return Folder(LixFolders::kTemp) + m_id + ".Tmp"; }

CString CLixInstanceFile::TrashPath() const { return Folder(LixFolders::kTrash) + m_id + "." + m_libraryName; }

BOOL CLixInstanceFile::Exists() const { return GetFileAttributesA(InstancePath()) != INVALID_FILE_ATTRIBUTES; }

BOOL CLixInstanceFile::Save(const LixInstanceState& state, CLixInstanceLines& lines) const
{
    if (!EnsureFolder(Folder(LixFolders::kLix)) || !EnsureFolder(Folder(LixFolders::kTemp))) return FALSE;
    CString staging = StagingPath();
    CString encoded = Folder(LixFolders::kTemp) + m_id + ".New";
    DeleteFileA(staging);
    DeleteFileA(encoded);

    CStdioFile file;
    if (!file.Open(staging, CFile::modeCreate | CFile::modeWrite | CFile::typeText)) return FALSE;
    CString header = "A\n" + m_id + "\n" + m_libraryName + "\n" + FlagLine(state) + "\n" + state.skin + "\n";
    for (int value : { state.x, state.y, state.width, state.height }) header.AppendFormat("%d\n", value);
    header += state.title + "\n";
    file.WriteString(header);
    lines.WriteOwnLines(&file);
    // The widget kind's writes are not checked by the kind: any failed write abandons the save.
    BOOL written = !file.HasWriteFailed();
    written = file.Close() && written;

    BOOL saved = written && EncodeFileBase64(staging, encoded) && s_replaceFile(encoded, InstancePath());
    DeleteFileA(staging);
    DeleteFileA(encoded);
    return saved;
}

// A copy that could not be made whole (a full disk, a read that failed) is no copy: none is left.
BOOL CLixInstanceFile::DecodeToStaging() const
{
    if (!EnsureFolder(Folder(LixFolders::kTemp))) return FALSE;
    DeleteFileA(StagingPath());
    if (DecodeFileBase64(InstancePath(), StagingPath())) return TRUE;
    DeleteFileA(StagingPath());
    return FALSE;
}

CLixInstanceFile::LoadResult CLixInstanceFile::Load(LixInstanceState& state, CLixInstanceLines& lines,
                                                    BOOL headerOnly, BOOL* decodedKept) const
{
    const BOOL reuseCopy = decodedKept && *decodedKept;
    if (decodedKept) *decodedKept = FALSE;
    if (!reuseCopy) {
        if (!CanRead(InstancePath())) return kInvalid;
        if (!DecodeToStaging()) return kStagingFailed;
    }
    CStdioFile file;
    if (!file.Open(StagingPath(), CFile::modeRead | CFile::typeText)) {
        if (reuseCopy) return Load(state, lines, headerOnly, decodedKept);
        DeleteFileA(StagingPath());
        return kStagingFailed;
    }

    LoadResult result = kInvalid;
    CString line;
    do {
        if (!ReadIdentity(file, m_id, m_libraryName)) break;
        if (!NextLine(file, line)) break;
        ApplyFlagLine(line, state);
        if (!NextLine(file, line)) break;
        if (IsPlainFolderName(line) && lines.SkinExists(line)) state.skin = line;
        int* numbers[] = { &state.x, &state.y, &state.width, &state.height };
        bool complete = true;
        for (int* number : numbers) {
            if (!NextLine(file, line)) { complete = false; break; }
            *number = CNumberText::ReadCoordinate(line, 0);
        }
        if (!complete || !NextLine(file, line)) break;
        state.title = line;
        if (!headerOnly) lines.ReadOwnLines(&file);
        result = kLoaded;
    } while (false);

    file.Close();
    if (decodedKept && headerOnly && result == kLoaded) *decodedKept = TRUE;
    else DeleteFileA(StagingPath());
    return result;
}

BOOL CLixInstanceFile::MoveToTrash() const
{
    EnsureFolder(Folder(LixFolders::kLix));
    if (!EnsureFolder(Folder(LixFolders::kTrash))) return FALSE;
    if (!Exists()) return FALSE;
    return MoveFileExA(InstancePath(), TrashPath(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
}

CLixInstanceFile::LoadResult CLixInstanceFile::Validate() const
{
    if (!DecodeToStaging()) return ReadsWhole(InstancePath()) ? kStagingFailed : kUnreadable;
    CStdioFile file;
    if (!file.Open(StagingPath(), CFile::modeRead | CFile::typeText)) {
        DeleteFileA(StagingPath());
        return kStagingFailed;
    }
    CString line;
    BOOL valid = ReadIdentity(file, m_id, m_libraryName) && NextLine(file, line) &&
                 line.GetLength() == kFlagLineLength;
    for (int n = 5; valid && n <= 10; ++n) valid = NextLine(file, line);
    file.Close();
    DeleteFileA(StagingPath());
    if (!valid) MoveToTrash();
    return valid ? kLoaded : kInvalid;
}

CString CLixInstanceFile::CounterId(int counter)
{
    CString id;
    id.Format("%014d", counter);
    return id;
}

const char CLixInstanceFile::kNoAlarm[] = "00000000000000";

BOOL CLixInstanceFile::ParseTimeStamp(const CString& stamp, SYSTEMTIME* time)
{
    if (stamp.GetLength() != kAlarmTimeLength) return FALSE;
    for (int i = 0; i < kAlarmTimeLength; ++i)
        if (stamp[i] < '0' || stamp[i] > '9') return FALSE;
    auto part = [&stamp](int first, int count) { return static_cast<WORD>(atoi(stamp.Mid(first, count))); };
    SYSTEMTIME t = {};
    t.wYear = part(0, 4);
    t.wMonth = part(4, 2);
    t.wDay = part(6, 2);
    t.wHour = part(8, 2);
    t.wMinute = part(10, 2);
    t.wSecond = part(12, 2);
    // The system's conversion refuses every impossible date and time of day.
    FILETIME checked;
    if (t.wYear < 1601 || !SystemTimeToFileTime(&t, &checked)) return FALSE;
    *time = t;
    return TRUE;
}

LONGLONG CLixInstanceFile::SecondsOf(const SYSTEMTIME& time)
{
    FILETIME file;
    if (!SystemTimeToFileTime(&time, &file)) return 0;
    ULARGE_INTEGER ticks = { { file.dwLowDateTime, file.dwHighDateTime } };
    return static_cast<LONGLONG>(ticks.QuadPart / 10000000ULL);
}

SYSTEMTIME CLixInstanceFile::AddSeconds(const SYSTEMTIME& time, int seconds)
{
    ULARGE_INTEGER ticks;
    ticks.QuadPart = static_cast<ULONGLONG>(SecondsOf(time) + seconds) * 10000000ULL;
    FILETIME file = { ticks.LowPart, ticks.HighPart };
    SYSTEMTIME later = time;
    FileTimeToSystemTime(&file, &later);
    return later;
}

CString CLixInstanceFile::TimeStamp(const SYSTEMTIME& t)
{
    CString stamp;
    stamp.Format("%04u%02u%02u%02u%02u%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    return stamp;
}
