#include "ProgramsMirror.h"
#include "FileTree.h"

std::atomic<CProgramsMirror::RunHook> CProgramsMirror::s_runHook{ nullptr };

namespace {

// A file present in both trees ends as the all-users copy, which is copied last.
void RebuildMirror(const CString& mirrorFolder, const CString& userPrograms, const CString& commonPrograms,
                   const std::function<bool()>& stopped)
{
    DeleteTree(mirrorFolder);
    if (stopped()) return;
    CreateDirectoryA(mirrorFolder, nullptr);
    CopyTree(userPrograms, mirrorFolder, stopped);
    CopyTree(commonPrograms, mirrorFolder, stopped);
}

} // namespace

CProgramsMirror::CProgramsMirror() : m_runsDone(std::make_shared<std::atomic<int>>(0)) {}

CProgramsMirror::~CProgramsMirror() { CancelAndWait(); }

BOOL CProgramsMirror::Start(const CString& mirrorFolder, const CString& userPrograms, const CString& commonPrograms)
{
    if (m_cancelled) return FALSE;
    std::shared_ptr<std::atomic<int>> runsDone = m_runsDone;
    return m_work.Queue(
        [mirrorFolder, userPrograms, commonPrograms, runsDone](CWorkContext<BOOL>& work) {
            if (RunHook hook = s_runHook) hook(mirrorFolder);
            RebuildMirror(mirrorFolder, userPrograms, commonPrograms, [&work] { return work.IsCancelled() != FALSE; });
            ++*runsDone;
        },
        TRUE);
}

void CProgramsMirror::CancelAndWait()
{
    m_cancelled = TRUE;
    m_work.Cancel();
    m_work.WaitIdle(kCancelWait);
}
