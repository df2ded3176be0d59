#include "AfxOle.h"
#include <ole2.h>

namespace {

struct OleSession
{
    BOOL started = FALSE;
    ~OleSession()
    {
        if (started) ::OleUninitialize();
    }
};

OleSession ole_session;

} // namespace

BOOL AfxOleInit()
{
    if (ole_session.started) return TRUE;
    ole_session.started = SUCCEEDED(::OleInitialize(nullptr));
    return ole_session.started;
}

void AfxEnableControlContainer() {}
