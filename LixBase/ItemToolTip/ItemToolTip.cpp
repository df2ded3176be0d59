#include "ItemToolTip.h"
#include "EasyPidl.h"

CString BuildItemToolTip(const CEasyPidl* item, BOOL html, int language, CShellItemText::DiskSpaceQuery diskSpace)
{
    if (item == nullptr || item->IsEmpty()) return CString();
    if (!html) return item->GetDisplayName();
    // A virtual item (My Computer, a Control Panel applet) has no file to date or measure.
    if (item->GetPath().IsEmpty()) {
        CString text = "<b>" + item->GetDisplayName() + "</b>";
        if (!item->GetTypeName().IsEmpty()) text += "<br>" + item->GetTypeName();
        return text;
    }
    CShellItemText text;
    text.SetLanguage(language);
    if (diskSpace) text.SetDiskSpaceQuery(diskSpace);
    return text.Build(*item, TRUE);
}
