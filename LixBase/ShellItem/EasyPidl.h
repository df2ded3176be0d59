#pragma once
// CEasyPidl: the system's handle on one shell item (file, folder, drive, desktop or virtual
// item). It owns a private copy of the item's absolute item-id list and caches the display
// name, type name and attributes the shell last reported for it.
#include <windows.h>
#include <shlobj.h>
#include "CString.h"

class CMenu;
class CPtrArray;

// What a window holds, as its property "CEasyPidl::SubclassData", while one of its item's
// context menus is up: the menu's owner-draw handler and the window's own procedure.
struct EasyPidlSubclassData
{
    IContextMenu2* menu;  // NULL when the shell's menu draws nothing itself
    WNDPROC previous;
};

// The owner's window procedure while the menu is up: menu drawing messages go to the shell's
// handler (owner-drawn submenus such as Send To), everything else to the window's own procedure.
LRESULT CALLBACK EasyPidlMenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class CEasyPidl
{
public:
    CEasyPidl();
    CEasyPidl(const CString& text, BOOL isText);
    explicit CEasyPidl(LPCITEMIDLIST list);
    ~CEasyPidl();
    // A new item of a copy of the list, or NULL when the shell cannot describe it.
    static CEasyPidl* FromDescribedList(LPCITEMIDLIST list);
    CEasyPidl(const CEasyPidl&) = delete;
    CEasyPidl& operator=(const CEasyPidl&) = delete;

    BOOL Clear();
    BOOL Refresh();
    BOOL SetFromPath(const CString& path);
    BOOL SetFromText(const CString& text);
    BOOL SetFromPidl(LPCITEMIDLIST list);
    // Another item's list with what the shell last said of it, without asking the shell again.
    BOOL CopyFrom(const CEasyPidl& other);
    // A new item made so of the other: an item resolved once (on a worker: for folders nested
    // deep that costs the shell seconds) is copied, never resolved again from its text.
    static CEasyPidl* CopyOf(const CEasyPidl& other);

    CString ToText() const;
    CString GetParentText() const;
    // The file-system path, whole at any depth ("" for an empty or virtual item): past the
    // length of the shell's own paths it is built from the names of the item's ids.
    CString GetPath() const;
    // Asks the shell for the item's path once, where that may take its time (on a worker): an
    // item of folders nested deep costs it seconds. GetPath gives it from then on, as long as the
    // item holds its list; copies made by CopyFrom carry it.
    void KeepPath();
    CString GetDisplayName() const { return m_displayName; }
    CString GetTypeName() const { return m_typeName; }
    // The shell's attributes of the item as last read; 0 when it could not be resolved.
    DWORD GetAttributes() const { return m_attributes; }
    BOOL IsFolder() const { return (m_attributes & SFGAO_FOLDER) != 0; }
    BOOL IsVirtual() const { return (m_attributes & SFGAO_FILESYSTEM) == 0; }
    BOOL IsEmpty() const { return m_list == nullptr; }
    LPCITEMIDLIST GetList() const { return m_list; }

    // The caller owns the icon (destroys it) or the bitmap (deletes it).
    HICON GetShellIcon() const;
    // Asks the shell for the item's shell icon once, where that may take its time (on a worker):
    // GetShellIcon hands out copies of it from then on, as long as the item holds its list.
    void KeepShellIcon();
    HICON GetIcon(int size) const;
    // Where the shell finds the item's icon ("file,index"), by which its picture may be kept;
    // FALSE when the shell names no file or asks that the icon not be kept.
    BOOL GetIconLocation(CString& location) const;
    HBITMAP GetThumbnail(int width, int height) const;

    // Runs the item's default verb. A folder outside the file system (My Computer, Control
    // Panel, Recycle Bin) opens in the shell's explorer from its parsing name; an item deeper
    // than the shell's paths runs by its short path where its volume keeps one.
    BOOL Execute() const;
    // What Execute hands its request to: the shell's ShellExecuteExA unless a test records it.
    typedef BOOL(WINAPI* ShellRunner)(SHELLEXECUTEINFOA* request);
    static void SetShellRunner(ShellRunner runner);
    // Appends a new item for every visible child; the caller owns them. TRUE when the folder
    // listed at least one child.
    BOOL EnumChildren(CPtrArray& out) const;
    // The shell's context menu at a screen point; TRUE only when a chosen verb ran.
    BOOL TrackContextMenu(UINT flags, HWND owner, int x, int y) const;
    // The shell's context menu as a submenu of the caller's menu, inserted at `position`; a
    // command of the caller's (0 when dismissed) is posted to the owner as WM_COMMAND. TRUE
    // only when a shell verb ran.
    BOOL TrackContextMenuInMenu(CMenu* menu, const CString& caption, UINT position, UINT flags,
                                HWND owner, int x, int y) const;

    // Byte length of a list walked to its terminator, the terminator included.
    static UINT ListSize(LPCITEMIDLIST list);
    // The most ids a list read from a file or a drop may nest: a path of the longest a folder
    // may have, one letter to a folder, nests fewer.
    static const int kMostIds = 256;
    // TRUE when the ids' counts stay inside `size` bytes, a terminator ends them and they are no
    // more than kMostIds.
    static BOOL IsWellFormedList(const void* bytes, int size);
    // TRUE when the shell gives every id of the list but the last again from the name it gives
    // that id in its folder, asked one id at a time. The last id may name an item that is gone.
    static BOOL IsKnownToShell(LPCITEMIDLIST list);

private:
    // A UI object of the item's last id from its parent folder; the caller releases it.
    HRESULT GetParentUIObject(REFIID riid, void** object) const;
    // The item's icon extractor, which has told where it finds the icon; NULL when the shell
    // gives neither. The caller releases it.
    IExtractIconA* LocateIcon(char (&file)[MAX_PATH], int* index, UINT* flags) const;
    void ResetInfo();
    void CopyList(LPCITEMIDLIST list);
    BOOL ParsePath(const CString& path);
    BOOL DecodeText(const CString& text);
    // The name by which the shell parses the item again ("::{...}" for a virtual folder).
    CString GetParsingName() const;
    // The short path of an item deeper than the shell's paths, by which it runs; "" for any
    // other item, or when the item's volume keeps no short names.
    CString GetDeepShortPath() const;

    static ShellRunner s_shellRunner;
    LPITEMIDLIST m_list;
    CString m_displayName;
    CString m_typeName;
    DWORD m_attributes;
    HICON m_keptShellIcon;
    CString m_keptPath;
    BOOL m_pathKept;
};
