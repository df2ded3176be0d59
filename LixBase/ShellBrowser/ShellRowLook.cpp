#include "ShellRowLook.h"
#include "LayerImageSupport.h"
#include "ShellChild.h"
#include "ShellItemText.h"

CShellRowLook::CShellRowLook(const CShellChild& child, const CShellItemText& describe)
    : m_item(child.Describe())
{
    describe.Build(*m_item, m_text, m_html);
    if (HICON icon = m_item->GetShellIcon()) {
        m_icon.reset(LayerImageSupport::BitmapFromIcon(icon));
        DestroyIcon(icon);
    }
}
