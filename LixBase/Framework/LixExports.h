#pragma once
// The plug-in contract: the functions every lix library exports under these plain names, as the
// host calls them. A lix handle is the address of a widget object inside its library; 0 is none.
#include <windows.h>
#include "LixMessages.h"

class CString;

typedef INT_PTR LIXHANDLE;

extern "C" {
typedef void (*PFN_SetLixDllLanguage)(int language);
typedef void (*PFN_SetLixDllAppPath)(const CString* folder);
typedef int (*PFN_GetLixDllInt)();  // GetLixDllVersion, GetLixDllSubVersion, GetLixDllID, IsLixDllMonoProcess
typedef void (*PFN_GetLixDllText)(CString* out);  // GetLixDllName, GetLixDllLabel
typedef void (*PFN_GetLixIcon)(LIXHANDLE lix, CString* out);
typedef LIXHANDLE (*PFN_CreateLix)(HWND host, const CString* id);
typedef void (*PFN_LixAction)(LIXHANDLE lix);  // DestroyLix, DeleteLix, ShowLix, HideLix, SaveLix, ...
typedef int (*PFN_IsLixVisible)(LIXHANDLE lix);
typedef int (*PFN_IsLixMessage)(LIXHANDLE lix, MSG* message);
typedef void (*PFN_SetLixResizing)(LIXHANDLE lix, int flag);
typedef void (*PFN_GetLixText)(LIXHANDLE lix, CString* out);  // GetLixID, GetLixTitle, GetLixAlarm
}

