#pragma once
// Saves test renderings as PNG files in the build tree's test-output folder.
#include <windows.h>
#include "CString.h"

namespace PngWriter {

// pixels: width x height premultiplied 0xAARRGGBB values, top row first.
// Returns the full path written, or an empty text on failure.
CString SaveArgb(const char* fileName, const DWORD* pixels, int width, int height);

// A 32-bit top-down DIB section, as the toolkit draws into.
CString SaveBitmap(const char* fileName, HBITMAP bitmap);

// The system's encoder of pictures of that MIME type ("image/png"); CLSID_NULL when it has none.
CLSID EncoderOf(const wchar_t* mimeType);

} // namespace PngWriter
