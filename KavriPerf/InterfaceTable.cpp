#include <winsock2.h>
#include "InterfaceTable.h"

#include <iphlpapi.h>
#include <stdlib.h>
#include <string.h>

namespace {

// The kernel's list of interfaces, through Wine's prefix for host paths.
const char kKernelListPath[] = "\\\\?\\unix\\proc\\net\\dev";
// Counts per line of the kernel's list: received bytes first, sent bytes ninth.
const int kSentColumn = 8;

// The interface table; the buffer starts large enough for the previous table, so that one call
// does.
std::vector<MIB_IFROW> ReadInterfaceRows()
{
    static ULONG s_tableBytes = 32768;
    std::vector<BYTE> buffer;
    DWORD result = ERROR_INSUFFICIENT_BUFFER;
    for (int attempt = 0; attempt < 3 && result == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
        buffer.resize(s_tableBytes > sizeof(MIB_IFTABLE) ? s_tableBytes : sizeof(MIB_IFTABLE));
        ULONG size = static_cast<ULONG>(buffer.size());
        result = GetIfTable(reinterpret_cast<PMIB_IFTABLE>(buffer.data()), &size, FALSE);
        if (result == ERROR_INSUFFICIENT_BUFFER) s_tableBytes = size;
    }
    if (result != NO_ERROR) return {};
    const MIB_IFTABLE* table = reinterpret_cast<const MIB_IFTABLE*>(buffer.data());
    size_t room = (buffer.size() - offsetof(MIB_IFTABLE, table)) / sizeof(MIB_IFROW);
    size_t rows = table->dwNumEntries < room ? table->dwNumEntries : room;
    return std::vector<MIB_IFROW>(table->table, table->table + rows);
}

BOOL ReadSystemTable(std::vector<InterfaceReading>* rows, std::vector<std::string>* kernelNames)
{
    std::vector<MIB_IFROW> table = ReadInterfaceRows();
    for (const MIB_IFROW& row : table) {
        DWORD descriptionLength = row.dwDescrLen < MAXLEN_IFDESCR ? row.dwDescrLen : MAXLEN_IFDESCR;
        const char* description = reinterpret_cast<const char*>(row.bDescr);
        std::string narrow(description, strnlen(description, descriptionLength));
        std::wstring name = Wide(narrow.data(), static_cast<int>(narrow.size()));
        if (name.empty()) name = row.wszName;
        rows->push_back({ name, row.dwSpeed ? row.dwSpeed : kFallbackBandwidth, row.dwInOctets,
                          static_cast<ULONGLONG>(row.dwInOctets) + row.dwOutOctets });
        kernelNames->push_back(narrow);
    }
    return !table.empty();
}

BOOL ReadSystemKernelList(std::string* text)
{
    HANDLE file = CreateFileA(kKernelListPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof(chunk), &got, nullptr) && got > 0) text->append(chunk, got);
    CloseHandle(file);
    return !text->empty();
}

// One line of the kernel's list; FALSE when it holds no name and no sent bytes.
bool ParseKernelLine(const char* line, const char* end, KernelInterfaceCount* count)
{
    const char* colon = static_cast<const char*>(memchr(line, ':', end - line));
    if (!colon) return false;
    const char* name = line;
    while (name < colon && *name == ' ') ++name;
    if (name == colon) return false;
    count->name.assign(name, colon);
    const char* at = colon + 1;
    ULONGLONG values[kSentColumn + 1];
    for (ULONGLONG& value : values) {
        while (at < end && *at == ' ') ++at;
        if (at >= end || *at < '0' || *at > '9') return false;
        char* next = nullptr;
        value = strtoull(at, &next, 10);
        at = next;
    }
    count->received = values[0];
    count->sent = values[kSentColumn];
    return true;
}

} // namespace

std::vector<KernelInterfaceCount> ParseKernelInterfaceCounts(const char* text)
{
    std::vector<KernelInterfaceCount> counts;
    for (const char* line = text; *line;) {
        const char* end = strchr(line, '\n');
        if (!end) end = line + strlen(line);
        KernelInterfaceCount count;
        if (ParseKernelLine(line, end, &count)) counts.push_back(count);
        line = *end ? end + 1 : end;
    }
    return counts;
}

InterfaceSources SystemInterfaceSources() { return { ReadSystemTable, ReadSystemKernelList }; }

BOOL CInterfaceTable::ApplyKernelCounts(const std::vector<KernelInterfaceCount>& counts)
{
    if (m_rows.empty() || counts.size() != m_rows.size()) return FALSE;
    // Each row its own line: two rows of one name could not tell their counts apart.
    std::vector<size_t> lines(m_rows.size(), counts.size());
    for (size_t k = 0; k < m_rows.size(); ++k) {
        for (size_t line = 0; line < counts.size(); ++line)
            if (counts[line].name == m_kernelNames[k]) lines[k] = line;
        for (size_t earlier = 0; earlier < k; ++earlier)
            if (lines[earlier] == lines[k]) return FALSE;
        if (lines[k] == counts.size()) return FALSE;
    }
    for (size_t k = 0; k < m_rows.size(); ++k) {
        const KernelInterfaceCount& count = counts[lines[k]];
        m_rows[k].received = static_cast<DWORD>(count.received);  // the 32-bit counter wraps
        m_rows[k].total = count.received + count.sent;
    }
    return TRUE;
}

BOOL CInterfaceTable::Read(std::vector<InterfaceReading>* interfaces)
{
    std::string text;
    BOOL kernelRead = m_kernelListUsable && m_sources.readKernelList(&text);
    std::vector<KernelInterfaceCount> counts = ParseKernelInterfaceCounts(text.c_str());
    if (!kernelRead || !ApplyKernelCounts(counts)) {
        m_rows.clear();
        m_kernelNames.clear();
        if (!m_sources.readTable(&m_rows, &m_kernelNames)) m_rows.clear();
        // The kernel's list serves the next queries only if it names what the fresh table holds.
        m_kernelListUsable = kernelRead && ApplyKernelCounts(counts);
    }
    *interfaces = m_rows;
    return !m_rows.empty();
}
