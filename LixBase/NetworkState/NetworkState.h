#pragma once
// CNetworkState: is any dial-up or LAN interface up right now? Constructing it takes the
// snapshot; callers construct it on the stack before every network use and read `m_any`.
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

class CNetworkState
{
public:
    // The interface table reader: GetIfTable, or a stand-in of the same contract in tests.
    typedef DWORD(WINAPI* IfTableReader)(PMIB_IFTABLE table, PULONG size, BOOL sort);

    CNetworkState();
    explicit CNetworkState(IfTableReader reader);

    // 1 when an interface of that kind is connected or operational, else 0; `m_any` for any
    // of the five kinds.
    int m_any;
    int m_ppp;
    int m_slip;
    int m_tokenRing;
    int m_ethernet;
    int m_other;

private:
    void TakeSnapshot(IfTableReader reader);
    void NoteRow(const MIB_IFROW& row);
};
