#pragma once
// What a row shows of its child, made once: the child described by the shell, the row text and
// the tooltip built from that description, and the shell icon as a picture. Making it is the
// dear part of a row (the shell is asked for names, type, date, size and icon), so the listing's
// worker makes it ahead for the rows of the first screenful, and the window for the others when
// they are first shown. Once made it is only read, from either thread.
#include <windows.h>
#include <gdiplus.h>
#include <memory>
#include "CString.h"
#include "EasyPidl.h"

class CShellChild;
class CShellItemText;

class CShellRowLook
{
public:
    CShellRowLook(const CShellChild& child, const CShellItemText& describe);
    CShellRowLook(const CShellRowLook&) = delete;
    CShellRowLook& operator=(const CShellRowLook&) = delete;

    const CEasyPidl& Item() const { return *m_item; }
    const CString& Text() const { return m_text; }
    const CString& Html() const { return m_html; }
    // NULL when the shell gives the item no icon.
    const std::shared_ptr<Gdiplus::Bitmap>& Icon() const { return m_icon; }

private:
    std::unique_ptr<CEasyPidl> m_item;
    CString m_text;
    CString m_html;
    std::shared_ptr<Gdiplus::Bitmap> m_icon;
};
