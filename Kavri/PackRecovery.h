#pragma once
// At the host's start, before any library is loaded: a pack installation that a kill or a crash
// cut short is set right as its journal says. Up to the commit it is undone; from the commit on
// it is finished, or undone whole when a move fails. Then what its staging left under Temp goes.
// An undo that cannot be made whole, its staged files gone, names what it left.
// A journal that cannot be trusted is set aside untouched, with every staging folder.
// What the start did is recorded (CPackReports) before the journal goes, for the user to be told
// even when this start is killed before it can tell.
#include "CString.h"
#include "FileStamp.h"

#include <vector>

struct PackRecovery
{
    enum Result
    {
        kNothing,     // no installation was cut short
        kFinished,    // the whole pack is installed
        kRolledBack,  // none of it is
        kIncomplete,  // files it had prepared were gone: the others are installed, `missing` are not
        kNotUndone,   // an undo whose staged files were gone: `missing` could not be undone and are left
                      // as they are; the journal is set aside with the staging, as for kSetAside
        kUnresolved,  // a file could not be moved: the journal is kept for the next start
        kSetAside,    // the journal was changed or cut after it was written: set aside, nothing done
    };
    Result result = kNothing;
    CString pack;                  // the pack's name, when the journal could be read
    CString journal;               // the journal's path
    CString setAside;              // where a journal that could not be trusted went
    std::vector<CString> missing;  // the files of the pack not installed (kIncomplete) or not undone
                                   // (kNotUndone), relative to the application folder
    // The journal as this was recorded: a start that finds it still so (a kill came before it
    // went) acts on it again, and its report takes the place of this one.
    CFileStamp journalState;
    BOOL recorded = FALSE;         // kept on the disk until told (CPackReports)
};

// Runs on the calling thread.
PackRecovery RecoverPackInstallation(const CString& applicationFolder);
