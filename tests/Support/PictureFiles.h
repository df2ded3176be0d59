#pragma once
// Picture files of one opaque colour and of any size, written by hand and small on disk, so that
// a test can hand a widget a picture far larger than any encoder would be asked to make: a
// 16384 x 16384 PNG is some 40 KB, and decodes, as any reader would, to 268 million pixels.
#include <windows.h>
#include "CString.h"

namespace PictureFiles {

// A PNG of one bit a pixel over a palette of that one colour, deflated.
bool WritePlainPng(const CString& path, int width, int height, COLORREF colour);

// A bitmap file of eight bits a pixel over a palette of that one colour, run-length encoded.
bool WritePlainBitmap(const CString& path, int width, int height, COLORREF colour);

} // namespace PictureFiles
