#pragma once
// Stand-ins for the interface table that the network probe reads: one ethernet adapter, up or
// down, so that a test decides whether a widget finds the network.
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

namespace InterfaceTableStandIn {

DWORD WINAPI NetworkUp(PMIB_IFTABLE table, PULONG size, BOOL sort);
DWORD WINAPI NetworkDown(PMIB_IFTABLE table, PULONG size, BOOL sort);

} // namespace InterfaceTableStandIn
