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

void AddLine(CString& text, const char* separator, const CString& line)
{
    text += separator;
    text += line;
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
    const char* separator = html ? "<br>" : "\n";
    CString text = html ? "<b>" + item.GetDisplayName() + "</b>" : item.GetDisplayName();
    if ((m_showType || html) && !item.GetTypeName().IsEmpty()) AddLine(text, separator, item.GetTypeName());

    const CString path = item.GetPath();
    if (item.IsFolder()) {
        if (path.GetLength() == 3) {
            if (m_showInfo || html) AddDriveSpace(path, text, separator);
        } else if (!path.IsEmpty() && (m_showDate || html)) {
            CFileRecord record;
            AddLine(text, separator, DateLine(record, record.CreateFromPath(path)));
        }
        return text;
    }

    CFileRecord record;
    const BOOL found = !path.IsEmpty() && record.CreateFromPath(path);
    if (m_showDate || html) AddLine(text, separator, DateLine(record, found));
    if (m_showInfo || html) {
        BOOL inKilobytes = FALSE;
        const double size = found ? record.GetSizeKB(inKilobytes) : 0;
        CString line;
        if (inKilobytes) line.Format(French() ? "%.0f Ko" : "%.0f Kb", size);
        else line.Format(French() ? "%.0f octets" : "%.0f bytes", size);
        AddLine(text, separator, line);
    }
    return text;
}

void CShellItemText::AddDriveSpace(const CString& root, CString& text, const char* separator) const
{
    ULARGE_INTEGER freeToCaller = {};
    ULARGE_INTEGER total = {};
    if (!m_diskSpace(root, &freeToCaller, &total)) freeToCaller.QuadPart = total.QuadPart = 0;
    CString line;
    line.Format(French() ? "Espace total : %s" : "Total Size : %s",
                static_cast<const char*>(SizeText(static_cast<double>(total.QuadPart))));
    AddLine(text, separator, line);
    line.Format(French() ? "Espace libre : %s" : "Free space: %s",
                static_cast<const char*>(SizeText(static_cast<double>(freeToCaller.QuadPart))));
    AddLine(text, separator, line);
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
