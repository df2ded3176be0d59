#include "TestDataObject.h"

#include <string.h>

namespace {

HGLOBAL GlobalCopy(const std::string& bytes)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    void* to = GlobalLock(memory);
    memcpy(to, bytes.data(), bytes.size());
    GlobalUnlock(memory);
    return memory;
}

std::string ListBytes(LPCITEMIDLIST list)
{
    return std::string(reinterpret_cast<const char*>(list), ILGetSize(list));
}

LPITEMIDLIST ParsePath(const CString& path)
{
    WCHAR wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH);
    LPITEMIDLIST list = nullptr;
    SHParseDisplayName(wide, nullptr, &list, 0, nullptr);
    return list;
}

} // namespace

TestDataObject::~TestDataObject()
{
    for (HGLOBAL memory : m_owned) GlobalFree(memory);
}

void TestDataObject::Offer(CLIPFORMAT format, const void* bytes, size_t size)
{
    m_blocks.push_back({ format, std::string(static_cast<const char*>(bytes), size) });
}

void TestDataObject::OfferText(const char* text)
{
    Offer(CF_TEXT, text, strlen(text) + 1);
}

void TestDataObject::OfferFiles(const std::vector<CString>& paths, bool wide)
{
    DROPFILES header = {};
    header.pFiles = sizeof(header);
    header.fWide = wide;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
    for (const CString& path : paths) {
        if (wide) {
            WCHAR name[MAX_PATH];
            int length = MultiByteToWideChar(CP_ACP, 0, path, -1, name, MAX_PATH);
            bytes.append(reinterpret_cast<const char*>(name), length * sizeof(WCHAR));
        } else {
            bytes.append(path, path.GetLength() + 1);
        }
    }
    bytes.append(wide ? 2 : 1, '\0');
    Offer(CF_HDROP, bytes.data(), bytes.size());
}

void TestDataObject::OfferShellItems(const CString& parentFolder, const std::vector<CString>& itemPaths)
{
    std::vector<std::string> lists;
    LPITEMIDLIST parent = ParsePath(parentFolder);
    lists.push_back(ListBytes(parent));
    CoTaskMemFree(parent);
    for (const CString& path : itemPaths) {
        LPITEMIDLIST item = ParsePath(path);
        lists.push_back(ListBytes(ILFindLastID(item)));
        CoTaskMemFree(item);
    }
    std::vector<UINT> offsets;
    UINT offset = static_cast<UINT>(sizeof(UINT) * (lists.size() + 1));
    for (const std::string& list : lists) {
        offsets.push_back(offset);
        offset += static_cast<UINT>(list.size());
    }
    UINT count = static_cast<UINT>(itemPaths.size());
    std::string bytes(reinterpret_cast<const char*>(&count), sizeof(count));
    bytes.append(reinterpret_cast<const char*>(offsets.data()), offsets.size() * sizeof(UINT));
    for (const std::string& list : lists) bytes += list;
    Offer(static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Shell IDList Array")), bytes.data(), bytes.size());
}

void TestDataObject::OfferItemOfUnknownIds()
{
    const UINT head[] = { 1, 12, 14 };  // one item; the desktop's list, then the item's
    const std::string bytes =
        std::string(reinterpret_cast<const char*>(head), sizeof(head)) + std::string("\0\0\x04\0a\0\x04\0a\0\0\0", 14);
    Offer(static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Shell IDList Array")), bytes.data(), bytes.size());
}

bool TestDataObject::DropOn(HWND window)
{
    auto* target = static_cast<IDropTarget*>(GetPropA(window, "OleDropTargetInterface"));
    if (target == nullptr) return false;
    RECT rect;
    GetWindowRect(window, &rect);
    const POINTL point = { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    target->DragEnter(this, MK_LBUTTON, point, &effect);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    target->Drop(this, MK_LBUTTON, point, &effect);
    return true;
}

bool TestDataObject::DropOnAndTake(HWND window)
{
    if (!DropOn(window)) return false;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    return true;
}

const TestDataObject::Block* TestDataObject::Find(const FORMATETC* format) const
{
    if (format == nullptr || (format->tymed & TYMED_HGLOBAL) == 0) return nullptr;
    for (const Block& block : m_blocks)
        if (block.format == format->cfFormat) return &block;
    return nullptr;
}

HRESULT STDMETHODCALLTYPE TestDataObject::QueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
        *ppv = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE TestDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    const Block* block = Find(format);
    if (block == nullptr) return DV_E_FORMATETC;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = GlobalCopy(block->bytes);
    medium->pUnkForRelease = nullptr;
    if (m_keepOwned) {
        m_owned.push_back(medium->hGlobal);
        medium->pUnkForRelease = static_cast<IDataObject*>(this);
        AddRef();
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TestDataObject::QueryGetData(FORMATETC* format)
{
    return Find(format) != nullptr ? S_OK : DV_E_FORMATETC;
}

HRESULT STDMETHODCALLTYPE TestDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    if (out != nullptr) out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}
