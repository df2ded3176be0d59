#include "TargetWatch.h"
#include <atomic>
#include <map>
#include <mutex>
#include <objbase.h>
#include "DetachedWorker.h"
#include "EasyPidl.h"

struct TargetWatchState
{
    std::mutex lock;
    bool checking = false;
    std::vector<CTargetWatch::Change> changes;
    // What the worker last found of each key; a key it never looked at counts as present.
    std::map<LONG_PTR, BOOL> present;
};

namespace {

std::atomic<CTargetWatch::Probe> s_probe{ &CTargetWatch::ProbeTarget };

// Only what changed goes back: a target that stays as it was costs the widget nothing. The
// message goes before the check ends, so whoever sees the check over finds it queued.
void CheckTargets(const std::shared_ptr<TargetWatchState>& state,
                  const std::shared_ptr<const std::vector<CTargetWatch::Target>>& targets, HWND window, UINT message)
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const CTargetWatch::Probe probe = s_probe;
    bool changed = false;
    for (const CTargetWatch::Target& target : *targets) {
        const BOOL present = probe(target.itemText) ? TRUE : FALSE;
        std::lock_guard<std::mutex> guard(state->lock);
        auto known = state->present.emplace(target.key, TRUE).first;
        if (known->second == present) continue;
        known->second = present;
        state->changes.push_back({ target.key, present });
        changed = true;
    }
    if (SUCCEEDED(com)) CoUninitialize();
    if (changed) PostMessageA(window, message, 0, 0);
    std::lock_guard<std::mutex> guard(state->lock);
    state->checking = false;
}

} // namespace

CTargetWatch::CTargetWatch()
    : m_state(std::make_shared<TargetWatchState>()), m_targets(std::make_shared<std::vector<Target>>())
{
}

CTargetWatch::~CTargetWatch() = default;

void CTargetWatch::SetTargets(std::vector<Target> targets)
{
    m_targets = std::make_shared<const std::vector<Target>>(std::move(targets));
}

BOOL CTargetWatch::Check(HWND window, UINT message)
{
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        if (m_state->checking) return FALSE;
        m_state->checking = true;
    }
    std::shared_ptr<TargetWatchState> state = m_state;
    std::shared_ptr<const std::vector<Target>> targets = m_targets;
    if (RunDetached([state, targets, window, message] { CheckTargets(state, targets, window, message); }))
        return TRUE;
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->checking = false;
    return FALSE;
}

std::vector<CTargetWatch::Change> CTargetWatch::TakeChanges()
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    std::vector<Change> taken;
    taken.swap(m_state->changes);
    return taken;
}

BOOL CTargetWatch::IsChecking() const
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    return m_state->checking;
}

void CTargetWatch::SetProbe(Probe probe) { s_probe = probe ? probe : &CTargetWatch::ProbeTarget; }

// Attributes 0 say the item cannot be resolved; a shell may answer for a file from the item
// alone, so an item with a file-system path is gone when the path is.
BOOL CTargetWatch::ProbeTarget(const CString& itemText)
{
    const CEasyPidl fresh(itemText, TRUE);
    if (fresh.GetAttributes() == 0) return FALSE;
    const CString path = fresh.GetPath();
    return path.IsEmpty() || GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}
