#pragma once
// Reports a failed system call to the user: its name, the last error number and the system's
// own text for that number.
#include "CString.h"

void ShowApiError(const CString& callName);

// The text of that report, for the current last error.
CString DescribeApiError(const CString& callName);
