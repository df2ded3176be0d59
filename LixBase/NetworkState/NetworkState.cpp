#include "NetworkState.h"

#include <vector>

namespace {

// Room for about 38 rows; a larger table is read again at the size the call reports.
const ULONG InitialTableBytes = 32768;
// The table may grow between two calls: a few rounds, then the network reads as down.
const int MaxReadAttempts = 3;

BOOL IsUp(const MIB_IFROW& row)
{
    return row.dwOperStatus == MIB_IF_OPER_STATUS_CONNECTED ||
           row.dwOperStatus == MIB_IF_OPER_STATUS_OPERATIONAL;
}

} // namespace

CNetworkState::CNetworkState() : CNetworkState(&GetIfTable) {}

CNetworkState::CNetworkState(IfTableReader reader)
    : m_any(0), m_ppp(0), m_slip(0), m_tokenRing(0), m_ethernet(0), m_other(0)
{
    TakeSnapshot(reader);
}

void CNetworkState::TakeSnapshot(IfTableReader reader)
{
    ULONG size = InitialTableBytes;
    std::vector<BYTE> buffer;
    DWORD result = ERROR_INSUFFICIENT_BUFFER;
    for (int attempt = 0; attempt < MaxReadAttempts && result == ERROR_INSUFFICIENT_BUFFER;
         ++attempt) {
        if (size < sizeof(MIB_IFTABLE)) size = sizeof(MIB_IFTABLE);
        buffer.assign(size, 0);
        result = reader(reinterpret_cast<PMIB_IFTABLE>(buffer.data()), &size, FALSE);
    }
    if (result != NO_ERROR) return;

    const MIB_IFTABLE* table = reinterpret_cast<const MIB_IFTABLE*>(buffer.data());
    // Never trust a count that would run past what the buffer holds.
    const size_t room = (buffer.size() - offsetof(MIB_IFTABLE, table)) / sizeof(MIB_IFROW);
    const size_t rows = table->dwNumEntries < room ? table->dwNumEntries : room;
    for (size_t i = 0; i < rows; ++i) NoteRow(table->table[i]);
}

void CNetworkState::NoteRow(const MIB_IFROW& row)
{
    if (!IsUp(row)) return;
    int* flag = nullptr;
    switch (row.dwType) {
    case IF_TYPE_PPP: flag = &m_ppp; break;
    case IF_TYPE_SLIP: flag = &m_slip; break;
    case IF_TYPE_ISO88025_TOKENRING: flag = &m_tokenRing; break;
    case IF_TYPE_ETHERNET_CSMACD: flag = &m_ethernet; break;
    case IF_TYPE_OTHER: flag = &m_other; break;
    default: return;  // loopback and every other kind
    }
    *flag = 1;
    m_any = 1;
}
