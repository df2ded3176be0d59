#include "WorkLedger.h"
#include <cstdio>

namespace {

const int kMostModules = 128;

// The block all modules share: zero-filled when made, which is its starting state.
struct LedgerBlock
{
    volatile LONG alive;
    volatile LONG stopping;
    volatile LONG64 lastTicket;
    CWorkLedger::ModuleCancel modules[kMostModules];
};

// "<name>-<process id>": one block and one event per process.
void ProcessName(char* name, size_t size, const char* base)
{
    std::snprintf(name, size, "Local\\%s-%lu", base, GetCurrentProcessId());
}

// A block of this module's own, where the system gives none: the module works alone then.
LedgerBlock g_ownBlock;

LedgerBlock& Block()
{
    static LedgerBlock* const block = [] {
        char name[64];
        ProcessName(name, sizeof(name), "KavriWorkLedger");
        HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LedgerBlock), name);
        void* view = mapping ? MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(LedgerBlock)) : nullptr;
        return view ? static_cast<LedgerBlock*>(view) : &g_ownBlock;
    }();
    return *block;
}

// Set at every worker's end, so that a stop waiting for the count to reach 0 looks again.
HANDLE LeftEvent()
{
    static const HANDLE event = [] {
        char name[64];
        ProcessName(name, sizeof(name), "KavriWorkLeft");
        return CreateEventA(nullptr, FALSE, FALSE, name);
    }();
    return event;
}

CWorkLedger::ModuleCancel SlotCancel(CWorkLedger::ModuleCancel& slot)
{
    return reinterpret_cast<CWorkLedger::ModuleCancel>(
        InterlockedCompareExchangePointer(reinterpret_cast<PVOID volatile*>(&slot), nullptr, nullptr));
}

// A module's cancel, called with its module held: a library that the host let go lives on only
// through its workers, and the last of them to end unloads it, during the call as well as before.
// A module gone before it could be held has taken its cancel out of its slot on the way.
void CancelHeld(CWorkLedger::ModuleCancel& slot)
{
    const CWorkLedger::ModuleCancel cancel = SlotCancel(slot);
    HMODULE module = nullptr;
    if (cancel == nullptr ||
        !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(cancel), &module))
        return;
    if (SlotCancel(slot) == cancel) cancel();
    FreeLibrary(module);
}

} // namespace

UINT64 CWorkLedger::NewTicket()
{
    return static_cast<UINT64>(InterlockedIncrement64(&Block().lastTicket));
}

LONG CWorkLedger::Alive()
{
    return InterlockedCompareExchange(&Block().alive, 0, 0);
}

BOOL CWorkLedger::IsStopping()
{
    return InterlockedCompareExchange(&Block().stopping, 0, 0) != 0;
}

BOOL CWorkLedger::Enter()
{
    LeftEvent();  // made before any worker can need it
    InterlockedIncrement(&Block().alive);
    if (!IsStopping()) return TRUE;
    Leave();
    return FALSE;
}

void CWorkLedger::Leave()
{
    InterlockedDecrement(&Block().alive);
    if (HANDLE event = LeftEvent()) SetEvent(event);
}

void CWorkLedger::AddModule(ModuleCancel cancel)
{
    LedgerBlock& block = Block();
    for (ModuleCancel& slot : block.modules) {
        if (slot == cancel) return;
        if (InterlockedCompareExchangePointer(reinterpret_cast<PVOID volatile*>(&slot),
                                              reinterpret_cast<PVOID>(cancel), nullptr) == nullptr)
            return;
    }
}

void CWorkLedger::RemoveModule(ModuleCancel cancel)
{
    for (ModuleCancel& slot : Block().modules)
        InterlockedCompareExchangePointer(reinterpret_cast<PVOID volatile*>(&slot), nullptr,
                                          reinterpret_cast<PVOID>(cancel));
}

BOOL CWorkLedger::StopAll(DWORD milliseconds)
{
    LedgerBlock& block = Block();
    InterlockedExchange(&block.stopping, 1);
    for (ModuleCancel& slot : block.modules) CancelHeld(slot);
    const DWORD start = GetTickCount();
    while (Alive() > 0) {
        const DWORD spent = GetTickCount() - start;
        if (spent >= milliseconds) return FALSE;
        WaitAnswering(LeftEvent(), milliseconds - spent);
    }
    return TRUE;
}

BOOL CWorkLedger::WaitAnswering(HANDLE event, DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD spent = GetTickCount() - start;
        const DWORD left = spent >= milliseconds ? 0 : milliseconds - spent;
        const DWORD waited = MsgWaitForMultipleObjects(1, &event, FALSE, left, QS_SENDMESSAGE);
        if (waited == WAIT_OBJECT_0) return TRUE;
        if (waited != WAIT_OBJECT_0 + 1) return FALSE;
        // Only the messages sent to this thread: posted ones wait for the thread's own loop.
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
