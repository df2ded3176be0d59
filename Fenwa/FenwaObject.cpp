#include "FenwaObject.h"
#include "CStdioFile.h"
#include "EasyPidl.h"
#include "ItemToolTip.h"
#include "LayerImage.h"
#include "LayerLink.h"
#include "LayerSurface.h"
#include "LayerWiring.h"
#include "LixMenuItems.h"
#include "LixShell.h"
#include "TextFit.h"

namespace {

const char* const kOrlimbOn = "LIXORLIMB";
const char* const kOrlimbOff = "NOLIXORLIMB";

// The top of the menu: where the shell's menu of the target opens, grayed when it is not there.
const LixMenuItem kActionLabel = { MenuAt(0), MF_STRING | MF_GRAYED, 0, nullptr, "Action" };

BOOL RunWithShell(const CEasyPidl& item) { return item.Execute(); }

// A dropped text keeps no bell, tab, line break, form feed or carriage return.
CString StripControls(const CString& text)
{
    CString kept;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c != 7 && (c < 9 || c > 13)) kept += c;
    }
    return kept;
}

BOOL FileExists(const CString& path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

BEGIN_MESSAGE_MAP(CFenwaObject, CLixObject)
    ON_COMMAND(IDM_ICON_CHANGEICON, OnChangeIcon)
    ON_COMMAND(IDM_ICON_OPEN, OnOpen)
    ON_COMMAND(IDM_ICON_ACTION, OnActionMenu)
    ON_COMMAND(IDM_ICON_ORLIMB, OnToggleOrlimb)
    ON_COMMAND(IDM_ICON_CHANGESHORTCUT, OnChangeShortcut)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_MESSAGE(WMU_TARGETS_CHECKED, OnTargetsChecked)
    ON_MESSAGE(WMU_ITEMS_RESOLVED, OnItemsResolved)
END_MESSAGE_MAP()

CFenwaObject::CFenwaObject(CWnd* parent) : CLixObject(parent), m_run(&RunWithShell)
{
    SetAlarmSupported(1);
    SetResizable(0);
    SetSkinMenu(1);
    SetAutoHide(1);
    AcceptDropFiles();
    AcceptDropItems();
}

BOOL CFenwaObject::OnInitDialog()
{
    CLixObject::OnInitDialog();
    SetTimer(IDT_ICON_WATCH, 1000, nullptr);
    return TRUE;
}

// An item line still being resolved, or naming nothing, is a target: the one the file holds.
CFenwaObject::ContentState CFenwaObject::GetState() const
{
    if (m_target || !m_targetLine.IsEmpty()) return kTarget;
    return m_text.IsEmpty() ? kEmpty : kText;
}

void CFenwaObject::SetTitle(const CString& text, BOOL notify)
{
    CLixObject::SetTitle(text, notify);
    m_name = text;
    ApplyLook();
}

void CFenwaObject::OnCreateLayers()
{
    m_icon = new CLayerLink(GetSurface(), 0, 0, 100, 100);
    m_label = new CLayerLink(GetSurface(), 0, 0, 100, 100);
}

void CFenwaObject::OnLoadSkin() { m_skin.Read(*this, GetSkinFolder()); }

void CFenwaObject::OnApplySkin()
{
    m_icon->GetElement()->SetPos(m_skin.image.posX, m_skin.image.posY);
    m_icon->GetElement()->Resize(m_skin.image.width, m_skin.image.height);
    m_label->GetElement()->SetPos(m_skin.link.posX, m_skin.link.posY);
    m_label->GetElement()->Resize(m_skin.link.width, m_skin.link.height);
    ApplyLook();
}

// An icon is never resized: it has its skin's size, also when a file keeps the size of an
// earlier skin.
void CFenwaObject::OnSkinSize(int* width, int* height)
{
    *width = GetInitialWidth();
    *height = GetInitialHeight();
}

CString CFenwaObject::ToolTipText(ContentState state, BOOL html)
{
    switch (state) {
    case kTarget:
        if (m_target == nullptr) return html ? "<b>" + m_name + "</b>" : m_name;
        return m_targetTip.IsEmpty() ? m_target->GetDisplayName() : m_targetTip;
    case kText:
        return html ? "<b>" + m_text + "</b>" : m_text;
    default:
        return GetTradText(GetLanguage(), "NotSetText", "Drop an object here ...");
    }
}

void CFenwaObject::OnLoadToolTipTexts()
{
    const CString tip = ToolTipText(GetState(), FALSE);
    GetToolTip()->AddTool(m_label, tip);
    GetToolTip()->AddTool(m_icon, tip);
}

void CFenwaObject::SetIconPicture(const CString& path)
{
    const FenwaLayerSkin& k = m_skin.image;
    m_icon->SetImage(path, k.marginLeft, k.marginTop, k.marginRight, k.marginBottom);
}

// The shell's icon of the target was made with it on the worker; until the target comes, the
// icon shows no picture but its icon file's.
void CFenwaObject::ShowTargetIcon()
{
    if (!m_iconFile.IsEmpty() || m_target == nullptr) {
        SetIconPicture(m_iconFile);
        return;
    }
    const FenwaLayerSkin& k = m_skin.image;
    m_icon->SetImageFromShellItem(m_target, k.marginLeft, k.marginTop, k.marginRight, k.marginBottom);
}

// The tab shows the icon file, else the target; it never keeps an item the widget let go of.
void CFenwaObject::ApplyTab()
{
    if (!m_iconFile.IsEmpty() || !m_target) GetSurface()->SetTabImage(m_iconFile);
    else GetSurface()->SetTabShellItem(m_target);
    GetSurface()->RedrawTab();
}

void CFenwaObject::ApplyCommonLook(ContentState state)
{
    const FenwaLayerSkin& i = m_skin.image;
    const FenwaLayerSkin& l = m_skin.link;
    for (CLayerLink* layer : { m_icon, m_label }) layer->GetElement()->SetFixed(TRUE);
    m_icon->SetBackgroundImage(state == kEmpty ? m_skin.imageBkgNotSet : i.bkgImage, i.bkgCutLeft, i.bkgCutTop,
                               i.bkgCutRight, i.bkgCutBottom);
    m_icon->SetBackgroundAlphaPercent(i.bkgAlphaPercent);
    m_icon->SetBackgroundLumPercent(i.bkgLumPercent);
    m_icon->SetTextOutline(i.doubledAlpha, i.doubledRed, i.doubledGreen, i.doubledBlue);
    m_icon->SetTextShadowed(i.shadowed);
    m_icon->SetFocusFrame(m_skin.focusSize, m_skin.focusAlpha, m_skin.focusRed, m_skin.focusGreen, m_skin.focusBlue);

    m_label->SetBackgroundImage(l.bkgImage, l.bkgCutLeft, l.bkgCutTop, l.bkgCutRight, l.bkgCutBottom);
    m_label->SetBackgroundAlphaPercent(l.bkgAlphaPercent);
    m_label->SetBackgroundLumPercent(l.bkgLumPercent);
    m_label->SetTextMargins(l.marginLeft, l.marginTop, l.marginRight, l.marginBottom);
    m_label->SetTextOutline(l.doubledAlpha, l.doubledRed, l.doubledGreen, l.doubledBlue);
    m_label->SetTextShadowed(l.shadowed);
    m_label->SetTarget("NULL");
}

void CFenwaObject::ApplyLook()
{
    if (!m_icon) return;
    const ContentState state = GetState();
    ApplyCommonLook(state);
    const FenwaLayerSkin& i = m_skin.image;
    const FenwaLayerSkin& l = m_skin.link;
    CLayerElement* icon = m_icon->GetElement();
    CLayerElement* label = m_label->GetElement();

    if (state == kTarget) {
        if (m_targetMissing) SetIconPicture(m_skin.imageUnknown);
        else ShowTargetIcon();
    } else if (state == kText) {
        SetIconPicture(!m_iconFile.IsEmpty() && FileExists(m_iconFile) ? m_iconFile : m_skin.imageUnknown);
    } else {
        m_icon->SetImage("", 0, 0, 0, 0);
    }
    m_icon->SetRollLumPercent(state == kEmpty ? 100 : 60);
    if (state != kEmpty)
        m_icon->SetText("", i.font, i.size, i.type, i.vAlign, i.hAlign, FALSE, i.alpha, i.red, i.green, i.blue);
    m_icon->SetTarget(state == kTarget ? CString("NULL") : state == kText ? m_text : CString());
    // The icon and its label answer alike but for the left click: on the icon it opens what the
    // widget holds.
    const CLayerWiring both = CLayerWiring()
                                  .Move(WM_MOUSEMOVE)
                                  .DblClick(WM_LBUTTONDBLCLK)
                                  .RightClickCommand(state == kEmpty ? 0 : IDM_ICON_ACTION)
                                  .RightClick(state == kTarget ? 0 : WM_RBUTTONDOWN);
    CLayerWiring(both)
        .ClickCommand(state == kEmpty ? 0 : IDM_ICON_OPEN)
        .Click(state == kTarget ? 0 : WM_LBUTTONDOWN)
        .TabStop(state != kEmpty, TRUE)
        .ApplyTo(icon);

    m_label->SetText(FitLabel(state == kTarget ? m_name : GetTitle()), l.font, l.size, l.type, l.vAlign, l.hAlign,
                     FALSE, l.alpha, l.red, l.green, l.blue);
    CLayerWiring(both).Click(WM_LBUTTONDOWN).ApplyTo(label);

    if (state == kTarget) ApplyTab();
    const CString tip = ToolTipText(state, TRUE);
    GetToolTip()->UpdateTipText(tip, m_label, 0);
    GetToolTip()->UpdateTipText(tip, m_icon, 0);
    icon->Invalidate();
    label->Invalidate();
}

CString CFenwaObject::FitLabel(const CString& text)
{
    const FenwaLayerSkin& l = m_skin.link;
    const int width = l.width - l.marginLeft - l.marginRight;
    const int limit = l.height - l.marginTop - l.marginBottom;
    return CTextFit::Cut(text, [&](const CString& shown) {
        return limit > 0 &&
               CLayerImage::MeasureText(width, shown, l.font, l.size, l.type, l.vAlign, l.hAlign, FALSE).cy < limit;
    });
}

void CFenwaObject::OnBuildMenu()
{
    const UINT orlimbCheck = m_orlimb ? MF_CHECKED : MF_UNCHECKED;
    const LixMenuItem items[] = {
        kActionLabel,
        { MenuAt(1), MF_SEPARATOR, 0, nullptr, nullptr },
        { MenuAt(2), MF_STRING, IDM_ICON_CHANGESHORTCUT, "MenuChangeShortCut", "Change ShortCut" },
        { MenuAt(3), MF_STRING | MF_GRAYED, IDM_ICON_CHANGEICON, "MenuChangeIcon", "Change Icon" },
        { MenuAt(4), MF_SEPARATOR, 0, nullptr, nullptr },
        { MenuAt(5), MF_STRING | orlimbCheck, IDM_ICON_ORLIMB, "MenuLixOrlimb", "lixOrlimb" },
        { MenuAt(6), MF_SEPARATOR, 0, nullptr, nullptr },
    };
    InsertLixMenuItems(*this, *GetPopupMenu(FALSE), items);
}

void CFenwaObject::OnUpdateMenu()
{
    GetPopupMenu(FALSE)->CheckMenuItem(IDM_ICON_ORLIMB, MF_BYCOMMAND | (m_orlimb ? MF_CHECKED : MF_UNCHECKED));
}

void CFenwaObject::SaveLixLines(CStdioFile* file)
{
    CString lines;
    lines += CString(m_orlimb ? kOrlimbOn : kOrlimbOff) + "\n";
    lines += (m_target ? m_target->ToText() : m_targetLine) + "\n";
    lines += m_name + "\n" + m_iconFile + "\n" + m_text + "\n";
    file->WriteString(lines);
}

void CFenwaObject::LoadLixLines(CStdioFile* file)
{
    CString line;
    if (!file->ReadString(line)) return;
    if (line == kOrlimbOn) {
        m_orlimb = TRUE;
        if (!file->ReadString(line)) return;
    }
    if (line == kOrlimbOff) {
        m_orlimb = FALSE;
        if (!file->ReadString(line)) return;
    }
    if (!line.IsEmpty()) {
        m_targetLine = line;
        AskTarget(line, kFromFile);
    }
    CString* const rest[] = { &m_name, &m_iconFile, &m_text };
    for (CString* value : rest)
        if (!file->ReadString(*value)) break;
    ApplyLook();
}

// A target saved without a name is named by the shell, as a drop names it: the shipped desktop
// names no item, so that a user reads the names of the system's own language.
void CFenwaObject::TakeShellName()
{
    if (m_target && m_name.IsEmpty()) m_name = m_target->GetDisplayName();
}

void CFenwaObject::ReplaceTarget(const CEasyPidl* item, const CString& tip)
{
    // The tab draws the item it is given without owning it: let it go before the item goes.
    GetSurface()->SetTabImage(m_iconFile);
    delete m_target;
    m_target = nullptr;
    if (item) {
        m_target = CEasyPidl::CopyOf(*item);
    }
    m_targetTip = tip;
    m_targetLine.Empty();
    // A new key: what a check of the old target finds late is passed over.
    ++m_targetKey;
    std::vector<CTargetWatch::Target> targets;
    if (m_target) targets.push_back({ m_targetKey, m_target->ToText() });
    m_watch.SetTargets(std::move(targets));
}

// The item's shell icon and tooltip are made with it: an item of folders nested deep costs the
// shell seconds at each, which the widgets' thread cannot spare.
void CFenwaObject::AskTarget(const CString& itemText, Origin origin, const CString& droppedText)
{
    m_askOrigin = origin;
    m_askDroppedText = droppedText;
    const int language = GetLanguage();
    m_resolver.Bind(m_hWnd, WMU_ITEMS_RESOLVED);
    m_resolver.AskLatest(itemText, [language](CEasyPidl& item, CItemResolver::Resolved& resolved) {
        item.KeepShellIcon();
        resolved.description = BuildItemToolTip(&item, TRUE, language);
    });
}

LRESULT CFenwaObject::OnItemsResolved(WPARAM ticket, LPARAM)
{
    for (const CItemResolver::Resolved& resolved : m_resolver.TakeLatest(ticket)) TakeResolved(resolved);
    return 0;
}

// A file's item that names nothing stays as read and shows the missing-target picture; a
// dropped one leaves the dropped text, a chosen one the icon as it was. A file that names no
// title takes the target's name.
void CFenwaObject::TakeResolved(const CItemResolver::Resolved& resolved)
{
    if (resolved.item == nullptr) {
        if (m_askOrigin == kFromDrop) TakeText(m_askDroppedText);
        if (m_askOrigin == kFromFile) {
            m_targetMissing = TRUE;
            ApplyLook();
        }
        return;
    }
    if (m_askOrigin == kFromFile) {
        ReplaceTarget(resolved.item.get(), resolved.description);
        TakeShellName();
        if (GetTitle().IsEmpty()) CLixObject::SetTitle(m_name, TRUE);
        ApplyLook();
        return;
    }
    m_iconFile.Empty();
    m_text.Empty();
    m_targetMissing = FALSE;
    ReplaceTarget(resolved.item.get(), resolved.description);
    m_name = m_target->GetDisplayName();
    SetTitle(m_name, TRUE);
}

void CFenwaObject::TakeText(const CString& text)
{
    m_iconFile.Empty();
    m_targetMissing = FALSE;
    ReplaceTarget(nullptr, "");
    const CString kept = StripControls(text);
    m_name = kept;
    m_text = kept;
    SetTitle(kept, TRUE);
}

void CFenwaObject::OnDrop()
{
    if (IsLocked()) return;
    const CString item = GetDroppedItem();
    if (!item.IsEmpty()) {
        AskTarget(item, kFromDrop, GetDroppedText());
        return;
    }
    m_resolver.ForgetLatest();  // an item asked before and still coming is not taken
    TakeText(GetDroppedText());
}

void CFenwaObject::OnInitLix()
{
    CWnd* top = GetTopLevelParent();
    if (top) top->SetFocus();
}

BOOL CFenwaObject::OpensInBrowser() const
{
    if (!m_target || !m_orlimb || !m_target->IsFolder()) return FALSE;
    CString path = m_target->GetPath();
    path.MakeUpper();
    return path.Find(".ZIP") < 0;
}

void CFenwaObject::OnOpen()
{
    if (IsAnimating()) {
        PostMessage(WM_LBUTTONDOWN, 0, 0);
        return;
    }
    if (!m_target || m_targetMissing) return;
    if (!OpensInBrowser()) {
        m_run(*m_target);
        return;
    }
    POINT cursor;
    ::GetCursorPos(&cursor);
    CLixShell popup(cursor.x - 20, cursor.y - 20, m_target->ToText(), TRUE, m_skin.orlimbSkinFile, GetTradFile(),
                    GetLanguage(), this);
    popup.SetKeepPosition(FALSE);
    popup.SetBrowseInPlace(TRUE);
    popup.SetFoldersOnly(FALSE);
    popup.SetThumbnails(TRUE, FALSE);
    popup.SetCloseOnDeactivate(TRUE);
    RunOwnDialog(popup);
}

void CFenwaObject::OnActionMenu()
{
    if (IsAnimating()) {
        PostMessage(WM_LBUTTONDOWN, 0, 0);
        return;
    }
    CLixObject::OnActivate(WA_CLICKACTIVE, nullptr, FALSE);
    CWnd* top = GetTopLevelParent();
    if (top) top->SetActiveWindow();
    SetActiveWindow();
    SetFocus();
    CMenu* menu = GetPopupMenu(TRUE);
    if (!m_target) {
        menu->EnableMenuItem(IDM_ICON_CHANGEICON, MF_BYCOMMAND | (m_text.IsEmpty() ? MF_GRAYED : MF_ENABLED));
        menu->EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED);
        return;
    }
    menu->EnableMenuItem(IDM_ICON_CHANGEICON, MF_BYCOMMAND | MF_ENABLED);
    POINT cursor;
    ::GetCursorPos(&cursor);
    menu->DeleteMenu(0, MF_BYPOSITION);
    if (m_targetMissing) {
        CMenu empty;
        empty.CreatePopupMenu();
        const LixMenuItem missingTarget = { MenuAt(0), MF_POPUP | MF_GRAYED, SubMenuCommand(empty.Detach()), nullptr,
                                            "Action" };
        InsertLixMenuItem(*this, *menu, missingTarget);
        menu->TrackPopupMenu(TPM_LEFTALIGN, cursor.x, cursor.y, this);
        menu->DeleteMenu(0, MF_BYPOSITION);
    } else {
        m_target->TrackContextMenuInMenu(menu, "Action", 0, 0, m_hWnd, cursor.x, cursor.y);
    }
    // The menu is built once: "Action" goes back to its plain entry, so that the next right
    // click finds the menu as it was built.
    InsertLixMenuItem(*this, *menu, kActionLabel);
}

void CFenwaObject::OnToggleOrlimb() { m_orlimb = !m_orlimb; }

CString CFenwaObject::RunChooser(const CString& start, BOOL startIsText)
{
    POINT cursor;
    ::GetCursorPos(&cursor);
    CLixShell chooser(cursor.x - 20, cursor.y - 20, start, startIsText, m_skin.orlimbSkinLoadFile, GetTradFile(),
                      GetLanguage(), this);
    chooser.SetKeepPosition(FALSE);
    chooser.SetBrowseInPlace(TRUE);
    chooser.SetFoldersOnly(FALSE);
    chooser.SetThumbnails(TRUE, FALSE);
    chooser.SetCloseOnDeactivate(TRUE);
    chooser.SetChooser(TRUE);
    chooser.EnableOkCancel();
    RunOwnDialog(chooser);
    return chooser.GetResult();
}

void CFenwaObject::OnChangeShortcut()
{
    const CString chosen = m_target ? RunChooser(m_target->ToText(), TRUE) : RunChooser("", FALSE);
    if (!chosen.IsEmpty()) AskTarget(chosen, kFromChooser);
}

void CFenwaObject::OnChangeIcon()
{
    if (!m_target && m_text.IsEmpty()) return;
    const CString chosen = RunChooser(m_iconFile, FALSE);
    if (chosen.IsEmpty()) return;
    m_iconFile = CEasyPidl(chosen, TRUE).GetPath();
    ApplyLook();
}

// The look at the target runs on the watch's worker: a target on a share that does not answer
// holds that worker, and the next ticks find it busy, while the widget goes on answering.
void CFenwaObject::WatchTarget()
{
    if (m_target) m_watch.Check(m_hWnd, WMU_TARGETS_CHECKED);
}

LRESULT CFenwaObject::OnTargetsChecked(WPARAM ticket, LPARAM)
{
    for (const CTargetWatch::Change& change : m_watch.TakeChanges(ticket))
        if (m_target && change.key == m_targetKey) ShowPresence(change.present);
    return 0;
}

void CFenwaObject::ShowPresence(BOOL present)
{
    if (!present && !m_targetMissing) {
        m_targetMissing = TRUE;
        SetIconPicture(m_skin.imageUnknown);
        m_icon->SetRollLumPercent(60);
        m_icon->GetElement()->Invalidate();
        GetSurface()->SetTabImage(m_iconFile);
        GetSurface()->RedrawTab();
    } else if (present && m_targetMissing) {
        m_targetMissing = FALSE;
        ShowTargetIcon();
        m_icon->SetRollLumPercent(60);
        ApplyTab();
        m_icon->GetElement()->Invalidate();
    }
}

void CFenwaObject::OnTimer(UINT_PTR id)
{
    if (id == IDT_ICON_WATCH) WatchTarget();
    CLixObject::OnTimer(id);
}

void CFenwaObject::OnDestroy()
{
    ReplaceTarget(nullptr, "");
    CLixObject::OnDestroy();
}
