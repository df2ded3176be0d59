#include "ByteStream.h"
#include <cstring>

CByteStream::CByteStream(const std::shared_ptr<const std::vector<BYTE>>& bytes, ULONGLONG at) : m_bytes(bytes), m_at(at) {}

IStream* CByteStream::Of(const std::shared_ptr<const std::vector<BYTE>>& bytes)
{
    return new CByteStream(bytes, 0);
}

HRESULT CByteStream::QueryInterface(REFIID id, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    if (id != IID_IUnknown && id != IID_ISequentialStream && id != IID_IStream) return E_NOINTERFACE;
    *object = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
}

ULONG CByteStream::AddRef()
{
    return InterlockedIncrement(&m_references);
}

ULONG CByteStream::Release()
{
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0) delete this;
    return left;
}

HRESULT CByteStream::Read(void* buffer, ULONG size, ULONG* read)
{
    const ULONGLONG left = m_at < m_bytes->size() ? m_bytes->size() - m_at : 0;
    const ULONG count = left < size ? static_cast<ULONG>(left) : size;
    if (count) memcpy(buffer, m_bytes->data() + m_at, count);
    m_at += count;
    if (read) *read = count;
    return count == size ? S_OK : S_FALSE;
}

HRESULT CByteStream::Write(const void*, ULONG, ULONG* written)
{
    if (written) *written = 0;
    return STG_E_ACCESSDENIED;
}

HRESULT CByteStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position)
{
    LONGLONG base = 0;
    switch (origin) {
    case STREAM_SEEK_SET: break;
    case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(m_at); break;
    case STREAM_SEEK_END: base = static_cast<LONGLONG>(m_bytes->size()); break;
    default: return STG_E_INVALIDFUNCTION;
    }
    if (base + move.QuadPart < 0) return STG_E_INVALIDFUNCTION;
    m_at = static_cast<ULONGLONG>(base + move.QuadPart);
    if (position) position->QuadPart = m_at;
    return S_OK;
}

HRESULT CByteStream::SetSize(ULARGE_INTEGER)
{
    return STG_E_ACCESSDENIED;
}

HRESULT CByteStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*)
{
    return E_NOTIMPL;
}

HRESULT CByteStream::Commit(DWORD)
{
    return S_OK;
}

HRESULT CByteStream::Revert()
{
    return S_OK;
}

HRESULT CByteStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT CByteStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT CByteStream::Stat(STATSTG* stat, DWORD)
{
    if (!stat) return STG_E_INVALIDPOINTER;
    *stat = STATSTG();
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = m_bytes->size();
    stat->grfMode = STGM_READ;
    return S_OK;
}

HRESULT CByteStream::Clone(IStream** clone)
{
    if (!clone) return STG_E_INVALIDPOINTER;
    *clone = new CByteStream(m_bytes, m_at);
    return S_OK;
}
