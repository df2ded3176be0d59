#pragma once
// Resources of the weather library: the settings dialog with its town search.
#define IDD_WEATHER_CONFIG 3000
#define IDC_WEATHER_TOWN_CODE 3001
#define IDC_WEATHER_TOWN_CODE_LABEL 3002
#define IDC_WEATHER_FIND_GROUP 3003
#define IDC_WEATHER_TOWN_NAME 3004
#define IDC_WEATHER_GO 3005
#define IDC_WEATHER_TOWNS 3006
#define IDC_WEATHER_TOWN_NAME_LABEL 3007
#define IDC_WEATHER_CONVERT 3008
