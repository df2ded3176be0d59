#include "InterfaceTableStandIn.h"

namespace {

DWORD OneAdapter(PMIB_IFTABLE table, PULONG size, DWORD status)
{
    if (*size < sizeof(MIB_IFTABLE)) {
        *size = sizeof(MIB_IFTABLE);
        return ERROR_INSUFFICIENT_BUFFER;
    }
    table->dwNumEntries = 1;
    table->table[0] = MIB_IFROW();
    table->table[0].dwType = IF_TYPE_ETHERNET_CSMACD;
    table->table[0].dwOperStatus = static_cast<decltype(table->table[0].dwOperStatus)>(status);
    return NO_ERROR;
}

} // namespace

namespace InterfaceTableStandIn {

DWORD WINAPI NetworkUp(PMIB_IFTABLE table, PULONG size, BOOL) { return OneAdapter(table, size, IF_OPER_STATUS_OPERATIONAL); }
DWORD WINAPI NetworkDown(PMIB_IFTABLE table, PULONG size, BOOL)
{
    return OneAdapter(table, size, IF_OPER_STATUS_NON_OPERATIONAL);
}

} // namespace InterfaceTableStandIn
