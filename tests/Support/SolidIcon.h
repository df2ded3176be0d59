#pragma once
// Icons of tests and benchmarks: a square of one opaque colour, as a program's own icon would be
// made in its process.
#include <windows.h>

// The caller destroys the icon.
HICON SolidIcon(int size, DWORD argb);
