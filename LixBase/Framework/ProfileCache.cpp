#include "ProfileCache.h"
#include <windows.h>
#include <vector>

namespace {

CString Trimmed(const char* begin, const char* end)
{
    while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t')) --end;
    return CString(begin, static_cast<int>(end - begin));
}

// A value between matching quotes loses them, as the system's reader does.
CString Unquoted(const CString& value)
{
    const int length = value.GetLength();
    if (length >= 2 && (value[0] == '"' || value[0] == '\'') && value[length - 1] == value[0])
        return value.Mid(1, length - 2);
    return value;
}

} // namespace

CProfileCache& CProfileCache::Shared()
{
    static CProfileCache cache;
    return cache;
}

CProfileCache::Batch::Batch(CProfileCache& cache) : m_cache(cache)
{
    if (m_cache.m_batchDepth++ == 0) ++m_cache.m_batch;
}

CProfileCache::Batch::~Batch() { --m_cache.m_batchDepth; }

std::string CProfileCache::Folded(const CString& text)
{
    std::string folded(static_cast<const char*>(text));
    if (!folded.empty()) ::CharLowerBuffA(&folded[0], static_cast<DWORD>(folded.size()));
    return folded;
}

// One call of the system's reader for the whole section: "key=value" strings one after the
// other, ended by an empty one. The first of two equal keys wins, as in a single lookup.
CProfileCache::Section CProfileCache::ReadSection(const CString& file, const CString& section)
{
    std::vector<char> buffer(16384);
    for (;;) {
        DWORD length = ::GetPrivateProfileSectionA(section, buffer.data(), static_cast<DWORD>(buffer.size()), file);
        if (length < buffer.size() - 2) break;
        buffer.assign(buffer.size() * 2, '\0');
    }
    Section keys;
    for (const char* line = buffer.data(); *line; line += lstrlenA(line) + 1) {
        const char* equals = strchr(line, '=');
        if (equals == nullptr) continue;
        CString key = Trimmed(line, equals);
        if (key.IsEmpty()) continue;
        keys.emplace(Folded(key), Unquoted(Trimmed(equals + 1, equals + lstrlenA(equals))));
    }
    return keys;
}

const CString* CProfileCache::Find(const CString& file, const CString& section, const CString& key)
{
    File& cached = m_files[Folded(file)];
    if (m_batchDepth == 0 || cached.checkedInBatch != m_batch) {
        const CFileStamp now = CFileStamp::Of(file);
        cached.checkedInBatch = m_batchDepth == 0 ? 0 : m_batch;
        if (now != cached.stamp) {
            cached.stamp = now;
            cached.sections.clear();
        }
    }
    if (!cached.stamp.exists) return nullptr;
    const std::string sectionName = Folded(section);
    auto found = cached.sections.find(sectionName);
    if (found == cached.sections.end()) {
        found = cached.sections.emplace(sectionName, ReadSection(file, section)).first;
        ++m_sectionReads;
    }
    auto value = found->second.find(Folded(key));
    return value == found->second.end() ? nullptr : &value->second;
}
