#pragma once
// What starts did about pack installations cut short (PackRecovery), kept on the disk until the
// user has been told: a start records its report before the journal goes, so that a start killed
// before its box has shown leaves the report to the next one, which tells it. It is a checked
// text file (CCheckedTextFile) beside the journal, which no pack can write and an earlier version
// never reads. Its lines, every path relative to the application folder:
//
//     Kavri pack report 1
//     Result=notundone                      a report, up to the next Result line
//     Journal=2048|1D6F2A3B4C5D6E7          the journal's size and write time as it was acted on
//     Pack=Neu.lixpack
//     Kept=KavriPack.Journal.Damaged.2      where the journal was set aside
//     Missing=PlugLix\Neu\Neu.lix           one a line, each file the report names
//     End=8A1B2C3D
#include "CheckedTextFile.h"
#include "PackRecovery.h"

#include <vector>

class CPackReports
{
public:
    explicit CPackReports(const CString& applicationFolder);

    // The reports not told yet, oldest first; none when there is no record, or when it cannot be
    // read whole as written.
    std::vector<PackRecovery> Read() const;
    // What a start did, added in place of the report of an earlier start that acted on the journal
    // as it still is. TRUE once it is on the disk.
    BOOL Add(const PackRecovery& report) const;
    // These reports alone are kept, the others told: with none, the record goes.
    BOOL Keep(const std::vector<PackRecovery>& reports) const;

    const CString& Path() const { return m_file.Path(); }

private:
    BOOL ReadLine(const CString& key, const CString& value, std::vector<PackRecovery>& reports) const;

    CString m_baseFolder;  // with a trailing backslash
    CCheckedTextFile m_file;
};
