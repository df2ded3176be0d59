#pragma once
// One living lix in the host: the library that made it and the handle its CreateLix returned
// (0 when the library refused; such a record stays listed and inert).
#include "CString.h"
#include "LixExports.h"

class CLixLibrary;

class CLixInstance
{
public:
    CLixInstance(CLixLibrary* library, HWND host, const CString* id);

    void Destroy();
    int IsLixMessage(MSG* message);
    void SetLixResizing(int flag);
    void SaveLix();
    void AnimateLixUpDown();
    void AlarmChange();
    void GetLixID(CString& out);
    void GetLixTitle(CString& out);
    void GetLixAlarm(CString& out);
    void GetLibraryName(CString& out);

    CLixLibrary* GetLibrary() const { return m_library; }
    LIXHANDLE GetHandle() const { return m_handle; }

private:
    CLixLibrary* m_library;
    LIXHANDLE m_handle;
};
