// CLixShell: the window, its layers, the rows and the loading. Navigation and the layers'
// messages are in LixShellNavigation.cpp, the keys in LixShellKeys.cpp.
#include "LixShell.h"
#include <algorithm>
#include <memory>
#include <vector>
#include "LayerControls.h"
#include "LayerImage.h"
#include "LayerWiring.h"
#include "LixResource.h"
#include "ShellPlaces.h"
#include "ShellRow.h"
#include "ShellSkinFile.h"
#include "WorkState.h"

IMPLEMENT_DYNAMIC(CLixShell, CDialog)

BEGIN_MESSAGE_MAP(CLixShell, CDialog)
    ON_WM_DESTROY()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

namespace {

const UINT kRefreshPeriod = 30;
const UINT kFirstLoadDelay = 5;
const int kHoverLum = 60;
const int kThumbnailSize = 96;
// The window opens this far up and left of the cursor.
const int kCursorOffset = 20;

void ApplyBox(CLayerControlCore& layer, const ShellBoxLook& box)
{
    layer.SetBackgroundColor(box.rectAlpha, box.rectRed, box.rectGreen, box.rectBlue);
    layer.SetBorder(box.frmSize, box.frmAlpha, box.frmRed, box.frmGreen, box.frmBlue);
    layer.SetBackgroundImage(box.image, box.cutLeft, box.cutTop, box.cutRight, box.cutBottom);
}

void ApplyText(CLayerControlCore& layer, const CString& text, const ShellTextLook& look)
{
    layer.SetText(text, look.font, look.size, look.type, look.vPos, look.hPos, look.direction, look.alpha,
                  look.red, look.green, look.blue);
    layer.SetTextOutline(look.doubledAlpha, look.doubledRed, look.doubledGreen, look.doubledBlue);
    layer.SetTextShadowed(look.shadowed);
}

// A fixed layer that posts its messages to the browser; the pointer entering it moves over the browser.
void SetFixedMessages(CLayerElement* element, HWND owner, CLayerWiring wiring)
{
    element->SetOwnerWindow(owner);
    wiring.Enter(WM_MOUSEMOVE).ApplyTo(element);
    element->SetFixed(TRUE);
}

// An item's icon (destroyed here) as a header's picture: a square of the header's height at its left.
void SetHeaderIcon(CLayerLink& header, HICON icon, const ShellHeaderLook& look)
{
    header.SetImageFromIcon(icon, 0, 0, look.width - look.height, 0);
    if (icon) DestroyIcon(icon);
}

} // namespace

CLixShell::CLixShell(int x, int y, CString start, BOOL startIsText, CString skinFile, CString tradFile,
                     int language, CWnd* parent)
    : CDialog(IDD_LIX_EMPTY, parent), m_skinFile(skinFile), m_tradFile(tradFile), m_x(x), m_y(y),
      m_language(language)
{
    CShellPlaces::ResolveStartFolder(start, startIsText, m_currentFolder);
    m_startFolderText = m_currentFolder.ToText();
    m_startParentText = m_currentFolder.GetParentText();
}

// The rows, the children and the surface went with the window.
CLixShell::~CLixShell() = default;

void CLixShell::SetThumbnails(BOOL files, BOOL folders)
{
    m_thumbnailFiles = files;
    m_thumbnailFolders = folders;
}

CShellItemText CLixShell::ItemText() const
{
    CShellItemText text;
    text.SetLines(m_showType, m_showDate, m_showInfo);
    text.SetLanguage(m_language);
    return text;
}

CString CLixShell::BuildItemToolTip(const CEasyPidl* item, BOOL html) const
{
    return item ? ItemText().Build(*item, html) : CString();
}

CShellRow& CLixShell::Row(int row) const
{
    return *static_cast<CShellRow*>(m_rows[row]);
}

const CEasyPidl& CLixShell::GetRowItem(int row) const
{
    return Row(row).Item();
}

HWND CLixShell::GetRowWindow(int row) const
{
    CLayerIcon* layer = Row(row).m_layer;
    layer->GetElement()->MakeWindow();
    return layer->GetSafeHwnd();
}

BOOL CLixShell::IsRowDressed(int row) const
{
    return Row(row).m_dressed;
}

HWND CLixShell::GetParentHeaderWindow() const
{
    return m_parentHeader ? m_parentHeader->GetSafeHwnd() : nullptr;
}

HWND CLixShell::GetFolderHeaderWindow() const
{
    return m_folderHeader ? m_folderHeader->GetSafeHwnd() : nullptr;
}

BOOL CLixShell::OnInitDialog()
{
    CDialog::OnInitDialog();
    LoadTexts();
    LoadSkin();
    PlaceWindow();
    CreateSurface();
    // Nothing is drawn before the show: the layers are dressed in steps meanwhile.
    m_surface->SetAlpha(0);
    CreateToolTip();
    CreateLayers();
    PostOpeningStep();
    return TRUE;
}

void CLixShell::CreateLayers()
{
    const ShellWindowLook& window = m_skin.window;
    m_background = new CLayerStatic(m_surface, 0, 0, window.width, window.height);
    if (m_okCancel) {
        const ShellHeaderLook& ok = m_skin.ok;
        const ShellHeaderLook& cancel = m_skin.cancel;
        m_okButton = new CLayerLink(m_surface, ok.posX, ok.posY, ok.width, ok.height);
        m_cancelButton = new CLayerLink(m_surface, cancel.posX, cancel.posY, cancel.width, cancel.height);
    }
    const ShellHeaderLook& parent = m_skin.parent;
    m_parentHeader = new CLayerLink(m_surface, parent.posX, parent.posY, parent.width, parent.height);
    const ShellHeaderLook& folder = m_skin.folder;
    m_folderHeader = new CLayerLink(m_surface, folder.posX, folder.posY, folder.width, folder.height);
    const ShellScrollLook& scroll = m_skin.scroll;
    m_scrollBar = new CLayerScrollV(m_surface, scroll.posX, scroll.posY, scroll.width, scroll.height);
}

// The steps of the window's making, and those of its move to another folder once it is shown,
// each in a message of its own so that the thread answers between them: the layers are dressed
// and drawn one after another, then the show begins or the new folder's rows load.
void CLixShell::BeginOpeningSteps()
{
    m_openingStep = 0;
    m_awaitingFetch = FALSE;
    ++m_openingRun;
    StepOpening();
}

void CLixShell::PostOpeningStep()
{
    PostMessage(WMU_SHELL_OPENING, m_openingRun, 0);
}

void CLixShell::StepOpening()
{
    if (m_closing) return;
    switch (m_openingStep++) {
    case 0:
        // The folder is listed, and what the drawings wait for fetched, while the window is
        // made and shown; only from here, as a process's first drawings run slower beside
        // threads that ask the shell for icons.
        PrepareLoading();
        FetchForOpening();
        break;
    case 1:
        // The first picture and the first text wait for the fetch, the headers for their icons.
        if (!m_openingFetch.IsReady()) {
            --m_openingStep;
            m_awaitingFetch = TRUE;
            return;
        }
        if (!m_rowBackdrop) MakeRowBackdrop();
        ApplyBackgroundSkin();
        break;
    case 2:
        for (CLayerControlCore* layer : {static_cast<CLayerControlCore*>(m_background),
                                         static_cast<CLayerControlCore*>(m_okButton),
                                         static_cast<CLayerControlCore*>(m_cancelButton)})
            if (layer) layer->GetPicture()->Render();
        break;
    case 3:
        UpdateParentHeader();
        m_parentHeader->GetPicture()->Render();
        break;
    case 4:
        UpdateFolderHeader();
        m_folderHeader->GetPicture()->Render();
        if (m_shown) break;
        ApplyScrollSkin();
        m_scrollBar->GetPicture()->Render();
        break;
    default:
        if (m_shown) EndFolderChange();
        else StartShow();
        return;
    }
    PostOpeningStep();
}

void CLixShell::FetchForOpening()
{
    CShellOpeningFetch::Request request;
    request.parentIconSize = m_skin.parent.height;
    request.folderIconSize = m_skin.folder.height;
    request.describe = ItemText();
    request.fontName = m_skin.background.text.font;
    request.pictures = {m_skin.background.box.image, m_skin.row.box.image};
    m_openingFetch.Fetch(m_currentFolder, request, m_hWnd, WMU_SHELL_OPENING_FETCH);
}

void CLixShell::MakeRowBackdrop()
{
    const ShellBoxLook& rowBox = m_skin.row.box;
    m_rowBackdrop.reset(new CLayerImage(m_skin.window.containerWidth, m_skin.row.height, TRUE));
    m_rowBackdrop->SetBackgroundImage(rowBox.image, rowBox.cutLeft, rowBox.cutTop, rowBox.cutRight, rowBox.cutBottom);
}

void CLixShell::OnOpeningFetch(WPARAM ticket)
{
    m_openingFetch.TakeFetched(ticket);
    if (!m_awaitingFetch || !m_openingFetch.IsReady()) return;
    m_awaitingFetch = FALSE;
    StepOpening();
}

void CLixShell::StartShow()
{
    m_shown = TRUE;
    m_surface->Render();
    m_surface->SetAlpha(255);
    ShowWindow(SW_SHOW);
    // The show plays in steps, the thread answering and loading between them.
    if (m_surface->BeginShow()) SetTimer(IDT_SHELL_SHOW, kAnimationStepPeriod, nullptr);
    SetTimer(IDT_SHELL_LOAD, kFirstLoadDelay, nullptr);
}

void CLixShell::LoadTexts()
{
    CShellSkinFile file(m_skinFile, m_tradFile, m_language);
    m_loadingText = file.ReadTradText("OrlimbLoading", "Loading ...");
    // The choosers' buttons read the keys of the framework's dialogs, which every widget's
    // translation file holds.
    m_okText = file.ReadTradText("BtnOK", "OK");
    m_cancelText = file.ReadTradText("BtnCancel", "Cancel");
}

void CLixShell::LoadSkin()
{
    CShellSkinFile file(m_skinFile, m_tradFile, m_language);
    m_skin.Load(file, CShellBrowserSkin::FolderOf(m_skinFile));
    // The skin decides what the rows say, whatever the caller set.
    m_showDate = m_skin.window.showDate != 0;
    m_showInfo = m_skin.window.showInfo != 0;
    m_showType = m_skin.window.showType != 0;
    m_showToolTip = m_skin.window.showToolTip != 0;
}

void CLixShell::PlaceWindow()
{
    if (!m_keepPosition) {
        POINT cursor = {};
        GetCursorPos(&cursor);
        m_x = cursor.x - kCursorOffset;
        m_y = cursor.y - kCursorOffset;
    }
    const POINT at = CShellPlaces::PlaceOnMonitor(POINT{m_x, m_y}, m_skin.window.width, m_skin.window.height);
    m_x = at.x;
    m_y = at.y;
}

void CLixShell::CreateSurface()
{
    const ShellWindowLook& window = m_skin.window;
    m_surface = new CLayerSurface();
    // The refresh timer runs only while the surface has something to draw.
    m_surface->SetRefreshTimer([this](BOOL on) {
        if (on) SetTimer(IDT_SHELL_REFRESH, kRefreshPeriod, nullptr);
        else KillTimer(IDT_SHELL_REFRESH);
    });
    m_surface->SetPosition(m_x, m_y);
    m_surface->SetWidth(window.width);
    m_surface->SetHeight(window.height);
    m_surface->SetOwner(this);
    m_surface->SetAlpha(255);
    m_surface->SetContainerRect(window.containerPosX, window.containerPosY, window.containerWidth,
                                window.containerHeight);

    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
    ModifyStyle(WS_CAPTION, 0, keep);
    // Layered from now: the window shows nothing before its first picture.
    ModifyStyleEx(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_LAYERED,
                  keep);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, m_x, m_y, window.width, window.height, SWP_NOACTIVATE);
    EnableToolTips(TRUE);
}

void CLixShell::CreateToolTip()
{
    m_toolTip.Create(this, TRUE);
    m_skin.window.toolTip.ApplyTo(m_toolTip, 5000, TIP_STAY_WHILE_MOVING);
}

void CLixShell::AddLayerToolTip(CWnd* layer, const CEasyPidl& item, const CString& html)
{
    if (m_showToolTip) m_toolTip.AddTool(layer, html.IsEmpty() ? item.GetDisplayName() : html);
}

BOOL CLixShell::IsNamedStartFolder(const CEasyPidl& item) const
{
    return !m_startFolderName.IsEmpty() && item.ToText() == m_startFolderText;
}

// A header's text and tooltip: the item's as the shell describes it, the start folder's under the
// name its widget gave it.
void CLixShell::ShowHeaderItem(CLayerLink& header, const CEasyPidl& item, const CString& text, const CString& html,
                               const ShellTextLook& look)
{
    const BOOL named = IsNamedStartFolder(item);
    ApplyText(header, named ? m_startFolderName : text, look);
    AddLayerToolTip(&header, item, named ? "<b>" + m_startFolderName + "</b>" : html);
}

void CLixShell::RemoveLayerToolTip(CWnd* layer)
{
    if (m_showToolTip) m_toolTip.RemoveTool(layer, 0);
}

void CLixShell::ApplyBackgroundSkin()
{
    const ShellBackgroundLook& look = m_skin.background;
    ApplyBox(*m_background, look.box);
    ApplyText(*m_background, m_loadingText, look.text);
    // The loading text starts at the top of the container.
    m_background->SetTextMargins(0, m_skin.window.containerPosY, 0, 0);
    m_background->GetElement()->Invalidate();
    if (!m_okCancel) return;

    struct Button
    {
        CLayerLink* layer;
        const ShellHeaderLook& look;
        const CString& text;
        UINT message;
    };
    for (const Button& button : {Button{m_okButton, m_skin.ok, m_okText, WMU_SHELL_OK},
                                 Button{m_cancelButton, m_skin.cancel, m_cancelText, WMU_SHELL_CANCEL}}) {
        ApplyBox(*button.layer, button.look.box);
        ApplyText(*button.layer, button.text, button.look.text);
        button.layer->SetTarget("NULL");
        CLayerElement* element = button.layer->GetElement();
        SetFixedMessages(element, m_hWnd, CLayerWiring().Click(button.message).RightClick(WM_RBUTTONDOWN));
        button.layer->SetFocusFrame(0, 255, 0, 0, 0);
        element->Invalidate();
    }
}

void CLixShell::UpdateParentHeader()
{
    m_parentItem.Clear();
    m_parentItem.CopyFrom(m_openingFetch.GetParentItem());
    const CString parentText = m_parentItem.ToText();
    // The desktop is its own parent.
    const BOOL hasParent = parentText != m_currentFolder.ToText() &&
                           !(m_stopAtStartFolder && parentText == m_startParentText);

    const ShellHeaderLook& look = m_skin.parent;
    CLayerLink& header = *m_parentHeader;
    CLayerElement* element = header.GetElement();
    header.SetBackgroundColor(look.box.rectAlpha, look.box.rectRed, look.box.rectGreen, look.box.rectBlue);
    header.SetBorder(look.box.frmSize, look.box.frmAlpha, look.box.frmRed, look.box.frmGreen, look.box.frmBlue);
    header.SetFocusFrame(0, 255, 0, 0, 0);
    // A header that leads up keeps the keyboard focus the keys give it; a blank one drags the
    // window (its click reaches the browser as a press on the background).
    if (hasParent) {
        header.SetBackgroundImage(look.box.image, look.box.cutLeft, look.box.cutTop, look.box.cutRight,
                                  look.box.cutBottom);
        SetHeaderIcon(header, m_openingFetch.TakeParentIcon(), look);
        header.SetRollLumPercent(kHoverLum);
        header.SetTarget("NULL");
        SetFixedMessages(element, m_hWnd,
                         CLayerWiring().Click(WMU_SHELL_PARENT).RightClick(WMU_SHELL_PARENT_MENU).TabStop(TRUE, TRUE));
        ShowHeaderItem(header, m_parentItem, m_parentItem.GetDisplayName(), m_openingFetch.GetParentHtml(), look.text);
    } else {
        header.SetBackgroundImage("", 0, 0, 0, 0);
        header.SetImage("", 0, 0, look.width - look.height, 0);
        header.SetRollLumPercent(100);
        header.SetTarget("");
        SetFixedMessages(element, m_hWnd, CLayerWiring().Click(WM_LBUTTONDOWN).RightClick(WM_RBUTTONDOWN));
        ApplyText(header, "", look.text);
    }
    header.SetTextMargins(look.height + 1, 0, 0, 0);
    if (!hasParent) RemoveLayerToolTip(&header);
    m_parentHasTarget = hasParent;
    element->Invalidate();
}

void CLixShell::UpdateFolderHeader()
{
    const ShellHeaderLook& look = m_skin.folder;
    CLayerLink& header = *m_folderHeader;
    ApplyBox(header, look.box);
    SetHeaderIcon(header, m_openingFetch.TakeFolderIcon(), look);
    header.SetRollLumPercent(kHoverLum);
    CLayerElement* element = header.GetElement();
    SetFixedMessages(
        element, m_hWnd,
        CLayerWiring().Click(WM_LBUTTONDOWN).DblClick(WMU_SHELL_FOLDER_OPEN).RightClick(WMU_SHELL_FOLDER_MENU));
    ShowHeaderItem(header, m_currentFolder, m_openingFetch.GetFolderText(), m_openingFetch.GetFolderHtml(), look.text);
    header.SetTextMargins(look.height + 5, 0, 5, 0);
    header.SetTarget("NULL");
    element->Invalidate();
}

void CLixShell::ApplyScrollSkin()
{
    DressScrollList(m_scrollBar, m_skin.scroll, CLayerWiring().RightClick(WM_RBUTTONDOWN), m_hWnd);
}

BOOL CLixShell::IsRowInView(int row) const
{
    POINT offset = {};
    m_surface->GetScrollOffset(&offset);
    const int top = (m_skin.row.height + m_skin.row.spacing) * row;
    return -offset.y <= top && top <= m_skin.window.containerHeight - offset.y;
}

// A light row: its layer's place, messages and tab stop. It is dressed now when it shows at
// once, else when first scrolled into view, focused or asked for.
void CLixShell::AddRow(const CShellChild& child)
{
    const int index = m_rowCount;
    const ShellWindowLook& window = m_skin.window;
    const ShellRowLook& look = m_skin.row;
    // The row's window too waits until the row is shown.
    CLayerIcon* layer = new CLayerIcon(m_surface, window.containerPosX,
                                       window.containerPosY + (look.height + look.spacing) * index,
                                       window.containerWidth, look.height, TRUE);
    m_rows.Add(new CShellRow(child.Clone(), layer));
    CLayerElement* element = layer->GetElement();
    element->SetOwnerWindow(m_hWnd);
    CLayerWiring()
        .Enter(WM_MOUSEMOVE)
        .Click(WMU_SHELL_ROW_OPEN + 2 * index)
        .RightClick(WMU_SHELL_ROW_MENU + 2 * index)
        .TabStop(TRUE, TRUE)
        .ApplyTo(element);
    element->SetFixed(FALSE);
    ++m_rowCount;
    // Rows out of view are dressed and drawn when scrolled to.
    if (index == 0 || IsRowInView(index)) DressRow(index);
    if (index == 0) layer->SetFocus();
}

// The row's look, description, tooltip and window, once: what the shell says of a child is
// asked only for the rows the user sees.
void CLixShell::DressRow(int index)
{
    CShellRow& row = Row(index);
    if (row.m_dressed) return;
    row.m_dressed = TRUE;
    const ShellRowLook& look = m_skin.row;
    CLayerIcon* layer = row.m_layer;
    const CShellRowLook& shown = row.Look(ItemText());
    CEasyPidl& item = row.Item();
    ApplyBox(*layer, look.box);
    // The item's shell icon, kept as a picture: a row's drawing asks the shell nothing.
    layer->GetPicture()->SetImagePicture(shown.Icon(), 0, 0, m_skin.window.containerWidth - look.height, 0);
    layer->SetRollLumPercent(kHoverLum);
    layer->SetTarget("NULL");
    layer->SetFocusFrame(look.focusSize, look.focusAlpha, look.focusRed, look.focusGreen, look.focusBlue);
    ApplyText(*layer, shown.Text(), look.text);
    layer->SetTextMargins(look.height + 1, 0, 0, 0);
    AddLayerToolTip(layer, item, shown.Html());
    layer->GetElement()->MakeWindow();
    if (row.m_thumbnailAsked) MakeThumbnail(index);
    // Drawn now, in this step: the drawing that shows it only copies it.
    layer->GetPicture()->Render();
    layer->GetElement()->Invalidate();
}

void CLixShell::DressRowsInView()
{
    if (m_rowCount == 0) return;
    POINT offset = {};
    m_surface->GetScrollOffset(&offset);
    const int step = std::max(m_skin.row.height + m_skin.row.spacing, 1);
    // Around the rows the container shows: a partly shown one at either end is drawn too.
    const int top = static_cast<int>(-offset.y);
    const int first = std::max(top / step - 1, 0);
    const int last = std::min((top + m_skin.window.containerHeight) / step + 1, m_rowCount - 1);
    for (int row = first; row <= last; ++row)
        if (!Row(row).m_layer->GetElement()->GetVisiblePart().IsEmptyArea()) DressRow(row);
}

BOOL CLixShell::IsRowFolder(int row) const
{
    return Row(row).Child().IsFolder();
}

void CLixShell::AskThumbnail(int row)
{
    Row(row).m_thumbnailAsked = TRUE;
    if (Row(row).m_dressed) MakeThumbnail(row);
}

void CLixShell::MakeThumbnail(int row)
{
    HBITMAP thumbnail = Row(row).Item().GetThumbnail(kThumbnailSize, kThumbnailSize);
    if (!thumbnail) return;
    const int margin = m_skin.window.containerWidth - m_skin.row.height;
    Row(row).m_layer->SetImageFromBitmap(thumbnail, 0, 0, margin, 0);
    DeleteObject(thumbnail);
    if (IsRowInView(row)) m_surface->InvalidateContainer();
}

void CLixShell::OnEnumerated()
{
    m_loadingText.Empty();
    m_background->SetText("", "Arial", 16, 0, 0, 0, 0, 255, 0, 0, 0);
    // Drawn now, in this step: the drawing that shows it only copies it.
    m_background->GetPicture()->Render();
    m_background->GetElement()->Invalidate();
    m_surface->Refresh();
}

void CLixShell::PrepareLoading()
{
    m_loader.SetFoldersOnly(m_foldersOnly);
    m_loader.SetThumbnails(m_thumbnailFiles, m_thumbnailFolders);
    m_loader.SetListingTarget(m_hWnd, WMU_SHELL_LISTED);
    // The rows of the first screenful, a partly shown one at the bottom included.
    m_loader.SetLookAhead(PageRows() + 1, ItemText());
    m_loader.StartListing(m_currentFolder);
}

void CLixShell::RunLoadingStep()
{
    if (m_closing) return;
    int delay = 0;
    {
        // The scroll bar follows the rows once per step, not once per row.
        CLayerSurface::AddingBatch batch(*m_surface);
        delay = m_loader.Step(m_currentFolder, *this);
    }
    // Rows shown by this step are drawn now rather than at the next refresh.
    if (m_surface->HasDirtyRegion() || m_surface->HasContainerRequest()) m_surface->Refresh();
    if (delay > 0) SetTimer(IDT_SHELL_LOAD, delay, nullptr);
}

void CLixShell::ReleaseRows()
{
    m_loader.FreeChildren();
    auto windowless = std::make_shared<std::vector<CShellRow*>>();
    // Newest first: each row's layer is then at the head of the surface's list.
    for (INT_PTR i = m_rows.GetSize() - 1; i >= 0; --i) {
        CShellRow* row = static_cast<CShellRow*>(m_rows[i]);
        CLayerIcon* layer = row->m_layer;
        if (row->m_dressed || layer->GetSafeHwnd()) {
            RemoveLayerToolTip(layer);
            delete row;
            continue;
        }
        // Off the surface, and owned by no window: nothing reaches it from here on.
        layer->GetElement()->Unregister();
        layer->GetElement()->SetSurface(nullptr);
        windowless->push_back(row);
    }
    m_rows.RemoveAll();
    m_rowCount = 0;
    const auto free = [windowless] {
        for (CShellRow* row : *windowless) delete row;
    };
    if (!windowless->empty() && !CWorkState::StartDetached([free](CWorkRun&) { free(); })) free();
}

void CLixShell::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_SHELL_LOAD) {
        KillTimer(IDT_SHELL_LOAD);
        // The browser holds the focus until the first row takes it.
        if (m_loader.GetState() == CShellLoader::LOAD_ENUMERATE && m_rowCount == 0) SetFocus();
        RunLoadingStep();
    } else if (nIDEvent == IDT_SHELL_SHOW) {
        if (!m_surface || !m_surface->StepShow()) KillTimer(IDT_SHELL_SHOW);
    } else if (nIDEvent == IDT_SHELL_HIDE) {
        if (!m_surface || !m_surface->StepHide()) EndClosing();
    } else if (nIDEvent == IDT_SHELL_REFRESH) {
        // A move to another folder is drawn once, whole, at its end.
        if (m_surface && !m_changingFolder) {
            DressRowsInView();
            m_surface->Refresh();
        }
    }
    CDialog::OnTimer(nIDEvent);
}

void CLixShell::OnDestroy()
{
    CDialog::OnDestroy();
    // Nothing comes back to a window that is gone.
    m_openingFetch.Cancel();
    ReleaseRows();
    m_toolTip.DestroyWindow();
    delete m_surface;  // destroys every layer left on it
    m_surface = nullptr;
    m_background = nullptr;
    m_scrollBar = nullptr;
    m_okButton = m_cancelButton = nullptr;
    m_folderHeader = m_parentHeader = nullptr;
}
