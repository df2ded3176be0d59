#pragma once
// CMeterFigures: the placeholder expansion of one meter and the sampling state behind it (the
// processor sampler, the interface list and the traffic text of the last interface-load
// figure). Placeholders are expanded in a fixed order; a group of them ("%DISK", "%CPU", "%MEM",
// "%LAN") costs nothing unless its prefix occurs in the text, and the interface list is built
// the first time a network placeholder needs it.
#include "CString.h"
#include "CpuUsage.h"

#include <vector>

class CNetInterfaceList;

class CMeterFigures
{
public:
    CMeterFigures() = default;
    ~CMeterFigures();
    CMeterFigures(const CMeterFigures&) = delete;
    CMeterFigures& operator=(const CMeterFigures&) = delete;

    // Replaces every placeholder of the text in place; value and unit are the meter's own.
    void Expand(CString& text, float value, const CString& unit);
    // A new interface list when the number of interfaces changed; nothing without a list.
    void RefreshInterfaces();
    CNetInterfaceList* GetInterfaceList() const { return m_interfaces; }
    const CString& GetTrafficText() const { return m_traffic; }

    // One entry of the expansion order: a placeholder, its group and the figure it stands for.
    typedef BOOL (CMeterFigures::*Figure)(int argument, CString& out);
    struct Placeholder
    {
        CString name;
        int group;
        Figure figure;
        int argument;
    };
    static const std::vector<Placeholder>& Placeholders();

private:
    static std::vector<Placeholder> BuildPlaceholders();
    CNetInterfaceList* Interfaces();
    BOOL ValueFigure(int, CString& out);
    BOOL UnitFigure(int, CString& out);
    BOOL DiskFigure(int argument, CString& out);
    BOOL SystemFigure(int argument, CString& out);
    BOOL ProcessorFigure(int argument, CString& out);
    BOOL MemoryFigure(int argument, CString& out);
    BOOL NetworkFigure(int argument, CString& out);
    CString InterfaceLoad(int index);

    CCpuUsage m_cpu;
    CNetInterfaceList* m_interfaces = nullptr;
    CString m_traffic;
    CString m_valueText;
    CString m_unit;
};
