#include "ShellRowOrder.h"
#include "CPtrArray.h"
#include "EasyPidl.h"
#include "ShellLoader.h"

std::vector<std::string> ExpectedRowOrder(const CString& folder, BOOL foldersOnly)
{
    CPtrArray children;
    CEasyPidl(folder, FALSE).EnumChildren(children);
    std::vector<std::string> folders, others;
    for (INT_PTR i = 0; i < children.GetSize(); ++i) {
        CEasyPidl* child = static_cast<CEasyPidl*>(children[i]);
        (CShellLoader::IsBrowsableFolder(*child) ? folders : others).push_back(
            static_cast<const char*>(child->GetPath()));
        delete child;
    }
    if (!foldersOnly) folders.insert(folders.end(), others.begin(), others.end());
    return folders;
}
