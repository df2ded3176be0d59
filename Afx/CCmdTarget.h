#pragma once
// CCmdTarget: the root of every class that owns a message map.
//
// A message map is a static table of entries, one per handled message or command, chained to
// the map of the base class. Each entry carries a small invoker function made for the handler's
// exact member type: it unpacks wParam/lParam into the handler's arguments, so a handler is
// declared with its natural signature and the compiler checks the binding.
#include <windows.h>
#include "CObject.h"
#include <type_traits>

class CCmdTarget;

// Marks message handlers in class declarations.
#define afx_msg

// What an invoker receives: the raw message and where to put the window procedure's result.
struct AFX_MSGCALL
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;          // command or control id of a WM_COMMAND / WM_NOTIFY
    LRESULT result;
};

typedef void (*AFX_PMSGCALL)(CCmdTarget* target, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;            // window message; WM_COMMAND / WM_NOTIFY for commands and notifications
    UINT nCode;               // control notification code
    UINT nID;                 // first control or command id
    UINT nLastID;             // last id of a range (equal to nID for one id)
    const UINT* pnRegistered; // registered message: the variable that holds its number
    AFX_PMSGCALL pfnCall;     // NULL ends the table
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Reflected notifications reach the control itself under these message numbers.
const UINT WM_REFLECT_BASE = 0xBC00;

// Finds the entry for a message (and, for commands and notifications, its code and id), walking
// from the map given up through its bases.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Runs the handler bound to command nID with notification code nCode (0 for menus,
    // accelerators and ON_COMMAND bindings); TRUE when one ran.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra = nullptr);

    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_MSGMAP* GetThisMessageMap();

protected:
    // Dispatches to the entry for message/code/id; TRUE when a handler ran.
    BOOL DispatchToMap(UINT message, UINT code, UINT id, AFX_MSGCALL& call);
};

// --- Declaring and defining message maps ---------------------------------------------------------

#define DECLARE_MESSAGE_MAP()                                        \
protected:                                                           \
    static const AFX_MSGMAP* GetThisMessageMap();                    \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                            \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }     \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                       \
    {                                                                                     \
        typedef theClass ThisClass;                                                       \
        typedef baseClass TheBaseClass;                                                   \
        (void)static_cast<ThisClass*>(nullptr);                                           \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                 \
            { 0, 0, 0, 0, nullptr, nullptr }                                              \
        };                                                                                \
        static const AFX_MSGMAP map = { &TheBaseClass::GetThisMessageMap, &entries[0] };  \
        return &map;                                                                      \
    }

// --- Invokers: one per handler signature ---------------------------------------------------------

template <class F> struct AfxMemberOf;
template <class C, class R, class... A> struct AfxMemberOf<R (C::*)(A...)>
{
    typedef C Class;
};

template <auto pfn> inline auto* AfxHandlerOwner(CCmdTarget* target)
{
    return static_cast<typename AfxMemberOf<decltype(pfn)>::Class*>(target);
}

// Calls the handler with the arguments unpacked from the message; its result, if any, becomes
// the window procedure's result.
template <auto pfn, class... Args> void AfxInvoke(CCmdTarget* t, AFX_MSGCALL& c, Args&&... args)
{
    auto* owner = AfxHandlerOwner<pfn>(t);
    if constexpr (std::is_void_v<decltype((owner->*pfn)(args...))>) {
        (owner->*pfn)(static_cast<Args&&>(args)...);
        c.result = 0;
    } else {
        c.result = (LRESULT)((owner->*pfn)(static_cast<Args&&>(args)...));
    }
}

// void handler()
template <auto pfn> void AfxSig_v(CCmdTarget* t, AFX_MSGCALL& c) { AfxInvoke<pfn>(t, c); }

// void handler(UINT id): command ranges
template <auto pfn> void AfxSig_vID(CCmdTarget* t, AFX_MSGCALL& c) { AfxInvoke<pfn>(t, c, c.nID); }

// LRESULT handler(WPARAM, LPARAM)
template <auto pfn> void AfxSig_lwl(CCmdTarget* t, AFX_MSGCALL& c) { AfxInvoke<pfn>(t, c, c.wParam, c.lParam); }

// void handler(NMHDR*, LRESULT*)
template <auto pfn> void AfxSig_vNMHDRpl(CCmdTarget* t, AFX_MSGCALL& c)
{
    c.result = 0;
    (AfxHandlerOwner<pfn>(t)->*pfn)(reinterpret_cast<NMHDR*>(c.lParam), &c.result);
}

// --- Commands, notifications, user messages -------------------------------------------------------

#define ON_COMMAND(id, memberFxn) \
    { WM_COMMAND, 0, (UINT)(id), (UINT)(id), nullptr, &AfxSig_v<&ThisClass::memberFxn> },
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn) \
    { WM_COMMAND, 0, (UINT)(idFirst), (UINT)(idLast), nullptr, &AfxSig_vID<&ThisClass::memberFxn> },
#define ON_CONTROL(code, id, memberFxn) \
    { WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), nullptr, &AfxSig_v<&ThisClass::memberFxn> },
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_NOTIFY(code, id, memberFxn) \
    { WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), nullptr, &AfxSig_vNMHDRpl<&ThisClass::memberFxn> },
#define ON_MESSAGE(message, memberFxn) \
    { (UINT)(message), 0, 0, 0, nullptr, &AfxSig_lwl<&ThisClass::memberFxn> },
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    { 0, 0, 0, 0, &(nMessageVariable), &AfxSig_lwl<&ThisClass::memberFxn> },

// A control handles its own notification before its parent sees it.
#define ON_CONTROL_REFLECT(code, memberFxn) \
    { WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, nullptr, &AfxSig_v<&ThisClass::memberFxn> },
#define ON_NOTIFY_REFLECT(code, memberFxn) \
    { WM_REFLECT_BASE + WM_NOTIFY, (UINT)(code), 0, 0, nullptr, &AfxSig_vNMHDRpl<&ThisClass::memberFxn> },
