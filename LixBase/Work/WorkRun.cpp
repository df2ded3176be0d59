#include "WorkRun.h"
#include "WorkLedger.h"

BOOL CWorkRun::IsCancelled() const
{
    return m_cancelled || CWorkLedger::IsStopping();
}

void CWorkRun::Cancel()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_cancelled = true;
    if (m_canceller) {
        m_canceller();
        m_canceller = nullptr;
    }
}

void CWorkRun::SetCanceller(std::function<void()> canceller)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (IsCancelled())
        canceller();
    else
        m_canceller = std::move(canceller);
}

void CWorkRun::ClearCanceller()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_canceller = nullptr;
}
