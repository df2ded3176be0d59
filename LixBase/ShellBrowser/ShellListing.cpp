#include "ShellListing.h"
#include <atomic>
#include <mutex>
#include "EasyPidl.h"
#include "EasyPidlChildren.h"
#include "ShellChild.h"
#include "ShellLoader.h"

// What the browser and the listing's thread share; the last of the two to let go frees it.
struct CShellListing::Shared
{
    std::mutex lock;
    std::vector<CShellChild*> found;  // listed, not yet taken
    BOOL ended = FALSE;
    std::atomic<bool> givenUp{false};
    HWND window = nullptr;
    UINT message = 0;
    CEasyPidl folder;  // the listing's own copy

    ~Shared()
    {
        for (CShellChild* child : found) delete child;
    }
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
BOOL Hand(CShellListing::Shared& shared, CShellChild* child)
{
    if (shared.givenUp) {
        delete child;
        return FALSE;
    }
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.found.push_back(child);
    if (shared.found.size() == 1) PostMessageA(shared.window, shared.message, 0, 0);
    return TRUE;
}

DWORD WINAPI ListOnThread(LPVOID parameter)
{
    auto* run = static_cast<ListingRun*>(parameter);
    CShellListing::Shared& shared = *run->shared;
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const CShellListing::Lister lister = g_lister.load();
    const CShellListing::Found found = [&shared](CShellChild* child) { return Hand(shared, child); };
    if (!shared.givenUp) (lister ? lister : &CShellListing::ListWithShell)(shared.folder, found);
    {
        std::lock_guard<std::mutex> hold(shared.lock);
        shared.ended = TRUE;
    }
    if (!shared.givenUp) PostMessageA(shared.window, shared.message, 0, 0);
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

void CShellListing::ListWithShell(const CEasyPidl& folder, const Found& found)
{
    CEasyPidlChildren children(folder);
    LPITEMIDLIST id = nullptr;
    DWORD attributes = 0;
    while (children.NextId(&id, &attributes, SFGAO_FOLDER | SFGAO_FILESYSTEM)) {
        CShellChild* child = nullptr;
        if (attributes & SFGAO_FILESYSTEM) {
            // The shell always describes a file it has just listed: that waits for the row.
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

CShellListing::CShellListing(const CEasyPidl& folder, HWND window, UINT message)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->window = window;
    m_shared->message = message;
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
    m_shared->ended = TRUE;
    PostMessageA(window, message, 0, 0);
}

CShellListing::~CShellListing()
{
    m_shared->givenUp = true;
}

BOOL CShellListing::Take(std::vector<CShellChild*>& out)
{
    std::lock_guard<std::mutex> hold(m_shared->lock);
    out.insert(out.end(), m_shared->found.begin(), m_shared->found.end());
    m_shared->found.clear();
    return m_shared->ended;
}
