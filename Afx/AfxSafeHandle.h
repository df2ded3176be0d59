#pragma once
// The GetSafe... accessors may be called through a null object pointer, as the framework's
// callers have always done (pWnd->GetSafeHwnd() with pWnd NULL). The compiler assumes `this` is
// never null and would drop a plain test, so the pointer is passed through an empty asm first.
inline bool AfxIsNullObject(const void* object)
{
    asm("" : "+r"(object));
    return object == nullptr;
}
