#include "ListedChildren.h"
#include <gtest/gtest.h>
#include <mutex>
#include "MessagePump.h"
#include "ShellChild.h"
#include "WorkLedger.h"

namespace {

std::mutex g_lock;
ListedChildren::Record g_record;

} // namespace

void ListedChildren::ListWithShell(const CEasyPidl& folder, DWORD kinds, const CShellListing::Found& found,
                                   CShellListing::Work& work)
{
    CShellListing::ListWithShell(folder, kinds, [&](CShellChild* child) -> BOOL {
        NoteFound(*child, kinds);
        return found(child);
    }, work);
}

void ListedChildren::NoteFound(const CShellChild& child, DWORD kinds)
{
    const bool firstPass = (kinds & SHCONTF_NONFOLDERS) == 0;
    if ((child.IsBrowsableFolder() != FALSE) != firstPass) return;
    const std::string path = PathOf(child);
    std::lock_guard<std::mutex> hold(g_lock);
    g_record.handed.insert(path);
}

void ListedChildren::NoteFreed(const CShellChild* child)
{
    const std::string path = PathOf(*child);
    std::lock_guard<std::mutex> hold(g_lock);
    g_record.freed.insert(path);
}

std::string ListedChildren::PathOf(const CShellChild& child)
{
    char path[MAX_PATH] = {};
    SHGetPathFromIDListA(child.GetList(), path);
    return path;
}

void ListedChildren::Clear()
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_record = Record();
}

ListedChildren::Record ListedChildren::OnceWorkEnded()
{
    if (!PumpUntil([] { return CWorkLedger::Alive() == 0; })) ADD_FAILURE() << "a worker still runs";
    std::lock_guard<std::mutex> hold(g_lock);
    return g_record;
}
