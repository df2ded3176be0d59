#pragma once
// One reference on a COM interface, released when the holder goes out of scope.
#include <windows.h>

template <class Interface> class CComRef
{
public:
    CComRef() = default;
    ~CComRef() { Reset(); }
    CComRef(const CComRef&) = delete;
    CComRef& operator=(const CComRef&) = delete;

    Interface* operator->() const { return m_object; }
    Interface* Get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    // The out pointer of a call that hands over a reference; whatever was held goes first.
    Interface** Out()
    {
        Reset();
        return &m_object;
    }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }
    void Reset()
    {
        if (m_object) m_object->Release();
        m_object = nullptr;
    }

private:
    Interface* m_object = nullptr;
};
