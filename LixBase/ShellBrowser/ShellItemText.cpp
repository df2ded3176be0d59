#include "ShellItemText.h"
#include "COleDateTime.h"
#include "EasyPidl.h"
#include "FileRecord.h"

namespace {

BOOL QueryDiskSpace(const char* root, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total)
{
    return GetDiskFreeSpaceExA(root, freeToCaller, total, nullptr);
}

// The creation time as the file system stores it (universal time, not converted); empty when
// the item has no entry on disk.
CString DateLine(const CFileRecord& record, BOOL found)
{
    if (!found) return CString();
    WIN32_FIND_DATAA data;
    record.GetFindData(data);
    SYSTEMTIME time;
    if (!FileTimeToSystemTime(&data.ftCreationTime, &time)) return CString();
    return COleDateTime(time).Format("%x %X");
}

} // namespace

CShellItemText::CShellItemText()
    : m_showType(TRUE), m_showDate(TRUE), m_showInfo(TRUE), m_language(0), m_diskSpace(&QueryDiskSpace)
{
}

void CShellItemText::SetLines(BOOL showType, BOOL showDate, BOOL showInfo)
{
    m_showType = showType;
    m_showDate = showDate;
    m_showInfo = showInfo;
}

CString CShellItemText::Build(const CEasyPidl& item, BOOL html) const
{
    return Join(item, Describe(item), html);
}

void CShellItemText::Build(const CEasyPidl& item, CString& text, CString& html) const
{
    const Lines lines = Describe(item);
    text = Join(item, lines, FALSE);
    html = Join(item, lines, TRUE);
}

CString CShellItemText::Join(const CEasyPidl& item, const Lines& lines, BOOL html)
{
    CString text = html ? "<b>" + item.GetDisplayName() + "</b>" : item.GetDisplayName();
    for (const Line& line : lines) {
        if (!html && !line.shown) continue;
        text += html ? "<br>" : "\n";
        text += line.text;
    }
    return text;
}

CShellItemText::Lines CShellItemText::Describe(const CEasyPidl& item) const
{
    Lines lines;
    if (!item.GetTypeName().IsEmpty()) lines.push_back(Line{item.GetTypeName(), m_showType});

    const CString path = item.GetPath();
    if (item.IsFolder()) {
        if (path.GetLength() == 3) {
            AddDriveSpace(path, lines);
        } else if (!path.IsEmpty()) {
            CFileRecord record;
            lines.push_back(Line{DateLine(record, record.CreateFromPath(path)), m_showDate});
        }
        return lines;
    }

    CFileRecord record;
    const BOOL found = !path.IsEmpty() && record.CreateFromPath(path);
    lines.push_back(Line{DateLine(record, found), m_showDate});
    BOOL inKilobytes = FALSE;
    const double size = found ? record.GetSizeKB(inKilobytes) : 0;
    CString line;
    if (inKilobytes) line.Format(French() ? "%.0f Ko" : "%.0f Kb", size);
    else line.Format(French() ? "%.0f octets" : "%.0f bytes", size);
    lines.push_back(Line{line, m_showInfo});
    return lines;
}

void CShellItemText::AddDriveSpace(const CString& root, Lines& lines) const
{
    ULARGE_INTEGER freeToCaller = {};
    ULARGE_INTEGER total = {};
    if (!m_diskSpace(root, &freeToCaller, &total)) freeToCaller.QuadPart = total.QuadPart = 0;
    CString line;
    line.Format(French() ? "Espace total : %s" : "Total Size : %s",
                static_cast<const char*>(SizeText(static_cast<double>(total.QuadPart))));
    lines.push_back(Line{line, m_showInfo});
    line.Format(French() ? "Espace libre : %s" : "Free space: %s",
                static_cast<const char*>(SizeText(static_cast<double>(freeToCaller.QuadPart))));
    lines.push_back(Line{line, m_showInfo});
}

// "%.2f <unit>", the value divided by 1024 while it exceeds 1024, at most three times.
CString CShellItemText::SizeText(double bytes) const
{
    static const char* const kEnglish[] = {"bytes", "Kb", "Mb", "Gb"};
    static const char* const kFrench[] = {"octets", "Ko", "Mo", "Go"};
    int unit = 0;
    while (bytes > 1024 && unit < 3) {
        bytes /= 1024;
        ++unit;
    }
    CString text;
    text.Format("%.2f %s", bytes, French() ? kFrench[unit] : kEnglish[unit]);
    return text;
}
