#include "LixDropTarget.h"
#include "EasyPidl.h"

#include <climits>
#include <shellapi.h>
#include <shlobj.h>
#include <string.h>

namespace {

// A value may name its own variable ("%A%" set to "x%A%"), so passes would never run out by
// themselves: they end after this many, or once the text is longer than any environment value.
const int kMaxExpansionPasses = 32;
const int kMaxExpandedLength = 32767;

// True when, walking characters of `width` bytes from `position`, an empty name (the end of a
// list of zero-terminated names) comes before the end of the block.
bool ListEndsInside(const BYTE* bytes, SIZE_T size, SIZE_T position, SIZE_T width)
{
    bool atNameStart = true;
    for (; position + width <= size; position += width) {
        bool zero = bytes[position] == 0 && (width == 1 || bytes[position + 1] == 0);
        if (zero && atNameStart) return true;
        atNameStart = zero;
    }
    return false;
}

// Every name of a dropped-file list lies inside its memory block, so the platform's reader
// cannot run past the block.
bool IsWellFormedFileList(HGLOBAL list)
{
    SIZE_T size = GlobalSize(list);
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(list));
    if (bytes == nullptr) return false;
    bool wellFormed = false;
    if (size >= sizeof(DROPFILES)) {
        const DROPFILES* header = reinterpret_cast<const DROPFILES*>(bytes);
        wellFormed = ListEndsInside(bytes, size, header->pFiles, header->fWide ? sizeof(WCHAR) : sizeof(char));
    }
    GlobalUnlock(list);
    return wellFormed;
}

// The first name of the dragged file list and how many names it holds.
bool FirstDroppedFile(COleDataObject* pDataObject, CString& path, UINT& count)
{
    HGLOBAL list = pDataObject->GetGlobalData(CF_HDROP);
    if (list == nullptr) return false;
    bool read = IsWellFormedFileList(list);
    if (read) {
        HDROP drop = static_cast<HDROP>(list);
        count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        char name[MAX_PATH] = "";
        DragQueryFileA(drop, 0, name, MAX_PATH);
        path = name;
    }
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

// The shell's item-id array: a count, the parent's offset, one offset per item. Every offset
// must lie inside the block and lead to a list that ends inside it.
bool IsWellFormedIdArray(const BYTE* bytes, SIZE_T size)
{
    if (size < sizeof(UINT) || size > INT_MAX) return false;
    const CIDA* array = reinterpret_cast<const CIDA*>(bytes);
    SIZE_T offsets = static_cast<SIZE_T>(array->cidl) + 1;
    if (sizeof(UINT) * (offsets + 1) > size) return false;
    for (SIZE_T index = 0; index < offsets; ++index) {
        UINT offset = array->aoffset[index];
        if (offset >= size ||
            !CEasyPidl::IsWellFormedList(bytes + offset, static_cast<int>(size - offset)))
            return false;
    }
    return true;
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
    UINT count = 0;
    if (!FirstDroppedFile(pDataObject, path, count) || count > 1) return FALSE;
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
    UINT count = 0;
    if (!FirstDroppedFile(pDataObject, path, count)) return FALSE;
    m_droppedText = path;
    if (NamesShortcut(path)) {
        char target[MAX_PATH];
        if (SUCCEEDED(ResolveShortcut(path, target))) m_droppedText = target;
    }
    ExpandAllVariables(m_droppedText);
    return TRUE;
}

BOOL CLixDropTarget::ReadShellItems(COleDataObject* pDataObject)
{
    static const CLIPFORMAT itemFormat = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Shell IDList Array"));
    FORMATETC format = { itemFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL };
    STGMEDIUM medium;
    if (!pDataObject->GetData(itemFormat, &medium, &format)) return FALSE;
    UINT count = 0;
    const BYTE* bytes = medium.tymed == TYMED_HGLOBAL ? static_cast<const BYTE*>(GlobalLock(medium.hGlobal)) : nullptr;
    if (bytes != nullptr) {
        if (IsWellFormedIdArray(bytes, GlobalSize(medium.hGlobal))) {
            const CIDA* array = reinterpret_cast<const CIDA*>(bytes);
            auto parent = reinterpret_cast<LPCITEMIDLIST>(bytes + array->aoffset[0]);
            count = array->cidl;
            for (UINT index = 1; index <= count; ++index) {
                LPITEMIDLIST joined = ILCombine(parent, reinterpret_cast<LPCITEMIDLIST>(bytes + array->aoffset[index]));
                // An item the shell does not know would hold the thread in the shell's first look.
                m_droppedItem = CEasyPidl::IsKnownToShell(joined) ? CEasyPidl(joined).ToText() : CString();
                ILFree(joined);
            }
        }
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    return count > 0;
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
