#include "MeterFigures.h"
#include "MeterFigureTexts.h"
#include "NetInterfaceList.h"

namespace {

enum Group { kNoGroup, kDiskGroup, kCpuGroup, kMemGroup, kLanGroup };
// The prefix that every placeholder of a group begins with; none for the ungrouped ones.
const char* const kGroupPrefixes[] = { nullptr, "%DISK", "%CPU", "%MEM", "%LAN" };

const char kDriveLetters[] = "CDEFG";
const char* const kDiskFigures[] = { "USAGE", "TOTAL", "FREE", "USED" };
const char* const kSystemNames[] = { "%USERNAME%", "%USERTYPE%", "%OSTYPE%", "%OSMAJOR%", "%OSMINOR%",
                                     "%OSBUILD%", "%OSSERVICEPACK%" };
const char* const kCpuNames[] = { "%CPUUSAGE%", "%CPUNAME%", "%CPUVENDOR%", "%CPUID%", "%CPUSPEED%", "%CPUNB%" };
// Registry values of the processor texts, in the order of kCpuNames from its second entry.
const char* const kProcessorValues[] = { "ProcessorNameString", "VendorIdentifier", "Identifier", "~MHz" };
const char* const kMemAreas[] = { "VIRTUAL", "PAGED", "PHYSICAL" };
const char* const kMemFigures[] = { "USAGE", "USED", "FREE", "TOTAL" };
const char* const kLanFigures[] = { "NAME", "SPEED", "TRAFFICIN", "IN" };
const int kInterfaceCount = 5;

CString Named(const char* format, const char* a, const char* b = "")
{
    CString name;
    name.Format(format, a, b);
    return name;
}

} // namespace

std::vector<CMeterFigures::Placeholder> CMeterFigures::BuildPlaceholders()
{
    typedef CMeterFigures F;
    std::vector<F::Placeholder> list;
    list.push_back({ "%VALUE%", kNoGroup, &F::ValueFigure, 0 });
    list.push_back({ "%UNIT%", kNoGroup, &F::UnitFigure, 0 });
    for (int drive = 0; drive < 5; ++drive)
        for (int figure = 0; figure < 4; ++figure) {
            char letter[2] = { kDriveLetters[drive], '\0' };
            list.push_back({ Named("%%DISK%s_%s%%", kDiskFigures[figure], letter), kDiskGroup, &F::DiskFigure,
                             drive * 4 + figure });
        }
    for (int k = 0; k < 7; ++k) list.push_back({ kSystemNames[k], kNoGroup, &F::SystemFigure, k });
    for (int k = 0; k < 6; ++k) list.push_back({ kCpuNames[k], kCpuGroup, &F::ProcessorFigure, k });
    list.push_back({ "%MEMPERCENTUSAGE%", kMemGroup, &F::MemoryFigure, -1 });
    for (int area = 0; area < 3; ++area)
        for (int figure = 0; figure < 4; ++figure)
            list.push_back({ Named("%%MEM%s%s%%", kMemAreas[area], kMemFigures[figure]), kMemGroup, &F::MemoryFigure,
                             area * 4 + figure });
    for (int n = 1; n <= kInterfaceCount; ++n)
        for (int figure = 0; figure < 4; ++figure) {
            char number[2] = { static_cast<char>('0' + n), '\0' };
            list.push_back({ Named("%%LANINTERFACE%s%s%%", kLanFigures[figure], number), kLanGroup,
                             &F::NetworkFigure, (n - 1) * 4 + figure });
        }
    return list;
}

const std::vector<CMeterFigures::Placeholder>& CMeterFigures::Placeholders()
{
    static const std::vector<Placeholder> list = BuildPlaceholders();
    return list;
}

CMeterFigures::~CMeterFigures() { delete m_interfaces; }

void CMeterFigures::Expand(CString& text, float value, const CString& unit)
{
    m_valueText.Format("%.1f", value);
    m_unit = unit;
    int group = kNoGroup;
    BOOL groupPresent = TRUE;
    for (const Placeholder& placeholder : Placeholders()) {
        if (placeholder.group != group) {
            group = placeholder.group;
            const char* prefix = kGroupPrefixes[group];
            groupPresent = !prefix || text.Find(prefix) >= 0;
        }
        if (!groupPresent || text.Find(placeholder.name) < 0) continue;
        CString replacement;
        if ((this->*placeholder.figure)(placeholder.argument, replacement)) text.Replace(placeholder.name, replacement);
    }
}

BOOL CMeterFigures::ValueFigure(int, CString& out)
{
    out = m_valueText;
    return TRUE;
}

BOOL CMeterFigures::UnitFigure(int, CString& out)
{
    out = m_unit;
    return TRUE;
}

BOOL CMeterFigures::DiskFigure(int argument, CString& out)
{
    CString root;
    root.Format("%c:\\", kDriveLetters[argument / 4]);
    switch (argument % 4) {
    case 0: out = GetDiskUsageText(root); break;
    case 1: out = GetDiskTotalText(root); break;
    case 2: out = GetDiskFreeText(root); break;
    default: out = GetDiskUsedText(root); break;
    }
    return TRUE;
}

BOOL CMeterFigures::SystemFigure(int argument, CString& out)
{
    if (argument == 0) out = GetComputerNameText();
    else if (argument == 1) out = "Admin";
    else return GetVersionText(static_cast<VersionFigure>(argument - 2), out);
    return TRUE;
}

BOOL CMeterFigures::ProcessorFigure(int argument, CString& out)
{
    if (argument == 0) out.Format("%d", m_cpu.GetCpuUsage());
    else if (argument == 5) out = GetProcessorCountText();
    else out = GetProcessorText(kProcessorValues[argument - 1]);
    return TRUE;
}

BOOL CMeterFigures::MemoryFigure(int argument, CString& out)
{
    out = argument < 0 ? GetMemoryLoadText()
                       : GetMemoryText(static_cast<MemoryArea>(argument / 4), static_cast<MemoryMeasure>(argument % 4));
    return TRUE;
}

CNetInterfaceList* CMeterFigures::Interfaces()
{
    if (!m_interfaces) m_interfaces = new CNetInterfaceList;
    return m_interfaces;
}

BOOL CMeterFigures::NetworkFigure(int argument, CString& out)
{
    int index = argument / 4;
    CNetInterfaceList* list = Interfaces();
    if (list->GetLastIndex() < index) {
        out = kUnknownFigure;
        return TRUE;
    }
    switch (argument % 4) {
    case 0: list->GetName(out, index); break;
    case 1: out.Format("%.1f", static_cast<float>(list->GetBandwidth(index)) * 0.008f); break;
    case 2: out = m_traffic; break;
    default: out = InterfaceLoad(index); break;
    }
    return TRUE;
}

CString CMeterFigures::InterfaceLoad(int index)
{
    m_interfaces->SetCounterIndex(CNetInterfaceList::kBytesReceived);
    float bandwidth = static_cast<float>(m_interfaces->GetBandwidth(index));
    if (bandwidth == 0) return "0";
    float traffic = static_cast<float>(m_interfaces->SampleInterfaceTraffic(index)) * 1.1f;
    m_traffic.Format("%.1f", traffic * 0.008f);
    CString load;
    load.Format("%.1f", traffic * 100 / bandwidth);
    return load;
}

void CMeterFigures::RefreshInterfaces()
{
    if (!m_interfaces) return;
    CNetInterfaceList* fresh = new CNetInterfaceList;
    if (fresh->GetLastIndex() == m_interfaces->GetLastIndex()) {
        delete fresh;
        return;
    }
    // A different count: a freshly enumerated list, whose sampling starts afresh.
    delete m_interfaces;
    m_interfaces = fresh;
}
