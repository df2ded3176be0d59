#include "InflatedCount.h"

CInflatedCount::CInflatedCount(unsigned long long most) : m_most(most)
{
    m_inflating = m_ready = inflateInit(&m_stream) == Z_OK;
}

CInflatedCount::~CInflatedCount()
{
    if (m_ready) inflateEnd(&m_stream);
}

BOOL CInflatedCount::Add(const BYTE* data, DWORD size)
{
    if (!m_ready) return FALSE;
    m_stream.next_in = const_cast<BYTE*>(data);
    m_stream.avail_in = size;
    while (m_inflating && m_stream.avail_in > 0) {
        m_stream.next_out = m_inflated;
        m_stream.avail_out = sizeof(m_inflated);
        m_inflating = inflate(&m_stream, Z_NO_FLUSH) == Z_OK;
        m_count += sizeof(m_inflated) - m_stream.avail_out;
        if (m_count > m_most) return FALSE;
    }
    return TRUE;
}
