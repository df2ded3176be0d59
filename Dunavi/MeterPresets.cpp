#include "MeterPresets.h"

const MeterPreset kMeterPresets[27] = {
    { 6011, "MenuMeter1", "CPU : %VALUE% %UNIT%", "%CPUUSAGE%", "%", 1000 },
    { 6012, "MenuMeter2", "MEM : %MEMPHYSICALUSED% %UNIT%", "%MEMPHYSICALUSAGE%", "Mo", 60000 },
    { 6013, "MenuMeter3", "MEM : %VALUE% %UNIT%", "%MEMPHYSICALUSAGE%", "%", 60000 },
    { 6014, "MenuMeter4", "MEM : %MEMPAGEDUSED% %UNIT%", "%MEMPAGEDUSAGE%", "Mo", 60000 },
    { 6015, "MenuMeter5", "MEM : %VALUE% %UNIT%", "%MEMPAGEDUSAGE%", "%", 60000 },
    { 6016, "MenuMeter6", "MEM : %MEMVIRTUALUSED% %UNIT%", "%MEMVIRTUALUSAGE%", "Mo", 60000 },
    { 6017, "MenuMeter7", "MEM : %VALUE% %UNIT%", "%MEMVIRTUALUSAGE%", "%", 60000 },
    { 6018, "MenuMeter8", "%DISKUSED_C% / %DISKTOTAL_C% (C:\\)", "%DISKUSAGE_C%", "%", 60000 },
    { 6019, "MenuMeter9", "%VALUE% %UNIT% (C:\\)", "%DISKUSAGE_C%", "%", 60000 },
    { 6020, "MenuMeter10", "%DISKUSED_D% / %DISKTOTAL_D% (D:\\)", "%DISKUSAGE_D%", "%", 60000 },
    { 6021, "MenuMeter11", "%VALUE% %UNIT% (D:\\)", "%DISKUSAGE_D%", "%", 60000 },
    { 6022, "MenuMeter12", "%DISKUSED_E% / %DISKTOTAL_E% (E:\\)", "%DISKUSAGE_E%", "%", 60000 },
    { 6023, "MenuMeter13", "%VALUE% %UNIT% (E:\\)", "%DISKUSAGE_E%", "%", 60000 },
    { 6024, "MenuMeter14", "%DISKUSED_F% / %DISKTOTAL_F% (F:\\)", "%DISKUSAGE_F%", "%", 60000 },
    { 6025, "MenuMeter15", "%VALUE% %UNIT% (F:\\)", "%DISKUSAGE_F%", "%", 60000 },
    { 6026, "MenuMeter16", "%DISKUSED_G% / %DISKTOTAL_G% (G:\\)", "%DISKUSAGE_G%", "%", 60000 },
    { 6027, "MenuMeter17", "%VALUE% %UNIT% (G:\\)", "%DISKUSAGE_G%", "%", 60000 },
    { 6028, "MenuMeter18", "LAN1 : %LANINTERFACETRAFFICIN1% %UNIT%", "%LANINTERFACEIN1%", "Kbps", 1000 },
    { 6029, "MenuMeter19", "LAN1 : %VALUE% %UNIT%", "%LANINTERFACEIN1%", "%", 1000 },
    { 6030, "MenuMeter20", "LAN2 : %LANINTERFACETRAFFICIN2% %UNIT%", "%LANINTERFACEIN2%", "kbps", 1000 },
    { 6031, "MenuMeter21", "LAN2 : %VALUE% %UNIT%", "%LANINTERFACEIN2%", "%", 1000 },
    { 6032, "MenuMeter22", "LAN3 : %LANINTERFACETRAFFICIN3% %UNIT%", "%LANINTERFACEIN3%", "kbps", 1000 },
    { 6033, "MenuMeter23", "LAN3 : %VALUE% %UNIT%", "%LANINTERFACEIN3%", "%", 1000 },
    { 6034, "MenuMeter24", "LAN4 : %LANINTERFACETRAFFICIN4% %UNIT%", "%LANINTERFACEIN4%", "kbps", 1000 },
    { 6035, "MenuMeter25", "LAN4 : %VALUE% %UNIT%", "%LANINTERFACEIN4%", "%", 1000 },
    { 6036, "MenuMeter26", "LAN5 : %LANINTERFACETRAFFICIN5% %UNIT%", "%LANINTERFACEIN5%", "kbps", 1000 },
    { 6037, "MenuMeter27", "LAN5 : %VALUE% %UNIT%", "%LANINTERFACEIN5%", "%", 1000 },
};

const RefreshChoice kRefreshChoices[5] = {
    { IDM_METER_REFRESH_NONE, 0, "MenuRefreshNone" },
    { IDM_METER_REFRESH_1S, 1000, "1s" },
    { IDM_METER_REFRESH_5S, 5000, "5s" },
    { IDM_METER_REFRESH_30S, 30000, "30s" },
    { IDM_METER_REFRESH_60S, 60000, "60s" },
};
