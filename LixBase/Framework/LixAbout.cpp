#include "LixAbout.h"
#include <gdiplus.h>
#include <memory>
#include "LayerImageSupport.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
#include "LixDialogPlacement.h"
#include "LixResource.h"

IMPLEMENT_DYNAMIC(CLixAbout, CDialog)

BEGIN_MESSAGE_MAP(CLixAbout, CDialog)
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

const char kDefaultText[] = "Kavri";
const int kOpaque = 255;

// Translucent white stands in for an image that does not load.
const int kPlainAlpha = 180;
const int kPlainWhite = 255;

} // namespace

CLixAbout::CLixAbout(int width, int height, const CString& imagePath, const CString& htmlText,
                     CWnd* pParentWnd)
    : CDialog(IDD_LIX_EMPTY, pParentWnd),
      m_imagePath(imagePath),
      m_htmlText(htmlText),
      m_width(width),
      m_height(height)
{
}

CLixAbout::CLixAbout(const LixAboutSkin& look, CWnd* pParentWnd)
    : CLixAbout(look.width, look.height, look.background, look.text, pParentWnd)
{
    SetBackgroundCut(look.cutLeft, look.cutRight, look.cutTop, look.cutBottom);
    SetTextMargins(look.marginLeft, look.marginRight, look.marginTop, look.marginBottom);
    SetTextPosition(look.hPosition, look.vPosition);
}

CLixAbout::~CLixAbout() = default;

void CLixAbout::SetBackgroundCut(int left, int right, int top, int bottom)
{
    m_cutLeft = left;
    m_cutRight = right;
    m_cutTop = top;
    m_cutBottom = bottom;
}

void CLixAbout::SetTextMargins(int left, int right, int top, int bottom)
{
    m_textLeft = left;
    m_textRight = right;
    m_textTop = top;
    m_textBottom = bottom;
}

void CLixAbout::SetTextPosition(int horizontal, int vertical)
{
    m_textHPosition = horizontal;
    m_textVPosition = vertical;
}

BOOL CLixAbout::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Held until the picture has it: the file is decoded once, and within a skin picture's limit.
    std::shared_ptr<Gdiplus::Bitmap> image = LayerImageSupport::LoadImageFile(m_imagePath);
    TakeImageSize(image.get());
    // In the middle of the monitor of the widget (or the host's panel) that owns it.
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    const POINT centre = CLixDialogPlacement::Centred(SIZE{ m_width, m_height },
                                                      CLixDialogPlacement::WorkAreaOf(owner != nullptr ? owner : m_hWnd));
    CreateSurface(centre.x, centre.y);
    MakeBorderlessTopMost(centre.x, centre.y);
    CreatePicture(image != nullptr);
    ZoomIn();
    return TRUE;
}

// The image's own size fills in a width or height below 1.
void CLixAbout::TakeImageSize(Gdiplus::Bitmap* image)
{
    if (!image) return;
    if (m_width < 1) m_width = static_cast<int>(image->GetWidth());
    if (m_height < 1) m_height = static_cast<int>(image->GetHeight());
}

void CLixAbout::CreateSurface(int x, int y)
{
    m_surface = new CLayerSurface;
    if (m_clock) m_surface->SetClock(m_clock);
    if (m_push) m_surface->SetPushFunction(m_push);
    m_surface->SetPosition(x, y);
    m_surface->SetWidth(m_width);
    m_surface->SetHeight(m_height);
    m_surface->SetOwner(this);
    m_surface->SetAlpha(kOpaque);
}

void CLixAbout::MakeBorderlessTopMost(int x, int y)
{
    ModifyStyle(WS_CAPTION, 0);
    ModifyStyleEx(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT,
                  WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_TOPMOST);
    SetWindowPos(&wndTopMost, x, y, m_width, m_height, 0);
}

// The box gives its margins as left, right, top, bottom; the picture takes left, top, right, bottom.
void CLixAbout::CreatePicture(BOOL imageLoaded)
{
    m_picture = new CLayerStatic(m_surface, 0, 0, m_width, m_height);
    if (imageLoaded)
        m_picture->SetBackgroundImage(m_imagePath, m_cutLeft, m_cutTop, m_cutRight, m_cutBottom);
    else
        m_picture->SetBackgroundColor(kPlainAlpha, kPlainWhite, kPlainWhite, kPlainWhite);
    CString text = m_htmlText.IsEmpty() ? CString(kDefaultText) : m_htmlText;
    m_picture->SetHtmlText(text, m_textLeft, m_textTop, m_textRight, m_textBottom);
    m_picture->SetHtmlHPosition(m_textHPosition);
    m_picture->SetHtmlVPosition(m_textVPosition);
}

// A first render with alpha 0 makes the window layered without showing anything.
void CLixAbout::ZoomIn()
{
    m_surface->SetAlpha(0);
    m_surface->Render();
    m_surface->SetAlpha(kOpaque);
    m_surface->AnimateShow();
}

void CLixAbout::OnLButtonDown(UINT nFlags, CPoint point)
{
    OnOK();
}

void CLixAbout::OnOK()
{
    CloseZoomingOut(IDOK);
}

void CLixAbout::OnCancel()
{
    CloseZoomingOut(IDCANCEL);
}

void CLixAbout::CloseZoomingOut(int result)
{
    m_surface->AnimateHide();
    EndDialog(result);
}

void CLixAbout::OnDestroy()
{
    CDialog::OnDestroy();
    delete m_surface;  // its elements with it: the picture
    m_surface = nullptr;
    m_picture = nullptr;
}
