#pragma once
// The item text of a folder's child as the folder lists it. The shell parses no path past
// MAX_PATH: an item that deep comes from its folder's listing, as the browser or a drop gives it.
#include "CPtrArray.h"
#include "EasyPidl.h"

// "" when the folder lists no child of that path's name.
inline CString ListedItemText(const CString& folder, const CString& path)
{
    const CString name = path.Mid(path.ReverseFind('\\') + 1);
    CPtrArray children;
    CEasyPidl(folder, FALSE).EnumChildren(children);
    CString text;
    for (INT_PTR i = 0; i < children.GetSize(); ++i) {
        auto* child = static_cast<CEasyPidl*>(children[i]);
        if (text.IsEmpty() && child->GetDisplayName().CompareNoCase(name) == 0) text = child->ToText();
        delete child;
    }
    return text;
}
