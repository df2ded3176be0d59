#pragma once
// CWorkResults: a work state with the results of its runs, of one type, waiting in the order
// they came for the owner to take them.
#include <utility>
#include <vector>
#include "WorkState.h"

template <class Result>
class CWorkResults : public CWorkState
{
public:
    // From a worker: FALSE, and the result dropped, when its run is no longer the current one.
    BOOL Post(const CWorkRun& run, Result result)
    {
        return Deliver(run, [this, &result] { m_results.push_back(std::move(result)); });
    }
    // The results waiting, oldest first, when the ticket is the current one; none otherwise.
    std::vector<Result> Take(UINT64 ticket)
    {
        std::vector<Result> taken;
        TakeFor(ticket, [this, &taken] { taken.swap(m_results); });
        return taken;
    }

private:
    bool HasResultsLocked() const override { return !m_results.empty(); }
    void DropResultsLocked() override { m_results.clear(); }

    std::vector<Result> m_results;
};
