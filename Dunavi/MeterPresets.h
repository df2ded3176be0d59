#pragma once
// The meter's menu choices: the 27 presets (what a meter shows and how often) and the refresh
// intervals.
#include <windows.h>

const UINT IDM_METER_REFRESH_NONE = 6003;
const UINT IDM_METER_REFRESH_1S = 6004;
const UINT IDM_METER_REFRESH_5S = 6005;
const UINT IDM_METER_REFRESH_30S = 6006;
const UINT IDM_METER_REFRESH_60S = 6007;
const UINT IDM_METER_PRESET_FIRST = 6011;
const UINT IDM_METER_PRESET_LAST = 6037;

struct MeterPreset
{
    UINT command;
    const char* menuKey;  // translation key of the menu text
    const char* title;
    const char* gauge;    // the placeholder whose figure is the bar level
    const char* unit;
    int interval;         // milliseconds
};

struct RefreshChoice
{
    UINT command;
    int interval;      // milliseconds; 0 for a refresh every tenth of a second
    const char* text;  // a translation key for the first one, the text itself for the others
};

extern const MeterPreset kMeterPresets[27];
extern const RefreshChoice kRefreshChoices[5];
