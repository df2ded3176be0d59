#pragma once
// Resource, control, command, timer and message numbers of the host program. Kept free of C++
// so that the resource script can include it.

#define IDD_CONTROL_PANEL 102
#define IDR_MAINFRAME 128

#define IDC_LIBRARY_LIST 1002
#define IDC_INSTANCE_LIST 1005

// Tray menu and control panel commands.
#define ID_LOAD_PACK 2001
#define ID_CONTROL_PANEL 2003
#define ID_EXIT 2004
#define ID_SHOW_ALL 2005
#define ID_HIDE_ALL 2006
#define ID_LOAD_AT_STARTUP 2007
#define ID_ABOUT 2008
#define ID_WEB_SITE 2009

// One command per item of the new-lix submenu: the range bounds how many items it can hold.
#define ID_NEW_LIX_FIRST 2100
#define ID_NEW_LIX_LAST 2199

// Library menu and instance menu.
#define ID_LIBRARY_ACTIVATE 2200
#define ID_LIBRARY_NEW_LIX 2201
#define ID_LIBRARY_LOAD 2202
#define ID_LIBRARY_UNLOAD 2203
#define ID_LIX_DELETE 2204
#define ID_LIX_SHOW 2205
#define ID_LIX_HIDE 2206

#define HOTKEY_CONTROL_PANEL 100

