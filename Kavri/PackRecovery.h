#pragma once
// At the host's start, before any library is loaded: a pack installation that a kill or a crash
// cut short is set right as its journal says. Up to the commit it is undone; from the commit on
// it is finished, or undone whole when a move fails. Then what its staging left under Temp goes.
#include "CString.h"

struct PackRecovery
{
    enum Result
    {
        kNothing,     // no installation was cut short
        kFinished,    // the whole pack is installed
        kRolledBack,  // none of it is
        kUnresolved,  // the journal cannot be read, or a file could not be moved: it is kept for the next start
    };
    Result result = kNothing;
    CString pack;     // the pack's name, when the journal could be read
    CString journal;  // the journal's path
};

// Runs on the calling thread.
PackRecovery RecoverPackInstallation(const CString& applicationFolder);
