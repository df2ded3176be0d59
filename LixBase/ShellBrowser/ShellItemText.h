#pragma once
// The description of a shell item that the browser shows as a row's text, a header's text and
// a tooltip: its name, then, as the options ask, its type, its date and its size or, for a
// drive root, the drive's total and free space. The HTML form (tooltips) carries every line.
#include <windows.h>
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

private:
    BOOL French() const { return m_language != 0; }
    void AddDriveSpace(const CString& root, CString& text, const char* separator) const;
    CString SizeText(double bytes) const;

    BOOL m_showType;
    BOOL m_showDate;
    BOOL m_showInfo;
    int m_language;
    DiskSpaceQuery m_diskSpace;
};
