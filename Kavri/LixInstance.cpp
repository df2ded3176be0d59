#include "LixInstance.h"
#include "LixLibrary.h"

CLixInstance::CLixInstance(CLixLibrary* library, HWND host, const CString* id)
    : m_library(library), m_handle(library->CreateLix(host, id))
{
}

void CLixInstance::Destroy() { m_library->DestroyLix(m_handle); }
int CLixInstance::IsLixMessage(MSG* message) { return m_library->IsLixMessage(m_handle, message); }
void CLixInstance::SetLixResizing(int flag) { m_library->SetLixResizing(m_handle, flag); }
void CLixInstance::SaveLix() { m_library->SaveLix(m_handle); }
void CLixInstance::AnimateLixUpDown() { m_library->AnimateLixUpDown(m_handle); }
void CLixInstance::AlarmChange() { m_library->AlarmChange(m_handle); }
void CLixInstance::GetLixID(CString& out) { m_library->GetLixID(m_handle, out); }
void CLixInstance::GetLixTitle(CString& out) { m_library->GetLixTitle(m_handle, out); }
void CLixInstance::GetLixAlarm(CString& out) { m_library->GetLixAlarm(m_handle, out); }
void CLixInstance::GetLibraryName(CString& out) { m_library->GetLixDllName(out); }
