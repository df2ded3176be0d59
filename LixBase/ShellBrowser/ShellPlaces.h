#pragma once
// Where the browser starts and where it sits: the folder a start item opens, the window's place
// on its monitor, and the one folder whose rows are never browsed into.
#include <windows.h>
#include "CString.h"

class CEasyPidl;

class CShellPlaces
{
public:
    // The folder a start item opens: a folder itself, anything else (a file, a virtual item, an
    // archive the shell shows as a folder) its parent. "" is the shell's parse of the empty name.
    // An item that can be neither decoded nor parsed (deleted since it was stored) opens the
    // desktop.
    static void ResolveStartFolder(const CString& start, BOOL startIsText, CEasyPidl& folder);

    // Moves a window of the given size into a rectangle: never past its right or bottom edge,
    // and, when larger, aligned to those edges.
    static POINT PlaceInRect(POINT at, int width, int height, const RECT& area);
    // The same against the monitor nearest to the point (the screen when there is none).
    static POINT PlaceOnMonitor(POINT at, int width, int height);

    // TRUE when the folder is the Control Panel: their item texts agree on the first 30 and the
    // last 20 characters.
    static BOOL IsControlPanel(const CEasyPidl& folder);
};
