#pragma once
// Helpers shared by the wrappers of system handles (windows, DCs, menus, GDI objects).
#include <windows.h>

// The GetSafe... accessors may be called through a null object pointer, as the framework's
// callers have always done (pWnd->GetSafeHwnd() with pWnd NULL). The compiler assumes `this` is
// never null and would drop a plain test, so the pointer is passed through an empty asm first.
inline bool AfxIsNullObject(const void* object)
{
    asm("" : "+r"(object));
    return object == nullptr;
}

// A wrapper takes a handle only when it holds none.
template <class H> BOOL AfxAttachHandle(H& held, H handle)
{
    if (handle == nullptr || held != nullptr) return FALSE;
    held = handle;
    return TRUE;
}

// The wrapper lets go of its handle without destroying it.
template <class H> H AfxDetachHandle(H& held)
{
    H handle = held;
    held = nullptr;
    return handle;
}
