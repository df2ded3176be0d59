#pragma once
// A hook library for the host's tests: once told a process, it records in order, across
// processes, what the user sees happen to that process's top-level windows: each one shown or
// hidden, raised to the top of the z-order, and each widget's first picture on the screen. A test
// reads the record as it grows.
#include <windows.h>

#ifdef SHOWRECORDER_BUILD
#define SHOWRECORDER_API extern "C" __declspec(dllexport)
#else
#define SHOWRECORDER_API extern "C" __declspec(dllimport)
#endif

enum class ShowStep : UINT { Shown, Hidden, Raised, FirstPicture };

struct RecordedShow
{
    HWND window;
    ShowStep step;
};

// Records the steps of the windows of `process` from now on, the record emptied; false when the
// hook could not be set. Only one recording at a time, for the whole desktop.
SHOWRECORDER_API BOOL StartRecordingShows(DWORD process);
SHOWRECORDER_API void StopRecordingShows();
// The steps recorded so far (at most a few hundred: those beyond are dropped and counted).
SHOWRECORDER_API int RecordedShowCount();
SHOWRECORDER_API RecordedShow RecordedShowAt(int index);
