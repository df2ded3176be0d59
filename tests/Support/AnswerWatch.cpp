#include "AnswerWatch.h"

AnswerWatch::AnswerWatch(HWND window, Asking asking)
    : m_thread([this, window, asking] { Ask(window, asking); })
{
}

AnswerWatch::~AnswerWatch()
{
    m_stop = true;
    m_thread.join();
}

void AnswerWatch::Ask(HWND window, const Asking& asking)
{
    if (asking.startWhen) WaitForSingleObject(asking.startWhen, 20000);
    for (int ask = 0; (asking.asks == 0 || ask < asking.asks) && !m_stop; ++ask) {
        const DWORD sent = GetTickCount();
        DWORD_PTR result = 0;
        const BOOL answered = SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, asking.limit, &result);
        m_times.push_back(answered ? static_cast<long>(GetTickCount() - sent) : -1);
        if (!answered && m_unanswered++ == 0 && asking.onSilence) asking.onSilence();
        Sleep(asking.pause);
    }
    if (asking.onDone) asking.onDone();
    m_done = true;
}
