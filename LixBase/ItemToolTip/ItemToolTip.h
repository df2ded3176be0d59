#pragma once
// The tooltip of a shell item as the object box and the desktop icon show it. In HTML: the display
// name in bold, its type, then for a file its creation date and size, for a drive root its total
// and free space, for any other folder its creation date; a virtual item stops after its type.
// Without HTML: the display name alone. Empty for an item that names nothing. Built from this
// file alone, for any library that shows shell items.
#include "CString.h"
#include "ShellItemText.h"

class CEasyPidl;

// language: 0 English, 1 French. The disk query of a drive root defaults to the system's.
CString BuildItemToolTip(const CEasyPidl* item, BOOL html, int language,
                         CShellItemText::DiskSpaceQuery diskSpace = nullptr);
