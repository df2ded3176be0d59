#pragma once
// What a window draws of itself (WM_PRINT), read back as pixels: a widget's surface answers with
// the image it pushed, a menu with its items. And what the screen shows of a window, saved for a
// reviewer.
#include <windows.h>
#include <vector>
#include "CString.h"

// width x height 0xAARRGGBB values, top row first, every pixel made opaque.
std::vector<DWORD> OpaquePrintedWindow(HWND window, int width, int height);

// The window redrawn, with its frame and controls, and its place on the screen saved as a PNG
// under the test output (a picture to look at, not a measure). The file's path, empty when it
// could not be written.
CString SaveScreenPicture(HWND window, const char* fileName);
