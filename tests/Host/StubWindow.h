#pragma once
// What a test tells the windows of the windowed stub library (StubShown) in the host's process.
#include <windows.h>

// Their caption, which tells them from the other windows of the host.
const char kStubWindowCaption[] = "Shown";

// Posted to any of them: the first without a picture puts it up, and the others follow one by one.
const UINT kStubPictureMessage = WM_APP + 1;

// Sent to any of them: the host's thread reads what the display server has said to it so far, as it
// does when its queue runs dry.
const UINT kStubReadDisplayMessage = WM_APP + 2;
