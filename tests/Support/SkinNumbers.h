#pragma once
// A skin file's numbers at their extremes, all at once: past the int range, far negative, and as
// long strings of digits. A number past what a size, a position or a colour may be is refused,
// so the widget is drawn as though its key were missing; leading zeros change nothing.
#include <functional>
#include <vector>
#include <windows.h>
#include "CString.h"

// Every "Key=number" line of a skin's text with the value the rewrite gives (an empty one drops
// the line).
CString RewriteSkinNumbers(const CString& skin, const std::function<CString(const CString& number)>& rewrite);

// Writes the skin file with its numbers missing, as shipped and at each extreme, and compares
// the drawings `draw` makes of a new widget on each (SurfacePixels); restores the skin.
void ExpectSkinNumbersAtTheirExtremesRead(const CString& skinFile, const std::function<std::vector<DWORD>()>& draw);
