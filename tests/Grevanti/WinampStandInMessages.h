#pragma once
// How the remote's tests set up and question the Winamp stand-in.
#include <windows.h>

const UINT WM_STANDIN_SET_STATE = WM_APP + 1;      // wParam: the play state (1, 3, other)
const UINT WM_STANDIN_SET_POSITION = WM_APP + 2;   // wParam: the position in milliseconds
const UINT WM_STANDIN_SET_LENGTH = WM_APP + 3;     // wParam: the length in seconds
const UINT WM_STANDIN_SLEEP = WM_APP + 4;          // posted; wParam: how long it stops answering
const UINT WM_STANDIN_COMMAND_COUNT = WM_APP + 5;  // result: the WM_COMMAND ids received so far
const UINT WM_STANDIN_COMMAND_AT = WM_APP + 6;     // wParam: an index; result: that id
const UINT WM_STANDIN_VOLUME = WM_APP + 7;         // result: the volume
