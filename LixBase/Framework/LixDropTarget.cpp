#include "LixDropTarget.h"
#include "Base64.h"
#include "EasyPidl.h"

#include <climits>
#include <shellapi.h>
#include <shlobj.h>
#include <string.h>
#include <string>

namespace {

// A value may name its own variable ("%A%" set to "x%A%"), so passes would never run out by
// themselves: they end after this many, or once the text is longer than any environment value.
const int kMaxExpansionPasses = 32;
const int kMaxExpandedLength = 32767;

// The longest name a file list may give: the longest path the system knows.
const SIZE_T kLongestName = 32767;

CString NameText(const char* name, SIZE_T length) { return CString(name, static_cast<int>(length)); }

// A wide name in the system's ANSI code page, as the shell's ANSI reader gives it.
CString NameText(const WCHAR* name, SIZE_T length)
{
    const int wide = static_cast<int>(length);
    const int bytes = WideCharToMultiByte(CP_ACP, 0, name, wide, nullptr, 0, nullptr, nullptr);
    CString text;
    if (bytes > 0) {
        WideCharToMultiByte(CP_ACP, 0, name, wide, text.GetBuffer(bytes), bytes, nullptr, nullptr);
        text.ReleaseBuffer(bytes);
    }
    return text;
}

// The first name of a file list whose names start at `at`, in characters of type Char, and
// whether another name follows it. Only that name and the character after it are read, within
// the block: however many names the list says it holds, and however large its block, a drop
// costs the reading of one name. False when the name does not end inside the block, or is longer
// than any path.
template <class Char>
bool ReadFirstName(const BYTE* bytes, SIZE_T size, SIZE_T at, CString& path, bool& more)
{
    if (at > size) return false;
    const SIZE_T room = (size - at) / sizeof(Char);
    const Char* names = reinterpret_cast<const Char*>(bytes + at);
    const SIZE_T most = room < kLongestName ? room : kLongestName;
    SIZE_T length = 0;
    while (length < most && names[length] != 0) ++length;
    if (length == most) return false;
    more = length + 1 < room && names[length + 1] != 0;
    path = NameText(names, length);
    // As the shell hands a name to a caller of its ANSI reader, at most MAX_PATH with its end.
    if (path.GetLength() >= MAX_PATH) path = path.Left(MAX_PATH - 1);
    return true;
}

// The first name of the dragged file list, and whether it names more than one.
bool FirstDroppedFile(COleDataObject* pDataObject, CString& path, bool& more)
{
    HGLOBAL list = pDataObject->GetGlobalData(CF_HDROP);
    if (list == nullptr) return false;
    const SIZE_T size = GlobalSize(list);
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(list));
    bool read = false;
    if (bytes != nullptr && size >= sizeof(DROPFILES)) {
        const DROPFILES* header = reinterpret_cast<const DROPFILES*>(bytes);
        read = header->fWide ? ReadFirstName<WCHAR>(bytes, size, header->pFiles, path, more)
                             : ReadFirstName<char>(bytes, size, header->pFiles, path, more);
    }
    if (bytes != nullptr) GlobalUnlock(list);
    GlobalFree(list);
    return read;
}

bool IsFolder(const CString& path)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Only these spellings count: a shortcut named in any other mix of capitals stays as it is.
bool NamesShortcut(const CString& path)
{
    return path.Find(".LNK") >= 0 || path.Find(".Lnk") >= 0 || path.Find(".lnk") >= 0;
}

void ExpandAllVariables(CString& text)
{
    for (int pass = 0; pass < kMaxExpansionPasses && text.GetLength() <= kMaxExpandedLength; ++pass)
        if (!CLixDropTarget::ExpandEnvironmentVariable(text)) return;
}

// The bytes of the well-formed list at `offset` in the block, its terminator left out; FALSE when
// it leaves the block, has no terminator there or nests more ids than a list may.
BOOL ListAt(const BYTE* bytes, SIZE_T size, SIZE_T offset, std::string& list)
{
    if (offset >= size) return FALSE;
    const SIZE_T room = size - offset;
    if (!CEasyPidl::IsWellFormedList(bytes + offset, room > INT_MAX ? INT_MAX : static_cast<int>(room))) return FALSE;
    const UINT length = CEasyPidl::ListSize(reinterpret_cast<LPCITEMIDLIST>(bytes + offset));
    list.assign(reinterpret_cast<const char*>(bytes + offset), length - sizeof(USHORT));
    return TRUE;
}

// The absolute list of the last item of the shell's item-id array (a count, the parent's offset,
// one offset per item relative to the parent), the only one a drop keeps: the header is read for
// the two offsets it needs, and the two lists they lead to walked, whatever the count says. FALSE
// when the array names no item, an offset leads out of the block, a list is not well formed, or
// the two lists nest more ids together than a list may.
BOOL LastItemOfArray(const BYTE* bytes, SIZE_T size, std::string& item)
{
    if (size < sizeof(UINT)) return FALSE;
    const CIDA* array = reinterpret_cast<const CIDA*>(bytes);
    const UINT64 count = array->cidl;
    if (count == 0 || sizeof(UINT) * (count + 2) > size) return FALSE;
    std::string parent, last;
    if (!ListAt(bytes, size, array->aoffset[0], parent) || !ListAt(bytes, size, array->aoffset[count], last))
        return FALSE;
    item = parent + last + std::string(sizeof(USHORT), '\0');
    return CEasyPidl::IsWellFormedList(item.data(), static_cast<int>(item.size()));
}

} // namespace

CLixDropTarget::CLixDropTarget()
    : m_pOwner(nullptr), m_dropMessage(0), m_leaveMessage(0), m_acceptFiles(FALSE), m_acceptText(FALSE),
      m_acceptFolders(FALSE), m_acceptItems(FALSE)
{
}

CLixDropTarget::~CLixDropTarget() = default;

void CLixDropTarget::BindWindow(CWnd* pOwner, UINT dropMessage, UINT leaveMessage)
{
    m_pOwner = pOwner;
    m_dropMessage = dropMessage;
    m_leaveMessage = leaveMessage;
    m_droppedText.Empty();
}

void CLixDropTarget::PostToOwner(UINT message) const
{
    if (m_pOwner != nullptr && message != 0) ::PostMessageA(m_pOwner->GetSafeHwnd(), message, 0, 0);
}

BOOL CLixDropTarget::IsAcceptable(COleDataObject* pDataObject) const
{
    if (m_acceptItems) return TRUE;
    BOOL offersText = pDataObject->IsDataAvailable(CF_TEXT);
    BOOL offersFiles = pDataObject->IsDataAvailable(CF_HDROP);
    if (!offersText && !offersFiles) return FALSE;
    if (offersText && !m_acceptText) return FALSE;
    if (!offersFiles) return TRUE;
    CString path;
    bool more = false;
    if (!FirstDroppedFile(pDataObject, path, more) || more) return FALSE;
    return IsFolder(path) ? m_acceptFolders : m_acceptFiles;
}

DROPEFFECT CLixDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!IsAcceptable(pDataObject)) return DROPEFFECT_NONE;
    // Lets the owner show its hover state while the drag moves over it.
    PostToOwner(WM_MOUSEMOVE);
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DROPEFFECT CLixDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return OnDragEnter(pWnd, pDataObject, dwKeyState, point);
}

void CLixDropTarget::OnDragLeave(CWnd* pWnd)
{
    PostToOwner(m_leaveMessage);
    COleDropTarget::OnDragLeave(pWnd);
}

BOOL CLixDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    m_droppedText.Empty();
    m_droppedItem.Empty();
    BOOL read = FALSE;
    if (pDataObject->IsDataAvailable(CF_TEXT)) read |= ReadText(pDataObject);
    if (pDataObject->IsDataAvailable(CF_HDROP)) read |= ReadFirstFile(pDataObject);
    if (m_acceptItems) read |= ReadShellItems(pDataObject);
    if (read) PostToOwner(m_dropMessage);
    return (dropEffect & DROPEFFECT_MOVE) != 0;
}

BOOL CLixDropTarget::ReadText(COleDataObject* pDataObject)
{
    HGLOBAL memory = pDataObject->GetGlobalData(CF_TEXT);
    if (memory == nullptr) return FALSE;
    const char* text = static_cast<const char*>(GlobalLock(memory));
    if (text != nullptr) {
        // Text from another program need not end inside its block.
        m_droppedText = CString(text, static_cast<int>(strnlen(text, GlobalSize(memory))));
        GlobalUnlock(memory);
    }
    GlobalFree(memory);
    return text != nullptr;
}

BOOL CLixDropTarget::ReadFirstFile(COleDataObject* pDataObject)
{
    CString path;
    bool more = false;
    if (!FirstDroppedFile(pDataObject, path, more)) return FALSE;
    m_droppedText = path;
    if (NamesShortcut(path)) {
        char target[MAX_PATH];
        if (SUCCEEDED(ResolveShortcut(path, target))) m_droppedText = target;
    }
    ExpandAllVariables(m_droppedText);
    return TRUE;
}

// Only the last item is kept, and it is kept as the shell gave it: the widget that takes it has
// the shell resolve it where that cannot hold the thread every widget shares. The drop itself
// asks the shell nothing.
BOOL CLixDropTarget::ReadShellItems(COleDataObject* pDataObject)
{
    static const CLIPFORMAT itemFormat = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Shell IDList Array"));
    FORMATETC format = { itemFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL };
    STGMEDIUM medium;
    if (!pDataObject->GetData(itemFormat, &medium, &format)) return FALSE;
    BOOL read = FALSE;
    const BYTE* bytes = medium.tymed == TYMED_HGLOBAL ? static_cast<const BYTE*>(GlobalLock(medium.hGlobal)) : nullptr;
    if (bytes != nullptr) {
        std::string item;
        read = LastItemOfArray(bytes, GlobalSize(medium.hGlobal), item);
        if (read) m_droppedItem = Base64Encode(item.data(), static_cast<unsigned int>(item.size()));
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    return read;
}

HRESULT CLixDropTarget::ResolveShortcut(LPCSTR shortcutPath, LPSTR target)
{
    target[0] = '\0';
    IShellLinkA* link = nullptr;
    IPersistFile* file = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(&link));
    if (SUCCEEDED(hr)) hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (SUCCEEDED(hr)) {
        WCHAR widePath[MAX_PATH];
        if (MultiByteToWideChar(CP_ACP, 0, shortcutPath, -1, widePath, MAX_PATH) == 0)
            hr = HRESULT_FROM_WIN32(GetLastError());
        else
            hr = file->Load(widePath, STGM_READ);
    }
    // The shell may show its own search for a target that has moved.
    if (SUCCEEDED(hr)) hr = link->Resolve(nullptr, SLR_UPDATE);
    char rawPath[MAX_PATH] = "";
    if (SUCCEEDED(hr)) hr = link->GetPath(rawPath, MAX_PATH, nullptr, SLGP_RAWPATH);
    if (SUCCEEDED(hr)) lstrcpynA(target, rawPath, MAX_PATH);
    if (file != nullptr) file->Release();
    if (link != nullptr) link->Release();
    return hr;
}

BOOL CLixDropTarget::ExpandEnvironmentVariable(CString& text)
{
    int opening = text.Find('%');
    int closing = opening < 0 ? -1 : text.Find('%', opening + 1);
    if (closing < 0) return FALSE;
    CString name = text.Mid(opening + 1, closing - opening - 1);
    if (name.IsEmpty()) return FALSE;
    DWORD needed = GetEnvironmentVariableA(name, nullptr, 0);
    if (needed <= 1) return FALSE;
    CString value;
    DWORD length = GetEnvironmentVariableA(name, value.GetBuffer(static_cast<int>(needed)), needed);
    value.ReleaseBuffer(length < needed ? static_cast<int>(length) : 0);
    if (value.IsEmpty()) return FALSE;
    text.Replace("%" + name + "%", value);
    return TRUE;
}
