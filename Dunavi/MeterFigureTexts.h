#pragma once
// The texts of the computer's figures that the meter's placeholders stand for, each read afresh
// from the system calls of MeterSystem: disk space, memory, version, computer name and the
// processor's description. "Unknow" stands for a figure that cannot be had.
#include "CString.h"

extern const char kUnknownFigure[];

// Disk figures of a drive root such as "C:\". A drive that cannot be read counts 0 bytes.
CString GetDiskUsageText(const CString& root);  // used space in percent of the total, "%.1f"
CString GetDiskTotalText(const CString& root);  // sizes with their unit: "1.5 GB"
CString GetDiskFreeText(const CString& root);
CString GetDiskUsedText(const CString& root);
// A byte count in B, KB, MB or GB: divided by 1024 while it is above 1024, up to GB.
CString SizeWithUnit(float bytes);

// Memory areas and figures of the "%MEM..." placeholders.
enum MemoryArea { kVirtualMemory, kPagedMemory, kPhysicalMemory };
enum MemoryMeasure { kMemoryUsage, kMemoryUsed, kMemoryFree, kMemoryTotal };
CString GetMemoryLoadText();
CString GetMemoryText(MemoryArea area, MemoryMeasure measure);

// The computer's name; FALSE from the version texts when the version cannot be read (the
// placeholder then stays as it is).
CString GetComputerNameText();
enum VersionFigure { kOsType, kOsMajor, kOsMinor, kOsBuild, kOsServicePack };
BOOL GetVersionText(VersionFigure figure, CString& out);

// A value of the first processor's registry key: a string, or "~MHz" as a number.
CString GetProcessorText(const char* valueName);
CString GetProcessorCountText();
