#pragma once
// One performance-data query into a buffer that grows by `step` bytes while the data does not
// fit; the view covers what the query wrote, and is empty when it failed.
#include <vector>
#include "PerfBlock.h"

CPerfBlock QueryPerfData(std::vector<BYTE>& buffer, const char* valueName, DWORD step);
