#include "TargetWatch.h"
#include <atomic>
#include "EasyPidl.h"
#include "FilePath.h"

namespace {

std::atomic<CTargetWatch::Probe> s_probe{ &CTargetWatch::ProbeTarget };

} // namespace

CTargetWatch::CTargetWatch()
    : m_targets(std::make_shared<std::vector<Target>>()), m_found(std::make_shared<std::map<LONG_PTR, BOOL>>())
{
}

CTargetWatch::~CTargetWatch() = default;

void CTargetWatch::SetTargets(std::vector<Target> targets)
{
    m_targets = std::make_shared<const std::vector<Target>>(std::move(targets));
}

// Only what changed goes back, in one message at the check's end: a target that stays as it was
// costs the widget nothing.
BOOL CTargetWatch::Check(HWND window, UINT message)
{
    if (m_work.IsBusy()) return FALSE;
    m_work.Bind(window, message);
    std::shared_ptr<const std::vector<Target>> targets = m_targets;
    std::shared_ptr<std::map<LONG_PTR, BOOL>> found = m_found;
    return m_work.Start([targets, found](CWorkContext<Changes>& work) {
        const Probe probe = s_probe;
        Changes changes;
        for (const Target& target : *targets) {
            if (work.IsCancelled()) return;
            const BOOL present = probe(target.itemText) ? TRUE : FALSE;
            BOOL& known = found->emplace(target.key, TRUE).first->second;
            if (known == present) continue;
            known = present;
            changes.push_back({ target.key, present });
        }
        if (!changes.empty()) work.Post(std::move(changes));
    });
}

std::vector<CTargetWatch::Change> CTargetWatch::TakeChanges(WPARAM ticket)
{
    Changes taken;
    for (Changes& changes : m_work.Take(ticket)) taken.insert(taken.end(), changes.begin(), changes.end());
    return taken;
}

BOOL CTargetWatch::IsChecking() const { return m_work.IsBusy(); }

void CTargetWatch::SetProbe(Probe probe) { s_probe = probe ? probe : &CTargetWatch::ProbeTarget; }

// Attributes 0 say the item cannot be resolved; a shell may answer for a file from the item
// alone, so an item with a file-system path is gone when the path is, asked at whatever depth
// it lies.
BOOL CTargetWatch::ProbeTarget(const CString& itemText)
{
    const CEasyPidl fresh(itemText, TRUE);
    if (fresh.GetAttributes() == 0) return FALSE;
    const CString path = fresh.GetPath();
    return path.IsEmpty() || GetFileAttributesW(WideFilePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}
