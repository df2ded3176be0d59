#include "PackJournal.h"
#include "CFile.h"
#include "FilePath.h"
#include "PackStaging.h"
#include "SafeEntryName.h"

#include <zlib.h>
#include <cctype>
#include <cstdlib>

const char* const CPackJournal::kFileName = "KavriPack.Journal";

namespace {

const char* const kHeader = "Kavri pack journal 2";
const char* const kEnd = "End=";
const char* const kPhaseNames[] = { "checking", "staging", "moving", "rollingback" };
// Far above the journal of the largest pack accepted, every path at its longest.
const ULONGLONG kMaxJournalBytes = 16ULL * 1024 * 1024;

CString Line(const char* key, const CString& value) { return CString(key) + "=" + value + "\r\n"; }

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
    for (int i = 0; i < field.GetLength(); ++i)
        if (static_cast<unsigned char>(field[i]) < ' ' || field[i] == '|') return FALSE;
    return TRUE;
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

} // namespace

CPackJournal::CPackJournal(const CString& applicationFolder) : m_baseFolder(WithBackslash(applicationFolder)) {}

CString CPackJournal::Checksum(const CString& text)
{
    const uLong sum = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(static_cast<const char*>(text)),
                            static_cast<uInt>(text.GetLength()));
    CString hex;
    hex.Format("%08lX", static_cast<unsigned long>(sum));
    return hex;
}

BOOL CPackJournal::Exists() const { return GetFileAttributesA(Path()) != INVALID_FILE_ATTRIBUTES; }

BOOL CPackJournal::HasSetAside() const { return GetFileAttributesA(SetAsidePath()) != INVALID_FILE_ATTRIBUTES; }

BOOL CPackJournal::IsJournalName(const CString& relativePath)
{
    return relativePath.Left(static_cast<int>(strlen(kFileName))).CompareNoCase(kFileName) == 0;
}

BOOL CPackJournal::Write(const PackPlan& plan) const
{
    if (!CanWrite(plan)) return FALSE;
    CString text = CString(kHeader) + "\r\n";
    text += Line("Phase", kPhaseNames[plan.phase]);
    text += Line("Pack", plan.pack);
    if (!plan.staging.IsEmpty()) text += Line("Staging", plan.staging);
    for (const CString& folder : plan.madeFolders) text += Line("Made", folder);
    for (const PackMove& move : plan.moves) {
        CString file;
        file.Format("|%llu|%llX|%d", move.size, move.written, move.replaces ? 1 : 0);
        text += Line("Move", move.staged + "|" + move.target + "|" + move.kept + file);
    }
    text += kEnd + Checksum(text) + "\r\n";

    CFile file;
    if (!file.Open(WritingPath(), CFile::modeCreate | CFile::modeWrite)) return FALSE;
    BOOL written = file.Write(static_cast<const char*>(text), static_cast<UINT>(text.GetLength())) && file.Flush();
    written = file.Close() && written;
    if (written && MoveFileExA(WritingPath(), Path(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return TRUE;
    DeleteFileA(WritingPath());
    return FALSE;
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
    CString text;
    if (!ReadLines(text)) return FALSE;
    unsigned keysRead = 0;
    for (int at = 0; at < text.GetLength();) {
        const int end = text.Find("\r\n", at);
        if (!ReadLine(text.Mid(at, end - at), plan, keysRead)) return FALSE;
        at = end + 2;
    }
    return (keysRead & 1u) != 0;  // the phase
}

// The lines between the header and the checksum, each ending with "\r\n", once the checksum says
// they are as written.
BOOL CPackJournal::ReadLines(CString& text) const
{
    CFile file;
    if (!file.Open(Path(), CFile::modeRead)) return FALSE;
    const ULONGLONG length = file.GetLength();
    if (length == 0 || length > kMaxJournalBytes) return FALSE;
    CString all;
    const UINT read = file.Read(all.GetBuffer(static_cast<int>(length)), static_cast<UINT>(length));
    all.ReleaseBuffer(static_cast<int>(read));
    if (read != length || all.Find('\0') >= 0) return FALSE;
    const CString header = CString(kHeader) + "\r\n";
    const int end = all.Find(CString("\r\n") + kEnd);
    if (all.Left(header.GetLength()) != header || end < 0) return FALSE;
    const CString lines = all.Left(end + 2);
    if (all.Mid(end + 2) != kEnd + Checksum(lines) + "\r\n") return FALSE;
    text = lines.Mid(header.GetLength());
    return TRUE;
}

// Phase, Pack and Staging come once each: a second one would be a line that the installation
// never wrote.
BOOL CPackJournal::ReadLine(const CString& line, PackPlan& plan, unsigned& keysRead) const
{
    static const char* const singleKeys[] = { "Phase", "Pack", "Staging" };
    const int equals = line.Find('=');
    const CString key = line.Left(equals < 0 ? 0 : equals), value = line.Mid(equals + 1);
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

void CPackJournal::Remove() const
{
    DeleteFileA(Path());
    DeleteFileA(WritingPath());
}

BOOL CPackJournal::SetAside() const
{
    return MoveFileExA(Path(), SetAsidePath(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}
