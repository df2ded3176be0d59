#include "PackJournal.h"
#include "CFile.h"
#include "CStdioFile.h"
#include "FilePath.h"
#include "SafeEntryName.h"

const char* const CPackJournal::kFileName = "KavriPack.Journal";

namespace {

const char* const kHeader = "Kavri pack journal 1";
const char* const kEnd = "End";
const char* const kPhaseNames[] = { "checking", "staging", "moving", "rollingback" };
const char* const kStagingFolder = "Temp\\";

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

} // namespace

CPackJournal::CPackJournal(const CString& applicationFolder) : m_baseFolder(WithBackslash(applicationFolder)) {}

BOOL CPackJournal::Exists() const { return GetFileAttributesA(Path()) != INVALID_FILE_ATTRIBUTES; }

BOOL CPackJournal::Write(const PackPlan& plan) const
{
    CString text = CString(kHeader) + "\r\n";
    text += Line("Phase", kPhaseNames[plan.phase]);
    text += Line("Pack", plan.pack);
    if (!plan.staging.IsEmpty()) text += Line("Staging", plan.staging);
    for (const CString& folder : plan.madeFolders) text += Line("Made", folder);
    for (const PackMove& move : plan.moves) text += Line("Move", move.staged + "|" + move.target + "|" + move.kept);
    text += CString(kEnd) + "\r\n";

    CFile file;
    if (!file.Open(WritingPath(), CFile::modeCreate | CFile::modeWrite)) return FALSE;
    BOOL written = file.Write(static_cast<const char*>(text), static_cast<UINT>(text.GetLength())) && file.Flush();
    written = file.Close() && written;
    if (written && MoveFileExA(WritingPath(), Path(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return TRUE;
    DeleteFileA(WritingPath());
    return FALSE;
}

BOOL CPackJournal::Read(PackPlan& plan) const
{
    plan = PackPlan();
    CStdioFile file;
    if (!file.Open(Path(), CFile::modeRead | CFile::typeText)) return FALSE;
    CString line;
    if (!file.ReadString(line) || line != kHeader) return FALSE;
    BOOL phaseRead = FALSE;
    while (file.ReadString(line)) {
        if (line == kEnd) return phaseRead;
        int equals = line.Find('=');
        CString key = line.Left(equals < 0 ? 0 : equals), value = line.Mid(equals + 1);
        if (key == "Phase") {
            phaseRead = ReadPhase(value, plan.phase);
            if (!phaseRead) return FALSE;
        } else if (key == "Pack") {
            plan.pack = value;
        } else if (key == "Staging") {
            if (!IsStagingFolder(value)) return FALSE;
            plan.staging = value;
        } else if (key == "Made") {
            if (!IsInside(value)) return FALSE;
            plan.madeFolders.push_back(value);
        } else if (key == "Move") {
            PackMove move;
            if (!ReadMove(value, plan.staging, move)) return FALSE;
            plan.moves.push_back(move);
        } else {
            return FALSE;
        }
    }
    return FALSE;  // cut before its end
}

// A staged file and the place its target's file is kept lie in the staging folder.
BOOL CPackJournal::ReadMove(const CString& value, const CString& staging, PackMove& move) const
{
    int at = 0;
    move.staged = NextField(value, at);
    move.target = NextField(value, at);
    move.kept = NextField(value, at);
    if (at <= value.GetLength() || !IsInside(move.target)) return FALSE;
    if (move.staged.IsEmpty()) return move.kept.IsEmpty();
    const CString stagingFolder = staging + "\\";
    return !staging.IsEmpty() && StartsWithNoCase(move.staged, stagingFolder) && StartsWithNoCase(move.kept, stagingFolder)
        && IsInside(move.staged) && IsInside(move.kept);
}

BOOL CPackJournal::IsInside(const CString& path) const { return IsSafeEntryName(m_baseFolder, path); }

// A folder of its own right under Temp.
BOOL CPackJournal::IsStagingFolder(const CString& path) const
{
    const CString temp = kStagingFolder;
    return StartsWithNoCase(path, temp) && path.Find('\\', temp.GetLength()) < 0 && IsInside(path);
}

void CPackJournal::Remove() const
{
    DeleteFileA(Path());
    DeleteFileA(WritingPath());
}
