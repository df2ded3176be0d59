#include "JorvelObject.h"
#include "CStdioFile.h"
#include "EasyPidl.h"
#include "LayerEdit.h"
#include "LayerImage.h"
#include "LayerLink.h"
#include "LayerSurface.h"
#include "LayerWiring.h"
#include "LixMenuItems.h"

BEGIN_MESSAGE_MAP(CJorvelObject, CLixObject)
    ON_COMMAND(IDM_NOTE_CLEAR, OnClear)
    ON_COMMAND(IDM_NOTE_COPY, OnCopy)
    ON_COMMAND(IDM_NOTE_PASTE, OnPaste)
    ON_COMMAND(IDM_NOTE_OPENLINK, OnOpenLink)
    ON_COMMAND(IDM_NOTE_LINKMENU, OnLinkMenu)
    ON_COMMAND(IDM_NOTE_REMOVELINK, OnRemoveLink)
    ON_COMMAND(IDM_NOTE_CHANGED, OnTextChanged)
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
    ON_MESSAGE(WMU_ITEMS_RESOLVED, OnItemsResolved)
END_MESSAGE_MAP()

namespace {

// The size of a shell item's icon on the link.
const int kLinkIconSize = 48;
// The label starts right of a square image area as high as the link, and this much further.
const int kLinkLabelGap = 5;
// A link text is one instance line: the line breaks, tabs and bells a drop may carry go.
const char kLineControls[] = {'\a', '\t', '\n', '\v', '\f', '\r'};
// A link that holds nothing is part of the background: presses drag the widget, right clicks open its menu.
constexpr CLayerWiring kEmptyLink = CLayerWiring().Click(WM_LBUTTONDOWN).RightClick(WM_RBUTTONDOWN);

} // namespace

CJorvelObject::CJorvelObject(CWnd* parent) : CLixObject(parent)
{
    SetAlarmSupported(1);
    SetResizable(1);
    SetSkinMenu(1);
    SetAutoHide(0);
    AcceptDropFiles();
    AcceptDropItems();
}

BOOL CJorvelObject::OnInitDialog()
{
    CLixObject::OnInitDialog();
    return TRUE;
}

void CJorvelObject::OnCreateLayers()
{
    m_edit = new CLayerEdit(GetSurface(), 0, 0, 100, 100);
    m_edit->SetChangeCommand(IDM_NOTE_CHANGED);
    m_link = new CLayerLink(GetSurface(), 0, 0, 100, 100);
}

void CJorvelObject::OnLoadSkin()
{
    m_noteSkin.Load(*this, GetSkinFolder());
}

void CJorvelObject::OnApplySkin()
{
    const JorvelSkin& s = m_noteSkin;
    CLayerElement* edit = m_edit->GetElement();
    CLayerWiring()
        .Move(WMU_LIX_HOVER)
        .Click(WM_LBUTTONDOWN)
        .DblClick(WM_LBUTTONDBLCLK)
        .RightClick(WM_RBUTTONDOWN)
        .TabStop(TRUE, TRUE)
        .ApplyTo(edit);
    const JorvelImage& bkg = s.editBackground;
    m_edit->SetBackgroundImage(bkg.path, bkg.cutLeft, bkg.cutTop, bkg.cutRight, bkg.cutBottom);
    m_edit->SetBackgroundAlphaPercent(bkg.alphaPercent);
    m_edit->SetBackgroundLumPercent(bkg.lumPercent);
    m_edit->SetActiveColor(s.editActive.alpha, s.editActive.red, s.editActive.green,
                           s.editActive.blue);
    m_edit->SetInactiveColor(s.editInactive.alpha, s.editInactive.red, s.editInactive.green,
                             s.editInactive.blue);
    m_edit->SetShadowed(s.editShadowed);
    m_edit->SetTextColor(s.editColor.alpha, s.editColor.red, s.editColor.green,
                         s.editColor.blue);
    m_edit->SetFont(s.editFont);
    m_edit->SetFontSize(s.editSize);
    m_edit->SetDoubledColor(s.editDoubled.alpha, s.editDoubled.red, s.editDoubled.green,
                            s.editDoubled.blue);
    m_edit->SetTextMargins(s.marginLeft, s.marginTop, s.marginRight, s.marginBottom);
    m_edit->SetScrollColor(s.scrollColor.alpha, s.scrollColor.red, s.scrollColor.green,
                           s.scrollColor.blue);
    m_edit->SetScrollSizes(s.scrollSizeHorizontal, s.scrollSizeVertical);
    edit->SetFixed(TRUE);
    m_edit->SetCaretPen(TRUE, 255, 0, 0, 0);
    m_edit->SetFocusFrame(s.focusSize, s.focus.alpha, s.focus.red, s.focus.green, s.focus.blue);
    EnableEdit(!IsLocked());

    CLayerElement* link = m_link->GetElement();
    link->SetPos(s.linkPosX, s.linkPosY);
    link->Resize(s.linkWidth, s.linkHeight);
    link->SetFixed(TRUE);
    const JorvelImage& linkBkg = s.linkBackground;
    m_link->SetBackgroundImage(linkBkg.path, linkBkg.cutLeft, linkBkg.cutTop, linkBkg.cutRight,
                               linkBkg.cutBottom);
    m_link->SetBackgroundAlphaPercent(linkBkg.alphaPercent);
    m_link->SetBackgroundLumPercent(linkBkg.lumPercent);
    if (CEasyPidl* item = GetLinkItem())
        StyleLinkLabel(item->GetDisplayName());
    else
        kEmptyLink.ApplyTo(link);
    FinishLinkLabel();
}

void CJorvelObject::OnLayout(int* width, int* height)
{
    Gdiplus::Rect container;
    GetSurface()->GetContainerRect(&container);
    CLayerElement* edit = m_edit->GetElement();
    edit->Resize(container.Width, container.Height);
    edit->SetPos(container.X, container.Y);

    const JorvelSkin& s = m_noteSkin;
    int grownX = GetCurrentWidth() - GetDefaultWidth();
    int grownY = GetCurrentHeight() - GetDefaultHeight();
    CLayerElement* link = m_link->GetElement();
    link->SetPos(s.linkPosX + (s.linkRightDock ? grownX : 0),
                 s.linkPosY + (s.linkBottomDock ? grownY : 0));
    link->Resize(s.linkWidth + grownX, s.linkHeight);
}

void CJorvelObject::OnBuildMenu()
{
    static const LixMenuItem kItems[] = {
        { MenuAt(0), MF_STRING, IDM_NOTE_COPY, "MenuCopy", "Copy" },
        { MenuAt(1), MF_STRING, IDM_NOTE_PASTE, "MenuPaste", "Paste" },
        { MenuAt(2), MF_STRING, IDM_NOTE_CLEAR, "MenuClear", "Clear" },
        { MenuAt(3), MF_STRING, IDM_NOTE_REMOVELINK, "MenuRemoveLink", "Remove Link" },
        { MenuAt(4), MF_SEPARATOR, 0, nullptr, nullptr },
    };
    InsertLixMenuItems(*this, *GetPopupMenu(FALSE), kItems);
}

// --- The link ---------------------------------------------------------------------------------

CEasyPidl* CJorvelObject::GetLinkItem() const
{
    return m_link ? reinterpret_cast<CEasyPidl*>(m_link->GetElement()->GetUserData1()) : nullptr;
}

CString CJorvelObject::GetLinkText() const
{
    CString* text = m_link ? reinterpret_cast<CString*>(m_link->GetElement()->GetUserData2()) : nullptr;
    return text ? *text : CString();
}

void CJorvelObject::FreeLink()
{
    CLayerElement* link = m_link->GetElement();
    delete GetLinkItem();
    delete reinterpret_cast<CString*>(link->GetUserData2());
    link->SetUserData1(0);
    link->SetUserData2(0);
}

void CJorvelObject::StyleLinkLabel(const CString& text)
{
    const JorvelSkin& s = m_noteSkin;
    m_link->SetText(text, s.linkFont, s.linkSize, s.linkType, 0, 1, 0, s.linkColor.alpha,
                    s.linkColor.red, s.linkColor.green, s.linkColor.blue);
}

void CJorvelObject::FinishLinkLabel()
{
    const JorvelSkin& s = m_noteSkin;
    m_link->SetTextOutline(s.linkDoubled.alpha, s.linkDoubled.red, s.linkDoubled.green,
                           s.linkDoubled.blue);
    m_link->SetTextMargins(s.linkHeight + kLinkLabelGap, 0, 0, 0);
    m_link->SetTextShadowed(s.linkShadowed);
}

CString CJorvelObject::LinkTipText() const
{
    return GetLinkItem() ? m_linkItemTip : GetLinkText();
}

void CJorvelObject::UpdateLinkTip(const CString& text)
{
    GetToolTip()->UpdateTipText(text, m_link, 0);
}

void CJorvelObject::SetLink(CString text, int kind)
{
    if (kind == kItemLink && !text.IsEmpty()) AskLinkItem(text, FALSE, CString());
    else SetTextLink(kind == kTextLink ? text : CString());
}

// The item's icon and its path (the tooltip) are made with it: an item of folders nested deep
// costs the shell seconds at each, which the widgets' thread cannot spare.
void CJorvelObject::AskLinkItem(const CString& itemText, BOOL dropped, const CString& droppedText)
{
    m_askDropped = dropped;
    m_askDroppedText = droppedText;
    m_resolver.Bind(m_hWnd, WMU_ITEMS_RESOLVED);
    m_resolver.AskLatest(itemText, [](CEasyPidl& item, CItemResolver::Resolved& resolved) {
        resolved.icon = CItemResolver::HoldIcon(item.GetIcon(kLinkIconSize));
        const CString path = item.GetPath();
        resolved.description = path.IsEmpty() ? item.GetDisplayName() : path;
    });
}

LRESULT CJorvelObject::OnItemsResolved(WPARAM ticket, LPARAM)
{
    for (const CItemResolver::Resolved& resolved : m_resolver.TakeLatest(ticket)) TakeResolved(resolved);
    return 0;
}

// A dropped item that names nothing leaves the dropped text as the link; a file's line that
// names nothing stays as read, the link empty.
void CJorvelObject::TakeResolved(const CItemResolver::Resolved& resolved)
{
    if (resolved.item) SetItemLink(resolved);
    else if (m_askDropped) SetTextLink(m_askDroppedText);
    if (m_askDropped) SetModified(TRUE);
}

void CJorvelObject::SetItemLink(const CItemResolver::Resolved& resolved)
{
    FreeLink();
    m_linkLine.Empty();
    CEasyPidl* item = CEasyPidl::CopyOf(*resolved.item);
    m_linkItemTip = resolved.description;
    m_link->SetImageFromIcon(resolved.icon.get(), 0, 0, 0, 0);
    m_link->SetTarget("NULL");
    CLayerElement* link = m_link->GetElement();
    CLayerWiring().ClickCommand(IDM_NOTE_OPENLINK).RightClickCommand(IDM_NOTE_LINKMENU).ApplyTo(link);
    link->SetUserData1(reinterpret_cast<LONG_PTR>(item));
    StyleLinkLabel(item->GetDisplayName());
    FinishLink();
}

void CJorvelObject::SetTextLink(CString text)
{
    m_resolver.ForgetLatest();
    FreeLink();
    m_linkLine.Empty();
    for (char control : kLineControls) text.Remove(control);
    CLayerElement* link = m_link->GetElement();
    if (!text.IsEmpty()) {
        m_link->SetImage(m_noteSkin.linkUnknownImage, 0, 0, 0, 0);
        m_link->SetTarget(text);
        CLayerWiring().ApplyTo(link);  // the link layer opens its text itself
        link->SetUserData2(reinterpret_cast<LONG_PTR>(new CString(text)));
    } else {
        m_link->SetImage("", 0, 0, 0, 0);
        m_link->SetTarget("");
        kEmptyLink.ApplyTo(link);
    }
    StyleLinkLabel(text);
    FinishLink();
}

void CJorvelObject::FinishLink()
{
    m_link->SetImageHAlign(1);
    FinishLinkLabel();
    m_link->GetElement()->Invalidate();
    UpdateLinkTip(LinkTipText());
}

void CJorvelObject::OnLoadToolTipTexts()
{
    GetToolTip()->AddTool(m_link, LinkTipText());
}

void CJorvelObject::OnDrop()
{
    if (IsLocked())
        return;
    const CString item = GetDroppedItem();
    if (!item.IsEmpty()) {
        AskLinkItem(item, TRUE, GetDroppedText());
        return;
    }
    SetTextLink(GetDroppedText());
    SetModified(TRUE);
}

// --- Instance lines ---------------------------------------------------------------------------

// Each line break of the note is written as CR CR LF and its lines come back with the first CR
// still on: joined with LF they are CR LF again. What the ends carry is the line end of the
// writing, taken away; a note that began with a line break gets its CR back.
CString CJorvelObject::JoinTextLines(const CString& joined)
{
    CString text(joined);
    text.TrimRight('\r');
    text.TrimLeft('\r');
    if (!text.IsEmpty() && text[0] == '\n')
        text = "\r" + text;
    return text;
}

void CJorvelObject::LoadLixLines(CStdioFile* file)
{
    CString line;
    if (file->ReadString(line) && !line.IsEmpty()) {
        AskLinkItem(line, FALSE, CString());
        m_linkLine = line;
    }
    if (file->ReadString(line) && !line.IsEmpty())
        SetTextLink(line);
    CString joined;
    for (BOOL first = TRUE; file->ReadString(line); first = FALSE)
        joined += (first ? "" : "\n") + line;
    const CString text = JoinTextLines(joined);
    // A note takes as many characters as its limit. A longer text (written by hand or elsewhere)
    // shows that many; the rest is held back, never shown, and written after the note's text at
    // every save, so that the file loses nothing (and a text of any length costs the note no
    // more than a full one).
    const int taken = TakenLength(text, m_edit->GetLimit());
    m_loadedText = text.Left(taken);
    m_heldBack = text.Mid(taken);
    m_edit->SetText(m_loadedText, TRUE);
}

// A cut never falls between the CR and the LF of a line break.
int CJorvelObject::TakenLength(const CString& text, int limit)
{
    if (text.GetLength() <= limit)
        return text.GetLength();
    return limit > 0 && text[limit - 1] == '\r' && text[limit] == '\n' ? limit - 1 : limit;
}

void CJorvelObject::SaveLixLines(CStdioFile* file)
{
    CEasyPidl* item = GetLinkItem();
    file->WriteString((item ? item->ToText() : m_linkLine) + "\n");
    file->WriteString(GetLinkText() + "\n");
    // Once the layers are gone, the text they held at the end is what is kept.
    file->WriteString((m_edit ? m_edit->GetText() : m_loadedText) + m_heldBack);
}

// --- Commands ---------------------------------------------------------------------------------

void CJorvelObject::OnClear()
{
    if (IsLocked())
        return;
    m_edit->SetText("", FALSE);
    m_heldBack.Empty();
    m_edit->GetElement()->Invalidate();
    SetModified(TRUE);
}

// The whole note goes to the clipboard; the selection stays as it was.
void CJorvelObject::OnCopy()
{
    if (IsLocked())
        return;
    int start = 0, end = 0;
    m_edit->GetSel(start, end);
    m_edit->SetSel(0, -1);
    m_edit->Copy();
    m_edit->SetSel(start, end);
}

void CJorvelObject::OnPaste()
{
    if (!IsLocked())
        m_edit->Paste();
}

void CJorvelObject::OnOpenLink()
{
    if (CEasyPidl* item = GetLinkItem())
        item->Execute();
}

void CJorvelObject::OnLinkMenu()
{
    if (CEasyPidl* item = GetLinkItem()) {
        POINT cursor;
        ::GetCursorPos(&cursor);
        item->TrackContextMenu(0, m_hWnd, cursor.x, cursor.y);
    }
}

void CJorvelObject::OnRemoveLink()
{
    if (!GetLinkItem() && !m_link->GetElement()->GetUserData2() && m_linkLine.IsEmpty())
        return;
    SetTextLink("");
    SetModified(TRUE);
}

// What is typed or pasted is kept by the next periodic save, not only at a clean exit.
void CJorvelObject::OnTextChanged()
{
    SetModified(TRUE);
}

// --- States that enable and disable the text field --------------------------------------------

void CJorvelObject::EnableEdit(BOOL enable)
{
    if (m_edit && m_edit->GetSafeHwnd())
        m_edit->EnableWindow(enable);
}

void CJorvelObject::FocusEdit()
{
    if (m_edit && m_edit->GetSafeHwnd())
        m_edit->SetFocus();
}

void CJorvelObject::SetLocked(BOOL on)
{
    EnableEdit(!on);
    CLixObject::SetLocked(on);
    FocusEdit();
}

void CJorvelObject::SetLixResizing(int resizing)
{
    if (!IsLocked())
        EnableEdit(!resizing);
    CLixObject::SetLixResizing(resizing);
}

void CJorvelObject::SetTabMode(BOOL on)
{
    CLixObject::SetTabMode(on);
    if (!on && !IsLocked())
        EnableEdit(TRUE);
}

void CJorvelObject::RollTab(BOOL roll)
{
    CLixObject::RollTab(roll);
    EnableEdit(!roll && !IsLocked());
}

void CJorvelObject::OnLButtonDown(UINT flags, CPoint point)
{
    CLixObject::OnLButtonDown(flags, point);
    FocusEdit();
}

void CJorvelObject::OnDestroy()
{
    if (m_link)
        FreeLink();
    if (m_edit && m_edit->GetSafeHwnd())
        m_loadedText = m_edit->GetText();
    CLixObject::OnDestroy();
    m_edit = nullptr;
    m_link = nullptr;
}
