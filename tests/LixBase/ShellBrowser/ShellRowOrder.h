#pragma once
// The order in which the browser lists a folder: its folders first, then the rest (files and
// archives shown as folders), each group in the shell's own enumeration order.
#include <string>
#include <vector>
#include <windows.h>
#include "CString.h"

std::vector<std::string> ExpectedRowOrder(const CString& folder, BOOL foldersOnly);
