#pragma once
// What the provider serves: the idle time of each processor and of all of them ("_Total", the
// average of the processors, as the load formula expects), and per network interface its link
// speed and byte counts. Read from the system, or from a script that tests put in the
// environment variable KAVRI_PERF_SCRIPT of the process that queries.
//
// A script is a list of items separated by ";":
//   idle=<percent>       the processor object; every idle counter runs at that share of the time stamp
//   processors=<n>       n processor instances (1 by default)
//   nototal              no "_Total" instance
//   if=<name>,<bits per second>,<bytes received>   one interface, in order
// An object the script does not name is not served.
#include <windows.h>
#include <string>
#include <vector>

// The link speed served for an interface whose speed the system reports as 0 (so do Wine's
// interfaces, and Linux gives none for most virtual ones): 100 Mbit/s.
const DWORD kFallbackBandwidth = 100000000;

struct InterfaceReading
{
    std::wstring name;
    ULONGLONG bandwidth;  // bits per second
    DWORD received;   // bytes, wrapping at 2^32
    ULONGLONG total;  // bytes received and sent
};

struct PerfReadings
{
    LONGLONG time = 0;  // the block's time stamp in 100-nanosecond units; scripted idle times run on it
    bool hasProcessors = false;
    std::vector<ULONGLONG> idle;  // 100-nanosecond units per processor
    bool hasTotal = true;
    ULONGLONG totalIdle = 0;
    bool hasInterfaces = false;
    std::vector<InterfaceReading> interfaces;
};

// The script of the process's environment; FALSE when there is none. Every scripted idle
// counter is the readings' time stamp times the idle share, so that the load over any two
// samples is exactly the scripted one.
BOOL ReadScriptedReadings(PerfReadings* readings);
void ReadSystemProcessors(PerfReadings* readings);
// Text of the ANSI code page as UTF-16, as instance names are served.
std::wstring Wide(const char* text, int length);
