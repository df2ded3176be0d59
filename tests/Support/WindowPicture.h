#pragma once
// What a window draws of itself (WM_PRINT), read back as pixels: a widget's surface answers with
// the image it pushed, a menu with its items.
#include <windows.h>
#include <vector>

// width x height 0xAARRGGBB values, top row first, every pixel made opaque.
std::vector<DWORD> OpaquePrintedWindow(HWND window, int width, int height);
