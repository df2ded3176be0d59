#pragma once
// Resource ids of the framework's dialog templates (LixBase.rc). Every module that shows one of
// these dialogs compiles LixBase.rc into itself (kavri_add_lixbase_resources).

// The empty pop-up every widget window and the about box are made from.
#define IDD_LIX_EMPTY 500
#define IDD_LIX_ALARM 501
#define IDD_LIX_TITLE 502

#define IDC_ALARM_ENABLED 2000
#define IDC_ALARM_DATE 2001
#define IDC_ALARM_TIME 2002
#define IDC_TITLE_TEXT 2003
