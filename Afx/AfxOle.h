#pragma once
// Start-up of the OLE services and of ActiveX control hosting for the application.
#include <windows.h>

// Initialises OLE on this thread; FALSE when it failed. Balanced at process end.
BOOL AfxOleInit();
// Controls are hosted through the system's own container window class, which needs nothing
// set up here; kept so that start-up reads as the application's own order of steps.
void AfxEnableControlContainer();
