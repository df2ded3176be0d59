#include "MeterFigureTexts.h"
#include "MeterSystem.h"

#include <string.h>

const char kUnknownFigure[] = "Unknow";

namespace {

struct DiskSpace
{
    float available, total;
};

DiskSpace ReadDiskSpace(const CString& root)
{
    ULARGE_INTEGER available = {}, total = {}, free = {};
    MeterSystemCalls().diskFreeSpace(root, &available, &total, &free);
    return { static_cast<float>(available.QuadPart), static_cast<float>(total.QuadPart) };
}

CString Formatted(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

CString Number(long value)
{
    CString text;
    text.Format("%ld", value);
    return text;
}

} // namespace

CString SizeWithUnit(float bytes)
{
    static const char* const kUnits[] = { "B", "KB", "MB", "GB" };
    int unit = 0;
    while (bytes > 1024.0f && unit < 3) {
        bytes /= 1024.0f;
        ++unit;
    }
    CString text;
    text.Format("%.1f %s", bytes, kUnits[unit]);
    return text;
}

CString GetDiskUsageText(const CString& root)
{
    DiskSpace space = ReadDiskSpace(root);
    // A drive without a total (absent, no medium) reads as unused.
    if (space.total <= 0) return "0.0";
    return Formatted("%.1f", (space.total - space.available) / space.total * 100.0f);
}

CString GetDiskTotalText(const CString& root) { return SizeWithUnit(ReadDiskSpace(root).total); }

CString GetDiskFreeText(const CString& root) { return SizeWithUnit(ReadDiskSpace(root).available); }

CString GetDiskUsedText(const CString& root)
{
    DiskSpace space = ReadDiskSpace(root);
    return SizeWithUnit(space.total - space.available);
}

namespace {

MEMORYSTATUS ReadMemoryStatus()
{
    MEMORYSTATUS status = {};
    status.dwLength = sizeof(status);
    MeterSystemCalls().memoryStatus(&status);
    return status;
}

} // namespace

CString GetMemoryLoadText() { return Number(ReadMemoryStatus().dwMemoryLoad); }

CString GetMemoryText(MemoryArea area, MemoryMeasure measure)
{
    MEMORYSTATUS status = ReadMemoryStatus();
    SIZE_T totals[] = { status.dwTotalVirtual, status.dwTotalPageFile, status.dwTotalPhys };
    SIZE_T availables[] = { status.dwAvailVirtual, status.dwAvailPageFile, status.dwAvailPhys };
    double total = static_cast<double>(totals[area]);
    double available = static_cast<double>(availables[area]);
    const double mebibyte = 1048576.0;
    switch (measure) {
    case kMemoryUsage: return total == 0 ? CString(kUnknownFigure) : Formatted("%0.1f", (total - available) * 100 / total);
    case kMemoryUsed: return Formatted("%0.1f", (total - available) / mebibyte);
    case kMemoryFree: return Formatted("%0.1f", available / mebibyte);
    default: return Formatted("%0.1f", total / mebibyte);
    }
}

CString GetComputerNameText()
{
    char name[1024] = {};
    DWORD size = sizeof(name);
    if (!MeterSystemCalls().computerName(name, &size)) return kUnknownFigure;
    return name;
}

BOOL GetVersionText(VersionFigure figure, CString& out)
{
    OSVERSIONINFOEXA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    if (!MeterSystemCalls().versionInfo(reinterpret_cast<OSVERSIONINFOA*>(&version))) return FALSE;
    switch (figure) {
    case kOsType:
        out = version.dwMajorVersion == 5 && version.dwMinorVersion == 1 ? "Windows XP" : kUnknownFigure;
        break;
    case kOsMajor: out = Number(version.dwMajorVersion); break;
    case kOsMinor: out = Number(version.dwMinorVersion); break;
    case kOsBuild: out = Number(version.dwBuildNumber); break;
    default: out.Format("%d.%d", version.wServicePackMajor, version.wServicePackMinor); break;
    }
    return TRUE;
}

CString GetProcessorText(const char* valueName)
{
    BYTE buffer[1024] = {};
    // Room for the terminator, which a stored string may lack.
    DWORD size = lstrcmpA(valueName, "~MHz") == 0 ? sizeof(DWORD) : sizeof(buffer) - 1;
    if (MeterSystemCalls().processorValue(valueName, buffer, &size) != ERROR_SUCCESS || size == 0) return kUnknownFigure;
    if (lstrcmpA(valueName, "~MHz") != 0) return reinterpret_cast<const char*>(buffer);
    DWORD mhz;
    memcpy(&mhz, buffer, sizeof(mhz));
    return Number(static_cast<long>(mhz));
}

CString GetProcessorCountText()
{
    SYSTEM_INFO info = {};
    MeterSystemCalls().systemInfo(&info);
    return Number(info.dwNumberOfProcessors);
}
