#pragma once
// The media player remote library's application: the framework's, with COM and the control-
// hosting window class its widgets need.
#include "LixApp.h"

class CBriselApp : public CLixApp
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override;
    // COM for the widgets, on the thread that makes them (the host's user-interface thread);
    // started once, with the first widget, never under the loader's lock.
    void StartCom();

private:
    BOOL m_comStarted = FALSE;
};
