#pragma once
// A stream over bytes it shares, read only: a decoder reads a picture from memory with no copy of
// its own (a stream of the system's, SHCreateMemStream's, copies what it is given, and every
// megabyte of memory a process touches first costs it time).
#include <windows.h>
#include <objidl.h>
#include <memory>
#include <vector>

class CByteStream : public IStream
{
public:
    // A stream of those bytes, at their start; the caller releases the reference it gets.
    static IStream* Of(const std::shared_ptr<const std::vector<BYTE>>& bytes);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG size, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE Write(const void* data, ULONG size, ULONG* written) override;
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* to, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Revert() override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream** clone) override;

private:
    CByteStream(const std::shared_ptr<const std::vector<BYTE>>& bytes, ULONGLONG at);
    virtual ~CByteStream() = default;

    const std::shared_ptr<const std::vector<BYTE>> m_bytes;
    ULONGLONG m_at;
    LONG m_references = 1;
};
