#pragma once
// Installs a pack: a zip archive of libraries, skins and translations whose entries are paths
// relative to the application folder.
//
// Nothing is touched unless every replaced file can be replaced: a first pass only checks, and
// each file is extracted beside its target and then moved over it, so a failure leaves the old
// file. Entries whose names could reach outside the application folder are refused. Whatever
// failed is named in the failure box; the success box means every entry was installed.
#include "CString.h"
#include "IPackHost.h"
#include "ZipArchive.h"

class CPackInstaller
{
public:
    CPackInstaller(IPackHost& host, const CString& applicationFolder);

    // Asks, closes every lix, installs and restores them, with every box on the way.
    void Install(const CString& path);

    // A pack holds ".LIXPACK", ".LIXSKINPACK" or ".LIXTRADPACK" anywhere in its upper-cased path.
    static BOOL IsPackPath(const CString& path);

private:
    void InstallArchive(const CString& path);
    BOOL ReadEntry(HZIPARCHIVE archive, int index, ZipEntryInfo& entry);
    BOOL CheckEntries(HZIPARCHIVE archive, int count);
    BOOL CheckEntry(const ZipEntryInfo& entry);
    BOOL CheckLibrary(const ZipEntryInfo& entry, const CString& target);
    void ExtractEntries(HZIPARCHIVE archive, int count);
    BOOL ExtractFileEntry(HZIPARCHIVE archive, const ZipEntryInfo& entry);

    CString TargetPath(const char* entryName) const;
    void NoteFailure(const char* what);
    void ShowOutcome(const CString& packName, BOOL succeeded);

    IPackHost& m_host;
    CString m_baseFolder;  // the application folder with a trailing backslash
    CString m_failures;    // what failed, one entry name a line
};
