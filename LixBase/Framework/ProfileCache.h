#pragma once
// The private-profile files a module reads (skin, translation and data files), parsed once and
// shared by every reader in the module: each section is read from disk the first time one of
// its keys is asked for, and read again only after the file changed on disk (its size or time
// of last write differs), so fifty widgets of one kind read their skin file once, and an edit
// or a pack installation is seen by the very next lookup, or by the next batch of lookups.
#include <map>
#include <string>
#include "CString.h"
#include "FileStamp.h"

class CProfileCache
{
public:
    // The one cache of the module.
    static CProfileCache& Shared();

    // The value of the key as the system's reader would give it (trimmed, one pair of quotes
    // taken off), or NULL when the file, the section or the key is missing. Section and key
    // names are compared without regard to case. The pointer lives until the next lookup.
    const CString* Find(const CString& file, const CString& section, const CString& key);

    // While a batch lives (a widget starting, a skin being applied: hundreds of lookups in one
    // go), each file's state on disk is looked at once, at its first lookup, and not again
    // until the batch ends. Batches nest; the outermost one counts.
    class Batch
    {
    public:
        explicit Batch(CProfileCache& cache = Shared());
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        CProfileCache& m_cache;
    };

    // The outermost batch under way (counted from 1), 0 when none. Inside one batch each file is
    // looked at once, so a key read twice gives the same value twice.
    int CurrentBatch() const { return m_batchDepth > 0 ? m_batch : 0; }

    // How many times a section was read from disk since the module started; for tests.
    int GetSectionReads() const { return m_sectionReads; }

private:
    using Section = std::map<std::string, CString>;
    struct File
    {
        CFileStamp stamp;
        int checkedInBatch = 0;  // the batch that has looked at the file on disk, 0 when none
        std::map<std::string, Section> sections;
    };

    static std::string Folded(const CString& text);
    static Section ReadSection(const CString& file, const CString& section);

    std::map<std::string, File> m_files;
    int m_sectionReads = 0;
    int m_batchDepth = 0;
    int m_batch = 0;  // the number of the outermost batch, counted from 1
};
