#pragma once
#include <windows.h>

// A 32-bit top-down DIB section; its pixels (0x00RRGGBB, top row first) through `pixels`.
HBITMAP CreateTopDownDib(int width, int height, DWORD** pixels);
