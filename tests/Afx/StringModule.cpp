// Test module: assigns into and frees strings that belong to the module that loaded it.
#include "CString.h"

extern "C" __declspec(dllexport) void AssignText(CString* target, const char* text)
{
    *target = text;
}

extern "C" __declspec(dllexport) void AppendText(CString* target, const char* text)
{
    *target += text;
}

extern "C" __declspec(dllexport) void EmptyText(CString* target)
{
    target->Empty();
}

// Hands back a copy that shares this module's buffer with the caller.
extern "C" __declspec(dllexport) void ShareText(CString* target)
{
    static CString kept("shared by two modules");
    *target = kept;
}
