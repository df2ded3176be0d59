#pragma once
// The host's settings file, <App>\Kavri.ini: the language and one "Active" key per widget kind.
// A file that is missing, cannot be read or was cut short would read as "every kind inactive"
// and leave the desktop empty though the widgets' files are all there. Such a file is kept aside
// and a new one is made with the shipped defaults: every kind present is active.
#include "CString.h"

#include <vector>

class CHostSettings
{
public:
    enum Repair
    {
        kSound,       // nothing done
        kRemade,      // the file was missing: a new one was written
        kKeptAside,   // the damaged file was renamed and a new one written
        kNotWritten,  // no new file could be written: every kind is active for this run
    };

    explicit CHostSettings(const CString& applicationFolder);

    CString Path() const;
    // Where a damaged file is kept: the same name with ".broken" added.
    CString KeptPath() const;

    // Checks the file and, when it is missing or damaged, replaces it: the language it still
    // tells (else English) and Active=1 for each library folder name given.
    Repair Check(const std::vector<CString>& libraryFolders) const;

    int ReadLanguage() const;

private:
    BOOL IsDamaged() const;
    BOOL WriteDefaults(int language, const std::vector<CString>& libraryFolders) const;

    CString m_applicationFolder;
};
