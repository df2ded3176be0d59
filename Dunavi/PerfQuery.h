#pragma once
// One performance-data query into the library's one buffer, which every query of every meter
// reuses (they all run on the user-interface thread, one after the other). The buffer grows while
// the data does not fit, by doubling up to a bound; the view covers what the query wrote, and is
// empty when it failed or the data would not fit in the bound.
#include "PerfBlock.h"

CPerfBlock QueryPerfData(const char* valueName);
