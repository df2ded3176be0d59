#pragma once
// One child of the folder being loaded, as its listing found it: its list and what the order of
// the rows needs (is it a folder the browser opens). A file-system child is described by the
// shell (names, type, all attributes) only when its row is first shown: a folder of ten
// thousand files is listed without asking the shell ten thousand descriptions.
#include <windows.h>
#include <shlobj.h>
#include <memory>

class CEasyPidl;
class CShellRowLook;

class CShellChild
{
public:
    // A file-system child: its absolute list, which the child takes, and whether it is a shell
    // folder and a folder the browser opens.
    CShellChild(LPITEMIDLIST list, BOOL folder, BOOL browsableFolder);
    // A child described as it was listed (a virtual item: whether the shell describes it decides
    // whether it is listed); the child takes the item.
    explicit CShellChild(CEasyPidl* described);
    ~CShellChild();
    CShellChild(const CShellChild&) = delete;
    CShellChild& operator=(const CShellChild&) = delete;

    // A copy of its own (a row keeps one).
    CShellChild* Clone() const;

    LPCITEMIDLIST GetList() const;
    // The shell's folder attribute (archives shown as folders included).
    BOOL IsFolder() const { return m_folder; }
    // A folder in the browser's sense: a shell folder whose path holds no ".ZIP".
    BOOL IsBrowsableFolder() const { return m_browsableFolder; }
    // A new item of the child, described by the shell now unless it already was; the caller
    // owns it.
    CEasyPidl* Describe() const;

    // The row's look, when it was made ahead (copies share it); NULL otherwise.
    const std::shared_ptr<const CShellRowLook>& GetLook() const { return m_look; }
    void SetLook(std::shared_ptr<const CShellRowLook> look) { m_look = std::move(look); }

private:
    LPITEMIDLIST m_list = nullptr;  // file-system child
    CEasyPidl* m_described = nullptr;  // virtual child
    BOOL m_folder = FALSE;
    BOOL m_browsableFolder = FALSE;
    std::shared_ptr<const CShellRowLook> m_look;
};
