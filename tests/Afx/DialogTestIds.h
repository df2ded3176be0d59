#pragma once
// Template and control ids of the dialog test resources.
#define IDD_OUTER 100
#define IDD_INNER 101
#define IDD_EXCHANGE 102
#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_FLAG 1003
#define IDC_DATE 1004
#define IDC_LIST 1005
