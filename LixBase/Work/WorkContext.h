#pragma once
// CWorkContext: what a piece of work sees of its run, on the worker: whether to go on, where its
// results go, and the canceller of a call the cancel flag cannot reach.
#include <functional>
#include "WorkResults.h"
#include "WorkRun.h"

template <class Result>
class CWorkContext
{
public:
    CWorkContext(CWorkResults<Result>& results, CWorkRun& run) : m_results(results), m_run(run) {}

    // TRUE once the owner cancelled, asked again or went, or the process stops: the work ends at
    // its next step, and what it posts from then on is dropped.
    BOOL IsCancelled() const { return m_run.IsCancelled(); }
    // Hands a result to the owner; FALSE when it was dropped (the run is over for the owner).
    BOOL Post(Result result) { return m_results.Post(m_run, std::move(result)); }
    // See CWorkRun.
    void SetCanceller(std::function<void()> canceller) { m_run.SetCanceller(std::move(canceller)); }
    void ClearCanceller() { m_run.ClearCanceller(); }
    // The run itself, for a step that serves work of any result type (a download).
    CWorkRun& GetRun() const { return m_run; }

private:
    CWorkResults<Result>& m_results;
    CWorkRun& m_run;
};
