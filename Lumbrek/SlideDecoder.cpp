#include "SlideDecoder.h"
#include <algorithm>
#include <cmath>
#include <mutex>
#include "DetachedWorker.h"
#include "LayerImageSupport.h"
#include "WideText.h"

using namespace Gdiplus;

struct SlideDecoderState
{
    std::mutex lock;
    bool busy = false;
    bool waiting = false;
    SlideRequest next;
    HWND window = nullptr;
    UINT message = 0;
    std::vector<DecodedSlide> decoded;
};

namespace {

// Takes the waiting requests one after the other; the worker ends when none is left.
void DecodeWaiting(const std::shared_ptr<SlideDecoderState>& state)
{
    for (;;) {
        DecodedSlide slide;
        HWND window;
        UINT message;
        {
            std::lock_guard<std::mutex> guard(state->lock);
            if (!state->waiting) {
                state->busy = false;
                return;
            }
            slide.request = state->next;
            state->waiting = false;
            window = state->window;
            message = state->message;
        }
        slide.picture = CSlideDecoder::Decode(slide.request.path, slide.request.size);
        {
            std::lock_guard<std::mutex> guard(state->lock);
            state->decoded.push_back(std::move(slide));
        }
        PostMessageA(window, message, 0, 0);
    }
}

} // namespace

CSlideDecoder::CSlideDecoder() : m_state(std::make_shared<SlideDecoderState>()) {}

CSlideDecoder::~CSlideDecoder()
{
    // A request not begun is dropped; one being decoded ends unseen.
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->waiting = false;
}

void CSlideDecoder::Request(HWND window, UINT message, const SlideRequest& request)
{
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        m_state->next = request;
        m_state->waiting = true;
        m_state->window = window;
        m_state->message = message;
        if (m_state->busy) return;
        m_state->busy = true;
    }
    std::shared_ptr<SlideDecoderState> state = m_state;
    if (RunDetached([state] { DecodeWaiting(state); })) return;
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->busy = false;
    m_state->waiting = false;
}

std::vector<DecodedSlide> CSlideDecoder::TakeDecoded()
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    std::vector<DecodedSlide> taken;
    taken.swap(m_state->decoded);
    return taken;
}

BOOL CSlideDecoder::IsBusy() const
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    return m_state->busy;
}

std::shared_ptr<Bitmap> CSlideDecoder::Decode(const CString& path, SIZE size)
{
    if (path.IsEmpty() || size.cx <= 0 || size.cy <= 0) return nullptr;
    const CWideText widePath(path);
    std::unique_ptr<Bitmap> file(Bitmap::FromFile(widePath.Get()));
    if (!file || file->GetLastStatus() != Ok || file->GetWidth() == 0 || file->GetHeight() == 0) return nullptr;
    const double width = file->GetWidth(), height = file->GetHeight();
    const double scale = std::min({ 1.0, size.cx / width, size.cy / height });
    const int shownWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int shownHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
    std::shared_ptr<Bitmap> shown(LayerImageSupport::NewArgbBitmap(shownWidth, shownHeight));
    if (!shown) return nullptr;
    Graphics graphics(shown.get());
    graphics.SetCompositingMode(CompositingModeSourceCopy);
    graphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(PixelOffsetModeHighQuality);
    // Mirrored edges, so that the border pixels are not blended with the transparent outside.
    ImageAttributes edges;
    edges.SetWrapMode(WrapModeTileFlipXY);
    graphics.DrawImage(file.get(), Rect(0, 0, shownWidth, shownHeight), 0, 0, static_cast<INT>(width),
                       static_cast<INT>(height), UnitPixel, &edges);
    return shown;
}
