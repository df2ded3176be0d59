#pragma once
// CNetInterfaceList: the network interfaces as the performance data lists them (the Network
// Interface object), with their link speeds at enumeration time, and traffic samples of one of
// them. A list is enumerated once, when it is built; one list keeps one previous reading for one
// entry, so a sample of another entry than the previous one starts afresh.
#include <vector>
#include "CString.h"

class CNetInterfaceList
{
public:
    // The performance counters a sample can read: bytes received, bytes sent and received.
    static const int kBytesReceived = 264;
    static const int kBytesTotal = 388;

    CNetInterfaceList();
    virtual ~CNetInterfaceList() = default;

    // The number of entries minus 1: -1 for an empty list.
    int GetLastIndex() const { return static_cast<int>(m_names.size()) - 1; }
    // FALSE, and out untouched, when there is no such entry.
    BOOL GetName(CString& out, int index) const;
    // The entry's link speed in bytes per second; 0 when there is no such entry.
    ULONGLONG GetBandwidth(int index) const;
    void SetCounterIndex(int index) { m_counterIndex = index; }
    // The counter's growth since the previous sample of the same entry, taken modulo the
    // counter's size as it wraps there; 0 for the first sample of an entry, for an entry that is
    // gone and for an index outside the list; 1.0 when the data or the counter cannot be read.
    double SampleInterfaceTraffic(int index);

private:
    BOOL EnumInterfaces();

    ULONGLONG m_lastReading = 0;
    std::vector<CString> m_names;
    std::vector<ULONGLONG> m_bandwidths;  // bits per second: a link may be faster than 4 Gbit/s
    int m_lastSampledIndex = -1;
    int m_counterIndex = kBytesTotal;
};
