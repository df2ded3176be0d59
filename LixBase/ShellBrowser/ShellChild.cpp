#include "ShellChild.h"
#include "EasyPidl.h"
#include "ShellLoader.h"
#include "ShellRowLook.h"

CShellChild::CShellChild(LPITEMIDLIST list, BOOL folder, BOOL browsableFolder)
    : m_list(list), m_folder(folder), m_browsableFolder(browsableFolder)
{
}

CShellChild::CShellChild(CEasyPidl* described)
    : m_described(described), m_folder(described->IsFolder()),
      m_browsableFolder(CShellLoader::IsBrowsableFolder(*described))
{
}

CShellChild::~CShellChild()
{
    CoTaskMemFree(m_list);
    delete m_described;
}

CShellChild* CShellChild::Clone() const
{
    CShellChild* copy = m_described ? new CShellChild(Describe())
                                     : new CShellChild(ILClone(m_list), m_folder, m_browsableFolder);
    copy->m_look = m_look;
    return copy;
}

LPCITEMIDLIST CShellChild::GetList() const
{
    return m_described ? m_described->GetList() : m_list;
}

CEasyPidl* CShellChild::Describe() const
{
    if (!m_described) return new CEasyPidl(m_list);
    CEasyPidl* item = new CEasyPidl();
    item->CopyFrom(*m_described);
    return item;
}
