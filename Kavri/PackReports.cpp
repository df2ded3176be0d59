#include "PackReports.h"
#include "FilePath.h"
#include "PackJournal.h"

#include <cctype>
#include <cstdlib>

namespace {

const char* const kHeader = "Kavri pack report 1";
// In the order of PackRecovery::Result; nothing is recorded of a start that found nothing to do.
const char* const kResultNames[] = { "", "finished", "rolledback", "incomplete", "notundone", "unresolved", "setaside" };

BOOL ReadResult(const CString& name, PackRecovery::Result& result)
{
    for (int i = 1; i < static_cast<int>(ARRAYSIZE(kResultNames)); ++i) {
        if (name != kResultNames[i]) continue;
        result = static_cast<PackRecovery::Result>(i);
        return TRUE;
    }
    return FALSE;
}

CString StampText(const CFileStamp& stamp)
{
    CString text;
    text.Format("%llu|%llX", stamp.size, stamp.lastWrite);
    return text;
}

// "size|time" as StampText writes it, digits alone.
BOOL ReadStamp(const CString& text, CFileStamp& stamp)
{
    const char* at = text;
    char* end = nullptr;
    if (!isdigit(static_cast<unsigned char>(*at))) return FALSE;
    stamp.size = strtoull(at, &end, 10);
    if (*end != '|' || !isxdigit(static_cast<unsigned char>(end[1]))) return FALSE;
    stamp.lastWrite = strtoull(end + 1, &end, 16);
    stamp.exists = true;
    return *end == '\0';
}

// FALSE when the value would break the record's lines.
BOOL AddLine(CString& lines, const char* key, const CString& value)
{
    if (!CCheckedTextFile::CanWrite(value)) return FALSE;
    lines += CCheckedTextFile::Line(key, value);
    return TRUE;
}

BOOL AddReport(CString& lines, const PackRecovery& report, const CString& baseFolder)
{
    if (report.result == PackRecovery::kNothing) return TRUE;
    BOOL written = AddLine(lines, "Result", kResultNames[report.result]) &&
                   AddLine(lines, "Journal", StampText(report.journalState)) && AddLine(lines, "Pack", report.pack);
    if (!report.setAside.IsEmpty()) written = written && AddLine(lines, "Kept", report.setAside.Mid(baseFolder.GetLength()));
    for (const CString& file : report.missing) written = written && AddLine(lines, "Missing", file);
    return written;
}

} // namespace

CPackReports::CPackReports(const CString& applicationFolder)
    : m_baseFolder(WithBackslash(applicationFolder)),
      m_file(m_baseFolder + CPackJournal::kFileName + ".Report", kHeader) {}

std::vector<PackRecovery> CPackReports::Read() const
{
    std::vector<PackRecovery> reports;
    const BOOL read = m_file.Read([&](const CString& key, const CString& value) { return ReadLine(key, value, reports); });
    if (!read) reports.clear();
    return reports;
}

// Each report begins with its result; any other line belongs to the report before it.
BOOL CPackReports::ReadLine(const CString& key, const CString& value, std::vector<PackRecovery>& reports) const
{
    if (key == "Result") {
        PackRecovery report;
        report.journal = m_baseFolder + CPackJournal::kFileName;
        report.recorded = TRUE;
        reports.push_back(report);
        return ReadResult(value, reports.back().result);
    }
    if (reports.empty()) return FALSE;
    PackRecovery& report = reports.back();
    if (key == "Journal") return ReadStamp(value, report.journalState);
    if (key == "Pack") report.pack = value;
    else if (key == "Kept") report.setAside = m_baseFolder + value;
    else if (key == "Missing") report.missing.push_back(value);
    else return FALSE;
    return TRUE;
}

BOOL CPackReports::Add(const PackRecovery& report) const
{
    std::vector<PackRecovery> reports = Read();
    for (auto earlier = reports.begin(); earlier != reports.end();) {
        if (earlier->journalState == report.journalState) earlier = reports.erase(earlier);
        else ++earlier;
    }
    reports.push_back(report);
    return Keep(reports);
}

BOOL CPackReports::Keep(const std::vector<PackRecovery>& reports) const
{
    if (reports.empty()) {
        m_file.Remove();
        return TRUE;
    }
    CString lines;
    for (const PackRecovery& report : reports)
        if (!AddReport(lines, report, m_baseFolder)) return FALSE;
    return m_file.Write(lines);
}
