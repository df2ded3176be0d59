#pragma once
// A data object built by a test: offers blocks of global memory under clipboard formats, the way
// a drag source does, and counts its references so a test can see that every one was released.
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>
#include <string>
#include <vector>
#include "CString.h"

class TestDataObject : public IDataObject
{
public:
    TestDataObject() = default;
    ~TestDataObject();
    TestDataObject(const TestDataObject&) = delete;
    TestDataObject& operator=(const TestDataObject&) = delete;

    void Offer(CLIPFORMAT format, const void* bytes, size_t size);
    void OfferText(const char* text);
    // A dropped-file list in the shell's layout, with ANSI or wide names.
    void OfferFiles(const std::vector<CString>& paths, bool wide = false);
    // The shell's item-id array: the parent folder's absolute list and each item's list
    // relative to it, made from existing paths.
    void OfferShellItems(const CString& parentFolder, const std::vector<CString>& itemPaths);
    // The shell's item-id array of one item of two ids that no shell made, under the desktop.
    void OfferItemOfUnknownIds();
    // Hands out media that stay the object's own, so takers must copy them.
    void KeepMediaOwned() { m_keepOwned = true; }
    // Drops the data on the middle of the window through its registered drop target, as the
    // drag loop does; false when the window takes no drop.
    bool DropOn(HWND window);
    // The same, then the calling thread, the window's, handles what the drop posted: the widget
    // has taken the drop, or refused it, when this returns.
    bool DropOnAndTake(HWND window);

    ULONG References() const { return m_references; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_references; }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    struct Block
    {
        CLIPFORMAT format;
        std::string bytes;
    };
    const Block* Find(const FORMATETC* format) const;

    std::vector<Block> m_blocks;
    std::vector<HGLOBAL> m_owned;
    ULONG m_references = 1;
    bool m_keepOwned = false;
};
