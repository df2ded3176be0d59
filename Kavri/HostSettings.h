#pragma once
// The host's settings file, <App>\Kavri.ini: the language and one "Active" key per widget kind.
// A file the system's profile reader cannot use (missing, unreadable, empty, ending in zeros, or
// naming none of the widget kinds present) would read as "every kind inactive" and leave the
// desktop empty though the widgets' files are all there. Such a file is kept aside under a name of
// its own and a new one is made with the shipped defaults: every kind present is active. Anything
// the reader can use is the user's (a last line without its line end, UTF-16 with a byte-order
// mark) and is left byte for byte as it is; so is a file that another program holds, which cannot
// be read now but may well be sound.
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
        kInUse,       // another program holds the file: left as it is, every kind active for this run
    };

    explicit CHostSettings(const CString& applicationFolder);

    CString Path() const;

    // Checks the file against the library folder names given and, when it is missing or damaged,
    // replaces it: the language it still tells (else English) and Active=1 for each of them.
    // A damaged file is kept as "Kavri.ini.broken", or "Kavri.ini.broken-2" and on when that name
    // is taken, so that no earlier copy is lost; keptPath gets the name it was kept as.
    Repair Check(const std::vector<CString>& libraryFolders, CString* keptPath) const;

    int ReadLanguage() const;

private:
    BOOL IsDamaged(const std::vector<char>& bytes, const std::vector<CString>& libraryFolders) const;
    BOOL NamesAnyKind(const std::vector<CString>& libraryFolders) const;
    BOOL KeepAside(CString* keptPath) const;
    BOOL WriteDefaults(int language, const std::vector<CString>& libraryFolders) const;

    CString m_applicationFolder;
};
