#pragma once
// Reports a failed system call to the user: its name, the last error number and the system's
// own text for that number, in a box of this type.
#include <windows.h>
#include "CString.h"

const UINT kApiErrorBox = MB_OK | MB_ICONERROR;

// The text of that report, for the calling thread's last error.
CString DescribeApiError(const CString& callName);
