#include "PackJournal.h"
#include "FilePath.h"
#include "PackStaging.h"
#include "SafeEntryName.h"

#include <cctype>
#include <cstdlib>

const char* const CPackJournal::kFileName = "KavriPack.Journal";

namespace {

const char* const kHeader = "Kavri pack journal 2";
const char* const kPhaseNames[] = { "checking", "staging", "moving", "rollingback" };
const char* const kSetAsideSuffix = ".Damaged";
// Far more journals set aside than any user keeps; a start looks at no more names than these.
const int kMaxSetAside = 1000;

BOOL ReadPhase(const CString& name, PackPhase& phase)
{
    for (int i = 0; i < static_cast<int>(ARRAYSIZE(kPhaseNames)); ++i) {
        if (name != kPhaseNames[i]) continue;
        phase = static_cast<PackPhase>(i);
        return TRUE;
    }
    return FALSE;
}

BOOL StartsWithNoCase(const CString& text, const CString& start)
{
    return text.GetLength() > start.GetLength() && text.Left(start.GetLength()).CompareNoCase(start) == 0;
}

// The next field of "a|b|c" from `at` on.
CString NextField(const CString& text, int& at)
{
    int bar = text.Find('|', at);
    CString field = bar < 0 ? text.Mid(at) : text.Mid(at, bar - at);
    at = bar < 0 ? text.GetLength() + 1 : bar + 1;
    return field;
}

// A field that holds a control character (a line end) or the separator of a move's fields would
// read back as other lines or other fields, which the checksum would then vouch for.
BOOL CanWriteField(const CString& field)
{
    return CCheckedTextFile::CanWrite(field) && field.Find('|') < 0;
}

BOOL CanWriteMove(const PackMove& move)
{
    return CanWriteField(move.staged) && CanWriteField(move.target) && CanWriteField(move.kept);
}

// Digits alone: no sign, no space.
BOOL ReadNumber(const CString& field, int base, ULONGLONG& value)
{
    if (field.IsEmpty() || !isxdigit(static_cast<unsigned char>(field[0]))) return FALSE;
    char* end = nullptr;
    value = strtoull(field, &end, base);
    return *end == '\0';
}

BOOL ReadFlag(const CString& field, BOOL& value)
{
    value = field == "1";
    return value || field == "0";
}

CString SetAsideName(int number)
{
    CString name = CString(CPackJournal::kFileName) + kSetAsideSuffix;
    if (number > 1) name.AppendFormat(".%d", number);
    return name;
}

// "KavriPack.Journal.Damaged", or that and a dot and a number: as SetAsideName names them.
BOOL IsSetAsideName(const CString& name)
{
    const CString first = SetAsideName(1);
    if (name.CompareNoCase(first) == 0) return TRUE;
    if (name.GetLength() < first.GetLength() + 2 || name.Left(first.GetLength() + 1).CompareNoCase(first + ".") != 0)
        return FALSE;
    for (int i = first.GetLength() + 1; i < name.GetLength(); ++i)
        if (!isdigit(static_cast<unsigned char>(name[i]))) return FALSE;
    return TRUE;
}

// Nothing at all there: neither a file nor a folder, and the system says so.
BOOL IsFree(const CString& path)
{
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) return FALSE;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

} // namespace

CPackJournal::CPackJournal(const CString& applicationFolder)
    : m_baseFolder(WithBackslash(applicationFolder)), m_file(m_baseFolder + kFileName, kHeader) {}

BOOL CPackJournal::Exists() const { return m_file.Exists(); }

BOOL CPackJournal::HasSetAside() const
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(m_baseFolder + SetAsideName(1) + "*", &found);
    if (search == INVALID_HANDLE_VALUE) return FALSE;
    BOOL any = FALSE;
    do any = !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsSetAsideName(found.cFileName);
    while (!any && FindNextFileA(search, &found));
    FindClose(search);
    return any;
}

CString CPackJournal::FreeSetAsidePath() const
{
    for (int number = 1; number <= kMaxSetAside; ++number) {
        const CString path = m_baseFolder + SetAsideName(number);
        if (IsFree(path)) return path;
    }
    return CString();
}

BOOL CPackJournal::SetAsideAs(const CString& path) const
{
    return MoveFileExA(Path(), path, MOVEFILE_WRITE_THROUGH);
}

BOOL CPackJournal::IsJournalName(const CString& relativePath)
{
    return relativePath.Left(static_cast<int>(strlen(kFileName))).CompareNoCase(kFileName) == 0;
}

BOOL CPackJournal::Write(const PackPlan& plan) const
{
    if (!CanWrite(plan)) return FALSE;
    CString text = CCheckedTextFile::Line("Phase", kPhaseNames[plan.phase]);
    text += CCheckedTextFile::Line("Pack", plan.pack);
    if (!plan.staging.IsEmpty()) text += CCheckedTextFile::Line("Staging", plan.staging);
    for (const CString& folder : plan.madeFolders) text += CCheckedTextFile::Line("Made", folder);
    for (const PackMove& move : plan.moves) {
        CString file;
        file.Format("|%llu|%llX|%d", move.size, move.written, move.replaces ? 1 : 0);
        text += CCheckedTextFile::Line("Move", move.staged + "|" + move.target + "|" + move.kept + file);
    }
    return m_file.Write(text);
}

BOOL CPackJournal::CanWrite(const PackPlan& plan)
{
    if (!CanWriteField(plan.pack) || !CanWriteField(plan.staging)) return FALSE;
    for (const CString& folder : plan.madeFolders)
        if (!CanWriteField(folder)) return FALSE;
    for (const PackMove& move : plan.moves)
        if (!CanWriteMove(move)) return FALSE;
    return TRUE;
}

BOOL CPackJournal::Read(PackPlan& plan) const
{
    plan = PackPlan();
    unsigned keysRead = 0;
    const BOOL read = m_file.Read([&](const CString& key, const CString& value) {
        return ReadLine(key, value, plan, keysRead);
    });
    return read && (keysRead & 1u) != 0;  // the phase
}

// Phase, Pack and Staging come once each: a second one would be a line that the installation
// never wrote.
BOOL CPackJournal::ReadLine(const CString& key, const CString& value, PackPlan& plan, unsigned& keysRead) const
{
    static const char* const singleKeys[] = { "Phase", "Pack", "Staging" };
    for (int i = 0; i < static_cast<int>(ARRAYSIZE(singleKeys)); ++i) {
        if (key != singleKeys[i]) continue;
        if (keysRead & (1u << i)) return FALSE;
        keysRead |= 1u << i;
    }
    if (key == "Phase") return ReadPhase(value, plan.phase);
    if (key == "Pack") {
        plan.pack = value;
        return TRUE;
    }
    if (key == "Staging") {
        plan.staging = value;
        return IsStagingFolder(value);
    }
    if (key == "Made") {
        plan.madeFolders.push_back(value);
        return IsInside(value);
    }
    if (key != "Move") return FALSE;
    PackMove move;
    if (!ReadMove(value, plan.staging, move)) return FALSE;
    plan.moves.push_back(move);
    return TRUE;
}

// A staged file and the place its target's file is kept lie in the staging folder.
BOOL CPackJournal::ReadMove(const CString& value, const CString& staging, PackMove& move) const
{
    int at = 0;
    move.staged = NextField(value, at);
    move.target = NextField(value, at);
    move.kept = NextField(value, at);
    const CString size = NextField(value, at), written = NextField(value, at);
    if (at <= value.GetLength() && !ReadFlag(NextField(value, at), move.replaces)) return FALSE;
    if (at <= value.GetLength() || !IsInside(move.target) || !ReadNumber(size, 10, move.size) ||
        !ReadNumber(written, 16, move.written))
        return FALSE;
    if (move.staged.IsEmpty()) return move.kept.IsEmpty();
    const CString stagingFolder = staging + "\\";
    return !staging.IsEmpty() && StartsWithNoCase(move.staged, stagingFolder) && StartsWithNoCase(move.kept, stagingFolder)
        && IsInside(move.staged) && IsInside(move.kept);
}

BOOL CPackJournal::IsInside(const CString& path) const { return IsSafeEntryName(m_baseFolder, path); }

// An installation's own staging folder, right under Temp.
BOOL CPackJournal::IsStagingFolder(const CString& path) const
{
    return IsInPackStaging(path) && path.Find('\\', path.Find('\\') + 1) < 0 && path.Find('/') < 0 && IsInside(path);
}
