#pragma once
// The test side of the media player stand-in: an in-process COM server for the player's class id
// that answers what the remote widget calls, as the test sets it, and records every call.
#include <windows.h>

extern "C" {
// Registers the stand-in's class object as this process's player class (COM started on this
// thread); the cookie to revoke it.
DWORD StandInRegister();
void StandInRevoke(DWORD cookie);
// Forgets calls, results and values: stopped, volume 50, no current item.
void StandInReset();
// Forgets the calls made so far, nothing else.
void StandInClearCalls();
// The result of one call by its log name ("put_uiMode", "play", ...); "CreateInstance" is the
// class factory's, "QueryInterface IWMPPlayer4" the control's answer for its player interface.
void StandInSetResult(const char* call, HRESULT result);
void StandInSetPlayState(long state);
void StandInSetVolume(long volume);
long StandInVolume();
// The current item; a null name: none.
void StandInSetItem(const wchar_t* name, const wchar_t* durationText, const wchar_t* source, double duration);
void StandInSetPosition(double seconds, const wchar_t* text);
// Sends PlayStateChange to the connected sink; FALSE without one.
BOOL StandInFirePlayStateChange(long state);
// Every call since the last reset, one a line ("put_uiMode none", "Advise", ...).
const char* StandInCalls();
}
