#pragma once
// CGdiObject: owner of one GDI object handle, deleted with the wrapper unless detached.
#include <windows.h>
#include "CObject.h"
#include "AfxHandle.h"

class CGdiObject : public CObject
{
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    BOOL Attach(HGDIOBJ hObject) { return AfxAttachHandle(m_hObject, hObject); }
    HGDIOBJ Detach() { return AfxDetachHandle(m_hObject); }
    BOOL DeleteObject() { return m_hObject != nullptr && ::DeleteObject(Detach()); }
    HGDIOBJ GetSafeHandle() const { return AfxIsNullObject(this) ? nullptr : m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    int GetObject(int nCount, void* lpObject) const { return ::GetObjectA(m_hObject, nCount, lpObject); }

    HGDIOBJ m_hObject = nullptr;
};
