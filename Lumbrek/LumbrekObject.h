#pragma once
// The slide show: the pictures of a folder tree (or one file) shown one at a time with the item's
// name over them, changing at a chosen interval, on each click and at each skin application. The
// source item, of the file, a drop or a choice, is resolved on a worker: the show takes it, and
// collects its pictures, when it comes.
#include <vector>
#include "ItemResolver.h"
#include "LixObject.h"
#include "LumbrekSkin.h"
#include "PictureCollector.h"
#include "SlideCache.h"
#include "SlidePicture.h"
#include "SlideDecoder.h"
#include "LixMessages.h"

class CEasyPidl;
class CLayerStatic;

const UINT IDM_SLIDE_LOADDIR = 6001;
const UINT IDM_SLIDE_LOADFILE = 6002;
const UINT IDM_SLIDE_REFRESHNONE = 6003;
const UINT IDM_SLIDE_REFRESH1S = 6004;
const UINT IDM_SLIDE_REFRESH5S = 6005;
const UINT IDM_SLIDE_REFRESH30S = 6006;
const UINT IDM_SLIDE_REFRESH60S = 6007;
const UINT IDM_SLIDE_NEXT = 6008;

class CLumbrekObject : public CLixObject
{
public:
    explicit CLumbrekObject(CWnd* parent);

    void OnCreateLayers() override;
    void OnLoadSkin() override;
    void OnApplySkin() override;
    void OnBuildMenu() override;
    void OnUpdateMenu() override;
    void LoadLixLines(CStdioFile* file) override;
    void SaveLixLines(CStdioFile* file) override;
    void OnLayout(int* width, int* height) override;
    void OnDrop() override;

    // The folder or file of the item text becomes the source once resolved (IsResolving), and its
    // pictures are collected then; a text that names no item leaves the show without a source.
    void SetSource(const CString& itemText);
    const CEasyPidl* GetSource() const { return m_source; }
    // TRUE while a source's item is being resolved.
    BOOL IsResolving() const { return m_resolver.IsBusy(); }
    const std::vector<CSlidePicture*>& GetPictures() const { return m_pictures; }
    int GetIndex() const { return m_index; }
    int GetInterval() const { return m_interval; }
    BOOL IsCollecting() const { return m_collector.IsRunning(); }
    CLayerStatic* GetPictureLayer() const { return m_picture; }
    // How long one step of a collection may hold the thread (milliseconds).
    void SetCollectStepBudget(DWORD milliseconds) { m_collectBudget = milliseconds; }
    // TRUE while a slide is being decoded: the one shown last, or the one after it.
    BOOL IsDecoding() const { return !m_awaited.path.IsEmpty() || m_decoder.IsBusy(); }
    CSlideCache& GetSlideCache() { return m_slides; }
    // The box the picture is fitted into: the layer inside the image margins.
    SIZE SlideSize() const;

    // Runs a chooser over the widget: the chosen item's text, "" when nothing was chosen. The
    // shell browser by default; a test answers in its place.
    struct ChooserRequest
    {
        int x, y;
        CString start;
        BOOL startIsText;
        BOOL foldersOnly;
        CString skinFile;
    };
    typedef CString (*ChooserRunner)(CLumbrekObject& widget, const ChooserRequest& request);
    void SetChooserRunner(ChooserRunner runner) { m_runChooser = runner; }

protected:
    afx_msg void OnLoadDir();
    afx_msg void OnLoadFile();
    afx_msg void OnRefreshNone();
    afx_msg void OnRefreshPeriod(UINT id);
    afx_msg void OnNext();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnSlideDecoded(WPARAM, LPARAM);
    afx_msg LRESULT OnItemsResolved(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // Has the resolver resolve the item of the file's line, a drop or a choice; only the latest
    // ask is taken.
    void AskSource(const CString& itemText, BOOL fromFile);
    void TakeResolved(const CItemResolver::Resolved& resolved);
    // A copy of the resolved item becomes the source; none for an item of nothing.
    void ReplaceSource(const CEasyPidl* item);
    void Reload();
    void CollectStep();
    // The collection is done: the first picture shows and the slide show starts.
    void StartShow();
    void ShowPicture(const CSlidePicture& picture);
    // The slide of the file at the layer's size: from the cache at once, else decoded on the
    // worker and shown when it comes; the picture shown meanwhile stays.
    void ShowSlide(const CString& path);
    void SetSlidePicture(std::shared_ptr<Gdiplus::Bitmap> picture);
    // Draws the face now and asks the window for a redraw.
    void ComposeFace();
    // The slide after the one shown, decoded ahead so that the next turn finds it ready.
    void DecodeAhead();
    // Shows the picture at the index and moves the index on (wrapping); FALSE with no picture.
    BOOL ShowNextPicture();
    // Timer 10 runs only with an interval of a second or more: a shorter one means "none".
    void RestartNextTimer();
    void Choose(BOOL foldersOnly);
    // Interval := none, timer 10 stopped.
    void StopShow();
    // Out of the tab for three seconds while rolled into it.
    void ComeOutOfTab();
    void ShowNothing();
    void FreePictures();

    CLayerStatic* m_picture = nullptr;
    std::vector<CSlidePicture*> m_pictures;
    CEasyPidl* m_source = nullptr;
    // The file's source line while its item is resolved, and after when it names nothing: a save
    // writes it back as read.
    CString m_sourceLine;
    CItemResolver m_resolver;
    BOOL m_askFromFile = FALSE;
    int m_index = 0;
    int m_interval = 5000;
    LumbrekSkin m_skin;
    CPictureCollector m_collector;
    DWORD m_collectBudget = 8;
    BOOL m_firstShown = FALSE;  // the collection's first picture has been shown
    CSlideDecoder m_decoder;
    CSlideCache m_slides;
    SlideRequest m_awaited = {};  // the slide to show when decoded; no path when none
    CString m_shownPath;          // the file of the slide on show
    ChooserRunner m_runChooser;
};
