#include "ShellListing.h"
#include <atomic>
#include "EasyPidl.h"
#include "EasyPidlChildren.h"
#include "ShellChild.h"
#include "ShellLoader.h"
#include "ShellRowLook.h"

namespace {

std::atomic<CShellListing::Lister> g_lister{nullptr};

// Hands one child back; a listing given up frees it instead (the result is refused).
BOOL Hand(CShellListing::Work& work, const CShellListing::Options& options, CShellChild* child, BOOL folderRow)
{
    CShellListing::Listed listed;
    listed.child = CShellListing::ChildPointer(child, CShellListing::FreeChild{options.freeHook});
    listed.folderRow = folderRow;
    return work.Post(std::move(listed));
}

// Tells how far the listing went.
void Tell(CShellListing::Work& work, const CShellListing::News& news)
{
    CShellListing::Listed listed;
    listed.news = news;
    work.Post(std::move(listed));
}

// The two passes: the folders the browser opens, then every child, of which the others are
// handed over and all are counted. Rows of the first screenful get their look on the way.
void ListBothPasses(const CEasyPidl& folder, const CShellListing::Options& options, CShellListing::Lister lister,
                    CShellListing::Work& work)
{
    size_t folders = 0;
    lister(folder, SHCONTF_FOLDERS, [&](CShellChild* child) -> BOOL {
        // Archives shown as folders take their place among the files, in the second pass.
        if (!child->IsBrowsableFolder()) {
            delete child;
            return !work.IsCancelled();
        }
        if (static_cast<int>(folders++) < options.lookAhead)
            child->SetLook(std::make_shared<CShellRowLook>(*child, options.describe));
        return Hand(work, options, child, TRUE);
    }, work);
    if (work.IsCancelled()) return;
    CShellListing::News news;
    news.foldersEnded = TRUE;
    Tell(work, news);

    size_t others = 0;
    lister(folder, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, [&](CShellChild* child) -> BOOL {
        if (++news.counted == static_cast<size_t>(CShellLoader::kProgressiveCount)) Tell(work, news);
        if (child->IsBrowsableFolder()) {
            delete child;  // a row already, from the first pass
            return !work.IsCancelled();
        }
        if (!options.foldersOnly && static_cast<int>(folders + others++) < options.lookAhead)
            child->SetLook(std::make_shared<CShellRowLook>(*child, options.describe));
        return Hand(work, options, child, FALSE);
    }, work);
    news.ended = TRUE;
    Tell(work, news);
}

// The file-system path of a list, "" when it has none.
CString PathOf(LPCITEMIDLIST list)
{
    char path[MAX_PATH] = {};
    return SHGetPathFromIDListA(list, path) ? CString(path) : CString();
}

} // namespace

void CShellListing::FreeChild::operator()(CShellChild* child) const
{
    if (hook) hook(child);
    delete child;
}

void CShellListing::SetLister(Lister lister)
{
    g_lister = lister;
}

void CShellListing::ListWithShell(const CEasyPidl& folder, DWORD kinds, const Found& found, Work& work)
{
    CEasyPidlChildren children(folder, kinds);
    LPITEMIDLIST id = nullptr;
    DWORD attributes = 0;
    while (!work.IsCancelled() && children.NextId(&id, &attributes, SFGAO_FOLDER | SFGAO_FILESYSTEM)) {
        CShellChild* child = nullptr;
        if (attributes & SFGAO_FILESYSTEM) {
            // A file the shell has just listed is described when its row is: not for every child.
            if (LPITEMIDLIST absolute = children.Combine(id)) {
                const BOOL folderItem = (attributes & SFGAO_FOLDER) != 0;
                child = new CShellChild(absolute, folderItem,
                                        folderItem && CShellLoader::IsBrowsablePath(PathOf(absolute)));
            }
        } else if (CEasyPidl* described = children.Describe(id)) {
            child = new CShellChild(described);
        }
        CoTaskMemFree(id);
        if (child && !found(child)) return;
    }
}

CShellListing::CShellListing() = default;

CShellListing::~CShellListing() = default;

BOOL CShellListing::Start(const CEasyPidl& folder, const Options& options)
{
    // The worker's own copy of the folder.
    auto copy = std::make_shared<CEasyPidl>();
    copy->CopyFrom(folder);
    const Lister chosen = g_lister.load();
    const Lister lister = chosen ? chosen : &CShellListing::ListWithShell;
    m_work.Bind(options.window, options.message);
    return m_work.Start([copy, options, lister](Work& work) { ListBothPasses(*copy, options, lister, work); });
}

void CShellListing::Cancel()
{
    m_work.Cancel();
}

std::vector<CShellListing::Listed> CShellListing::Take(WPARAM ticket)
{
    return m_work.Take(ticket);
}
