#pragma once
// CInterfaceTable: the network interfaces the provider serves, kept from one query to the next.
// Under Wine one GetIfTable costs some 15 ms (each call asks the network driver's process for
// every table of every interface), while the kernel's own counters (/proc/net/dev, which Wine
// lists its interfaces from, each under its Linux name as its description) cost a fiftieth of
// that. So the names and link speeds come from GetIfTable, and the byte counts of each query
// from the kernel's list while that list names exactly the table's interfaces. When it does not
// (an interface came or went), a fresh table serves that query; and where the kernel's list
// cannot be read, or does not match even a fresh table, every query reads the table as before.
#include <string>
#include <vector>
#include "PerfReadings.h"

// One line of the kernel's list: an interface's name and its byte counts.
struct KernelInterfaceCount
{
    std::string name;
    ULONGLONG received;
    ULONGLONG sent;
};

// The lines of /proc/net/dev's text ("name: received packets ... sent ..."); lines that do not
// hold a name and two counts are left out.
std::vector<KernelInterfaceCount> ParseKernelInterfaceCounts(const char* text);

// Where the table reads from: the system, or what a test scripts.
struct InterfaceSources
{
    // The interfaces with their names, speeds and counts; FALSE when they cannot be read.
    BOOL (*readTable)(std::vector<InterfaceReading>* rows, std::vector<std::string>* kernelNames);
    // The text of the kernel's list; FALSE when it cannot be read.
    BOOL (*readKernelList)(std::string* text);
};

InterfaceSources SystemInterfaceSources();

class CInterfaceTable
{
public:
    explicit CInterfaceTable(const InterfaceSources& sources) : m_sources(sources) {}

    // The interfaces with their counts now; FALSE when they cannot be read.
    BOOL Read(std::vector<InterfaceReading>* interfaces);

private:
    // The kept rows' counts from the kernel's list; FALSE unless it names exactly those rows.
    BOOL ApplyKernelCounts(const std::vector<KernelInterfaceCount>& counts);

    InterfaceSources m_sources;
    std::vector<InterfaceReading> m_rows;
    std::vector<std::string> m_kernelNames;  // per row, the name the kernel's list gives it
    BOOL m_kernelListUsable = TRUE;
};
