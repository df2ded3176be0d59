#include "ShellListing.h"
#include <atomic>
#include <mutex>
#include "EasyPidl.h"
#include "EasyPidlChildren.h"
#include "ShellChild.h"
#include "ShellLoader.h"
#include "ShellRowLook.h"

// What the browser and the listing's thread share; the last of the two to let go frees it.
struct CShellListing::Shared
{
    std::mutex lock;
    std::vector<CShellChild*> folders;  // listed, not yet taken
    std::vector<CShellChild*> others;
    News news;
    std::atomic<bool> givenUp{false};
    Options options;
    CEasyPidl folder;  // the listing's own copy

    ~Shared()
    {
        for (auto* queue : {&folders, &others})
            for (CShellChild* child : *queue) Free(child);
    }
    void Free(CShellChild* child)
    {
        if (options.freeHook) options.freeHook(child);
        delete child;
    }
    void Tell() { PostMessageA(options.window, options.message, 0, 0); }
};

namespace {

std::atomic<CShellListing::Lister> g_lister{nullptr};

// The listing's thread parameter: the shared state and a reference on the library this code
// lives in, so that a library unloaded meanwhile stays until the thread is done with it.
struct ListingRun
{
    std::shared_ptr<CShellListing::Shared> shared;
    HMODULE library = nullptr;
};

HMODULE ReferenceOwnLibrary()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&g_lister), &module);
    return module;
}

// Queues one child; the window hears of it when the queue was empty (it takes everything at once).
BOOL Hand(CShellListing::Shared& shared, std::vector<CShellChild*>& queue, CShellChild* child)
{
    if (shared.givenUp) {
        shared.Free(child);
        return FALSE;
    }
    std::lock_guard<std::mutex> hold(shared.lock);
    queue.push_back(child);
    if (queue.size() == 1) shared.Tell();
    return TRUE;
}

// Marks a point of the listing (under the lock) and tells the window.
template <class Mark>
void Note(CShellListing::Shared& shared, Mark mark)
{
    {
        std::lock_guard<std::mutex> hold(shared.lock);
        mark(shared.news);
    }
    if (!shared.givenUp) shared.Tell();
}

// The two passes: the folders the browser opens, then every child, of which the others are
// handed over and all are counted. Rows of the first screenful get their look on the way.
void ListBothPasses(CShellListing::Shared& shared, CShellListing::Lister lister)
{
    const CShellListing::Options& options = shared.options;
    size_t folders = 0;
    lister(shared.folder, SHCONTF_FOLDERS, [&](CShellChild* child) -> BOOL {
        // Archives shown as folders take their place among the files, in the second pass.
        if (!child->IsBrowsableFolder()) {
            delete child;
            return !shared.givenUp;
        }
        if (static_cast<int>(folders++) < options.lookAhead)
            child->SetLook(std::make_shared<CShellRowLook>(*child, options.describe));
        return Hand(shared, shared.folders, child);
    });
    if (shared.givenUp) return;
    Note(shared, [](CShellListing::News& news) { news.foldersEnded = TRUE; });

    size_t counted = 0, others = 0;
    lister(shared.folder, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, [&](CShellChild* child) -> BOOL {
        if (++counted == static_cast<size_t>(CShellLoader::kProgressiveCount))
            Note(shared, [counted](CShellListing::News& news) { news.counted = counted; });
        if (child->IsBrowsableFolder()) {
            delete child;  // a row already, from the first pass
            return !shared.givenUp;
        }
        if (!options.foldersOnly && static_cast<int>(folders + others++) < options.lookAhead)
            child->SetLook(std::make_shared<CShellRowLook>(*child, options.describe));
        return Hand(shared, shared.others, child);
    });
    Note(shared, [counted](CShellListing::News& news) {
        news.counted = counted;
        news.ended = TRUE;
    });
}

DWORD WINAPI ListOnThread(LPVOID parameter)
{
    auto* run = static_cast<ListingRun*>(parameter);
    CShellListing::Shared& shared = *run->shared;
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const CShellListing::Lister lister = g_lister.load();
    if (!shared.givenUp) ListBothPasses(shared, lister ? lister : &CShellListing::ListWithShell);
    if (SUCCEEDED(com)) CoUninitialize();
    HMODULE library = run->library;
    delete run;
    if (library) FreeLibraryAndExitThread(library, 0);
    return 0;
}

// The file-system path of a list, "" when it has none.
CString PathOf(LPCITEMIDLIST list)
{
    char path[MAX_PATH] = {};
    return SHGetPathFromIDListA(list, path) ? CString(path) : CString();
}

} // namespace

void CShellListing::SetLister(Lister lister)
{
    g_lister = lister;
}

void CShellListing::ListWithShell(const CEasyPidl& folder, DWORD kinds, const Found& found)
{
    CEasyPidlChildren children(folder, kinds);
    LPITEMIDLIST id = nullptr;
    DWORD attributes = 0;
    while (children.NextId(&id, &attributes, SFGAO_FOLDER | SFGAO_FILESYSTEM)) {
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

CShellListing::CShellListing(const CEasyPidl& folder, const Options& options)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->options = options;
    m_shared->folder.CopyFrom(folder);
    auto* run = new ListingRun{m_shared, ReferenceOwnLibrary()};
    HANDLE thread = CreateThread(nullptr, 0, ListOnThread, run, 0, nullptr);
    if (thread) {
        CloseHandle(thread);
        return;
    }
    // Without a thread the folder shows no child, as a folder that cannot be listed.
    if (run->library) FreeLibrary(run->library);
    delete run;
    m_shared->news.foldersEnded = m_shared->news.ended = TRUE;
    m_shared->Tell();
}

CShellListing::~CShellListing()
{
    m_shared->givenUp = true;
}

CShellListing::News CShellListing::Take(std::vector<CShellChild*>& folders, std::vector<CShellChild*>& others)
{
    std::lock_guard<std::mutex> hold(m_shared->lock);
    folders.insert(folders.end(), m_shared->folders.begin(), m_shared->folders.end());
    others.insert(others.end(), m_shared->others.begin(), m_shared->others.end());
    m_shared->folders.clear();
    m_shared->others.clear();
    return m_shared->news;
}
