#pragma once
// The description of a shell item that the browser shows as a row's text, a header's text and
// a tooltip: its name, then, as the options ask, its type, its date and its size or, for a
// drive root, the drive's total and free space. The HTML form (tooltips) carries every line.
#include <windows.h>
#include <vector>
#include "CString.h"

class CEasyPidl;

class CShellItemText
{
public:
    // The disk query of a drive root; FALSE when the drive cannot say.
    typedef BOOL (*DiskSpaceQuery)(const char* root, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total);

    CShellItemText();

    void SetLines(BOOL showType, BOOL showDate, BOOL showInfo);
    // 0 English, any other value French.
    void SetLanguage(int language) { m_language = language; }
    void SetDiskSpaceQuery(DiskSpaceQuery query) { m_diskSpace = query; }

    // Lines joined by "<br>" with the name in bold when `html` is set, else by line feeds.
    CString Build(const CEasyPidl& item, BOOL html) const;
    // Both forms at once, asking the file system once.
    void Build(const CEasyPidl& item, CString& text, CString& html) const;

private:
    // A line after the name; the row text shows it only when its option is set.
    struct Line
    {
        CString text;
        BOOL shown;
    };
    typedef std::vector<Line> Lines;

    BOOL French() const { return m_language != 0; }
    Lines Describe(const CEasyPidl& item) const;
    static CString Join(const CEasyPidl& item, const Lines& lines, BOOL html);
    void AddDriveSpace(const CString& root, Lines& lines) const;
    CString SizeText(double bytes) const;

    BOOL m_showType;
    BOOL m_showDate;
    BOOL m_showInfo;
    int m_language;
    DiskSpaceQuery m_diskSpace;
};
