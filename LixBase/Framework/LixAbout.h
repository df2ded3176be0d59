#pragma once
// The about box of the widgets and of the host: one skinned picture (a background image with
// HTML text on it) in a borderless top-most per-pixel-alpha window centred on the screen. It
// zooms in when it opens and out when it closes; any click closes it.
#include "CDialog.h"
#include "LayerAnimator.h"
#include "LayerBuffer.h"
#include "LixSkinValues.h"

class CLayerSurface;
class CLayerStatic;

class CLixAbout : public CDialog
{
    DECLARE_DYNAMIC(CLixAbout)
public:
    // A width or height below 1 takes the image's own.
    CLixAbout(int width, int height, const CString& imagePath, const CString& htmlText,
              CWnd* pParentWnd = nullptr);
    // The box of a look: its size, picture and cuts, text, margins and position.
    explicit CLixAbout(const LixAboutSkin& look, CWnd* pParentWnd = nullptr);
    ~CLixAbout() override;

    void SetBackgroundCut(int left, int right, int top, int bottom);
    void SetTextMargins(int left, int right, int top, int bottom);
    // Position values of the text block as the layer picture takes them (0 centres).
    void SetTextPosition(int horizontal, int vertical);

    // Handed to the surface when the box makes it: the clock that paces the zooms and the push
    // of each picture to the screen (tests count and inspect them).
    void SetAnimationClock(LayerClockFunction clock) { m_clock = std::move(clock); }
    void SetPushFunction(LayerPushFunction push) { m_push = std::move(push); }
    // The box's surface while its window lives, NULL otherwise.
    CLayerSurface* GetSurface() const { return m_surface; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void TakeImageSize(Gdiplus::Bitmap* image);
    void CreateSurface(int x, int y);
    void MakeBorderlessTopMost(int x, int y);
    void CreatePicture(BOOL imageLoaded);
    void ZoomIn();
    void CloseZoomingOut(int result);

    CLayerSurface* m_surface = nullptr;
    CLayerStatic* m_picture = nullptr;
    CString m_imagePath;
    CString m_htmlText;
    int m_width;
    int m_height;
    int m_cutTop = 0;
    int m_cutBottom = 0;
    int m_cutLeft = 0;
    int m_cutRight = 0;
    int m_textTop = 0;
    int m_textBottom = 0;
    int m_textLeft = 0;
    int m_textRight = 0;
    int m_textHPosition = 0;
    int m_textVPosition = 0;
    LayerClockFunction m_clock;
    LayerPushFunction m_push;
};
