#include "LumbrekObject.h"
#include "CStdioFile.h"
#include "EasyPidl.h"
#include "LayerImage.h"
#include "LayerStatic.h"
#include "LayerWiring.h"
#include "LixMenuItems.h"
#include "LixRefreshMenu.h"
#include "LixShell.h"
#include "NumberText.h"
#include "TextFont.h"

namespace {

const LixRefreshChoice kRefreshChoices[] = {
    { IDM_SLIDE_REFRESHNONE, 0, "MenuRefreshNone", true },
    { IDM_SLIDE_REFRESH1S, 1000, "1s", false },
    { IDM_SLIDE_REFRESH5S, 5000, "5s", false },
    { IDM_SLIDE_REFRESH30S, 30000, "30s", false },
    { IDM_SLIDE_REFRESH60S, 60000, "60s", false },
};

// Shorter intervals mean "none": timer 10 never runs faster than once a second.
const int kShortestInterval = 1000;
const UINT kTabBackDelay = 3000;
const UINT kReloadDelay = 1000;
// The slides kept: the one on show, the one decoded ahead and a few before them, within 48 MB
// (a few screens' worth).
const size_t kSlidesKept = 6;
const size_t kSlideBytesKept = 48 * 1024 * 1024;

CString RunShellChooser(CLumbrekObject& widget, const CLumbrekObject::ChooserRequest& request)
{
    HWND owner = widget.GetSafeHwnd();
    CLixShell chooser(request.x, request.y, request.start, request.startIsText, request.skinFile,
                      widget.GetTradFile(), widget.GetLanguage(), &widget);
    chooser.SetKeepPosition(FALSE);
    chooser.SetBrowseInPlace(TRUE);
    chooser.SetFoldersOnly(request.foldersOnly);
    chooser.SetThumbnails(TRUE, FALSE);
    chooser.SetCloseOnDeactivate(TRUE);
    chooser.SetChooser(TRUE);
    chooser.EnableOkCancel();
    widget.RunOwnDialog(chooser);
    // The widget may have been closed under its chooser.
    if (!::IsWindow(owner)) return CString();
    return chooser.GetResult();
}

} // namespace

BEGIN_MESSAGE_MAP(CLumbrekObject, CLixObject)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_COMMAND(IDM_SLIDE_LOADDIR, OnLoadDir)
    ON_COMMAND(IDM_SLIDE_LOADFILE, OnLoadFile)
    ON_COMMAND(IDM_SLIDE_REFRESHNONE, OnRefreshNone)
    ON_COMMAND_RANGE(IDM_SLIDE_REFRESH1S, IDM_SLIDE_REFRESH60S, OnRefreshPeriod)
    ON_COMMAND(IDM_SLIDE_NEXT, OnNext)
    ON_MESSAGE(WMU_SLIDE_DECODED, OnSlideDecoded)
    ON_MESSAGE(WMU_ITEMS_RESOLVED, OnItemsResolved)
END_MESSAGE_MAP()

CLumbrekObject::CLumbrekObject(CWnd* parent)
    : CLixObject(parent), m_slides(kSlidesKept, kSlideBytesKept), m_runChooser(&RunShellChooser)
{
    SetAlarmSupported(1);
    SetResizable(1);
    SetSkinMenu(1);
    SetAutoHide(0);
    AcceptDropItems();
}

void CLumbrekObject::OnCreateLayers()
{
    m_picture = new CLayerStatic(GetSurface(), 0, 0, 100, 100);
    // The picture posts no message and takes no focus.
    CLayerWiring().ApplyTo(m_picture->GetElement());
}

void CLumbrekObject::OnLoadSkin() { m_skin.Read(*this, GetSkinFolder()); }

void CLumbrekObject::OnApplySkin()
{
    int width = GetCurrentWidth(), height = GetCurrentHeight();
    OnLayout(&width, &height);
    ShowNextPicture();
}

void CLumbrekObject::OnLayout(int* width, int* height)
{
    CLayerElement* element = m_picture->GetElement();
    const BOOL resized = element->GetWidth() != *width || element->GetHeight() != *height;
    element->SetPos(0, 0);
    element->Resize(*width, *height);
    // The slide on show is made again at the new size.
    if (resized && !m_shownPath.IsEmpty()) ShowSlide(m_shownPath);
}

void CLumbrekObject::OnBuildMenu()
{
    const LixMenuItem items[] = {
        { MenuAt(0), MF_STRING, IDM_SLIDE_LOADDIR, "MenuLoadDir", nullptr },
        { MenuAt(1), MF_STRING, IDM_SLIDE_LOADFILE, "MenuLoadFile", nullptr },
        { MenuAt(2), MF_SEPARATOR, 0, nullptr, nullptr },
        { MenuAt(3), MF_POPUP, SubMenuCommand(BuildRefreshMenu(*this, kRefreshChoices)), "MenuRefreshTime", nullptr },
        { MenuAt(4), MF_SEPARATOR, 0, nullptr, nullptr },
    };
    InsertLixMenuItems(*this, *GetPopupMenu(FALSE), items);
}

void CLumbrekObject::OnUpdateMenu() { CheckRefreshChoice(GetPopupMenu(FALSE), kRefreshChoices, m_interval); }

void CLumbrekObject::SaveLixLines(CStdioFile* file)
{
    CString lines;
    lines.Format("%d\n", m_interval);
    lines += (m_source ? m_source->ToText() : m_sourceLine) + "\n";
    file->WriteString(lines);
}

void CLumbrekObject::LoadLixLines(CStdioFile* file)
{
    CString line;
    if (!file->ReadString(line)) return;
    m_interval = CNumberText::ReadClamped(line);
    if (m_interval < kShortestInterval) StopShow();
    if (!file->ReadString(line) || line.IsEmpty()) return;
    m_sourceLine = line;
    AskSource(line, TRUE);
}

void CLumbrekObject::SetSource(const CString& itemText) { AskSource(itemText, FALSE); }

// The shell's look at an item of folders nested deep takes it seconds, which the widgets' thread
// cannot spare: the show goes on with what it holds until the item comes. Its path, which the
// collection and a single picture's slide start from, is made with it.
void CLumbrekObject::AskSource(const CString& itemText, BOOL fromFile)
{
    m_askFromFile = fromFile;
    m_resolver.Bind(m_hWnd, WMU_ITEMS_RESOLVED);
    m_resolver.AskLatest(itemText, [](CEasyPidl& item, CItemResolver::Resolved&) { item.KeepPath(); });
}

LRESULT CLumbrekObject::OnItemsResolved(WPARAM ticket, LPARAM)
{
    for (const CItemResolver::Resolved& resolved : m_resolver.TakeLatest(ticket)) TakeResolved(resolved);
    return 0;
}

// A restored show collects its item's pictures a second after the item comes; a file's line that
// names nothing stays as read, with no source. A dropped or chosen item replaces the source at
// once, and one that names nothing leaves none.
void CLumbrekObject::TakeResolved(const CItemResolver::Resolved& resolved)
{
    if (m_askFromFile) {
        if (resolved.item == nullptr) return;
        ReplaceSource(resolved.item.get());
        SetTimer(IDT_SLIDE_RELOAD, kReloadDelay, nullptr);
        return;
    }
    ReplaceSource(resolved.item.get());
    Reload();
}

void CLumbrekObject::ReplaceSource(const CEasyPidl* item)
{
    delete m_source;
    m_source = nullptr;
    m_sourceLine.Empty();
    if (item) m_source = CEasyPidl::CopyOf(*item);
}

void CLumbrekObject::FreePictures()
{
    for (CSlidePicture* picture : m_pictures) delete picture;
    m_pictures.clear();
    m_index = 0;
}

void CLumbrekObject::Reload()
{
    // A source given before the restored one was collected wins: no second collection follows.
    KillTimer(IDT_SLIDE_RELOAD);
    KillTimer(IDT_SLIDE_NEXT);
    KillTimer(IDT_SLIDE_COLLECT);
    m_collector.Cancel();
    FreePictures();
    SetModified(1);
    if (m_source && CPictureCollector::IsBrowsedFolder(*m_source)) {
        m_collector.Start(*m_source);
        m_firstShown = FALSE;
        CollectStep();
        return;
    }
    if (m_source) m_pictures.push_back(new CSlidePicture(CEasyPidl::CopyOf(*m_source)));
    StartShow();
}

void CLumbrekObject::CollectStep()
{
    // A large tree: its first picture shows while the rest is collected, in a step of its own
    // (its title is drawn then), so that no step both walks and draws, and once GDI+ has read the
    // fonts on a worker: the walk goes on meanwhile. Timer messages come after input and
    // painting, so the widgets stay responsive meanwhile.
    if (m_collector.IsRunning() && m_collector.First() && !m_firstShown &&
        CTextFont::FamiliesReady(m_skin.titleFont)) {
        m_firstShown = TRUE;
        ShowPicture(*m_collector.First());
        SetTimer(IDT_SLIDE_COLLECT, 1, nullptr);
        return;
    }
    if (m_collector.Step(m_collectBudget)) {
        SetTimer(IDT_SLIDE_COLLECT, 1, nullptr);
        return;
    }
    KillTimer(IDT_SLIDE_COLLECT);
    m_pictures = m_collector.TakePictures();
    StartShow();
}

void CLumbrekObject::StartShow()
{
    if (!ShowNextPicture()) {
        ShowNothing();
        return;
    }
    if (m_pictures.size() == 1) StopShow();
    else RestartNextTimer();
}

void CLumbrekObject::ShowNothing()
{
    m_awaited = {};
    m_shownPath.Empty();
    m_picture->SetImage("", 0, 0, 0, 0);
    m_picture->SetText("", m_skin.titleFont, m_skin.titleSize, m_skin.titleType, m_skin.titleVPos, m_skin.titleHPos,
                       FALSE, m_skin.titleAlpha, m_skin.titleRed, m_skin.titleGreen, m_skin.titleBlue);
    m_picture->GetElement()->Invalidate();
}

void CLumbrekObject::ShowPicture(const CSlidePicture& picture)
{
    const LumbrekSkin& s = m_skin;
    ShowSlide(picture.GetPath());
    m_picture->SetText(picture.GetDisplayName(), s.titleFont, s.titleSize, s.titleType, s.titleVPos, s.titleHPos, FALSE,
                       s.titleAlpha, s.titleRed, s.titleGreen, s.titleBlue);
    m_picture->SetTextOutline(s.titleDoubledAlpha, s.titleDoubledRed, s.titleDoubledGreen, s.titleDoubledBlue);
    m_picture->SetTextMargins(s.titleMarginLeft, s.titleMarginTop, s.titleMarginRight, s.titleMarginBottom);
    m_picture->SetTextShadowed(s.titleShadowed);
    ComposeFace();
}

SIZE CLumbrekObject::SlideSize() const
{
    const LumbrekSkin& s = m_skin;
    const CLayerElement* element = m_picture->GetElement();
    return { element->GetWidth() - s.imageMarginLeft - s.imageMarginRight,
             element->GetHeight() - s.imageMarginTop - s.imageMarginBottom };
}

void CLumbrekObject::ShowSlide(const CString& path)
{
    m_shownPath = path;
    const SlideRequest request = { path, SlideSize() };
    std::shared_ptr<Gdiplus::Bitmap> picture;
    if (path.IsEmpty() || m_slides.Find(path, request.size, picture)) {
        m_awaited = {};
        SetSlidePicture(picture);
        DecodeAhead();
        return;
    }
    m_awaited = request;
    m_decoder.Request(m_hWnd, WMU_SLIDE_DECODED, request);
}

void CLumbrekObject::SetSlidePicture(std::shared_ptr<Gdiplus::Bitmap> picture)
{
    const LumbrekSkin& s = m_skin;
    m_picture->GetPicture()->SetImagePicture(std::move(picture), s.imageMarginLeft, s.imageMarginTop,
                                             s.imageMarginRight, s.imageMarginBottom);
    m_picture->SetImageAlphaPercent(s.imageAlphaPercent);
    m_picture->GetElement()->Invalidate();
}

void CLumbrekObject::DecodeAhead()
{
    if (m_pictures.size() < 2) return;
    const CSlidePicture* next = m_pictures[m_index < static_cast<int>(m_pictures.size()) ? m_index : 0];
    const SlideRequest request = { next->GetPath(), SlideSize() };
    std::shared_ptr<Gdiplus::Bitmap> known;
    if (!request.path.IsEmpty() && !m_slides.Find(request.path, request.size, known))
        m_decoder.Request(m_hWnd, WMU_SLIDE_DECODED, request);
}

LRESULT CLumbrekObject::OnSlideDecoded(WPARAM ticket, LPARAM)
{
    for (DecodedSlide& slide : m_decoder.TakeDecoded(ticket)) {
        const SlideRequest& request = slide.request;
        m_slides.Add(request.path, request.size, slide.picture);
        if (request.path != m_awaited.path || request.size.cx != m_awaited.size.cx ||
            request.size.cy != m_awaited.size.cy)
            continue;
        m_awaited = {};
        SetSlidePicture(slide.picture);
        ComposeFace();
        DecodeAhead();
    }
    return 0;
}

void CLumbrekObject::ComposeFace()
{
    // The face (picture and title) is drawn here, in the message that changed it; the redraw
    // that follows only places it on the window and pushes it. Each message then holds the
    // thread for half of what one drawing and push together would.
    m_picture->GetPicture()->Render();
    m_picture->GetElement()->Invalidate();
}

BOOL CLumbrekObject::ShowNextPicture()
{
    if (m_pictures.empty()) return FALSE;
    if (m_index >= static_cast<int>(m_pictures.size())) m_index = 0;
    // The index moves on first: the slide decoded ahead is the one it names.
    const int shown = m_index++;
    ShowPicture(*m_pictures[shown]);
    return TRUE;
}

void CLumbrekObject::RestartNextTimer()
{
    KillTimer(IDT_SLIDE_NEXT);
    if (m_interval >= kShortestInterval) SetTimer(IDT_SLIDE_NEXT, m_interval, nullptr);
}

void CLumbrekObject::StopShow()
{
    m_interval = 0;
    KillTimer(IDT_SLIDE_NEXT);
}

void CLumbrekObject::ComeOutOfTab()
{
    if (!IsTabMode() || !IsTabRolled()) return;
    m_picture->GetPicture()->Render();
    SetTabMode(FALSE);
    SetTimer(IDT_SLIDE_TABBACK, kTabBackDelay, nullptr);
}

void CLumbrekObject::OnRefreshNone()
{
    StopShow();
    SetModified(1);
}

void CLumbrekObject::OnRefreshPeriod(UINT id)
{
    m_interval = RefreshChoicePeriod(kRefreshChoices, id, m_interval);
    SetModified(1);
    RestartNextTimer();
}

void CLumbrekObject::OnNext()
{
    if (!ShowNextPicture()) return;
    if (m_pictures.size() == 1) {
        OnRefreshNone();
        return;
    }
    ComeOutOfTab();
    RestartNextTimer();
}

void CLumbrekObject::OnLButtonDown(UINT flags, CPoint point)
{
    CLixObject::OnLButtonDown(flags, point);
    OnNext();
}

void CLumbrekObject::OnDrop()
{
    if (IsLocked()) return;
    const CString item = GetDroppedItem();
    if (!item.IsEmpty()) SetSource(item);
}

void CLumbrekObject::Choose(BOOL foldersOnly)
{
    POINT cursor;
    ::GetCursorPos(&cursor);
    const ChooserRequest request = { cursor.x - 20, cursor.y - 20, m_source ? m_source->ToText() : CString(),
                                     m_source != nullptr, foldersOnly, m_skin.orlimbSkinFile };
    const CString chosen = m_runChooser(*this, request);
    if (!chosen.IsEmpty()) SetSource(chosen);
}

void CLumbrekObject::OnLoadDir() { Choose(TRUE); }

void CLumbrekObject::OnLoadFile() { Choose(FALSE); }

void CLumbrekObject::OnTimer(UINT_PTR id)
{
    switch (id) {
    case IDT_SLIDE_NEXT:
        if (m_interval < kShortestInterval) {
            StopShow();
            break;
        }
        if (!ShowNextPicture()) break;
        if (m_pictures.size() == 1) OnRefreshNone();
        else ComeOutOfTab();
        break;
    case IDT_SLIDE_TABBACK:
        KillTimer(IDT_SLIDE_TABBACK);
        SetTabMode(TRUE);
        break;
    case IDT_SLIDE_RELOAD:
        KillTimer(IDT_SLIDE_RELOAD);
        Reload();
        break;
    case IDT_SLIDE_COLLECT:
        CollectStep();
        break;
    }
    CLixObject::OnTimer(id);
}

void CLumbrekObject::OnDestroy()
{
    KillTimer(IDT_SLIDE_COLLECT);
    m_collector.Cancel();
    FreePictures();
    delete m_source;
    m_source = nullptr;
    CLixObject::OnDestroy();
}
