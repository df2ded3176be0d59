#include "SlideDecoder.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include "FilePath.h"
#include "LayerImageSupport.h"
#include "PictureHeader.h"

using namespace Gdiplus;

namespace {

std::atomic<CSlideDecoder::Decoder> s_decoder{ &CSlideDecoder::Decode };

} // namespace

void CSlideDecoder::Request(HWND window, UINT message, const SlideRequest& request)
{
    m_work.Bind(window, message);
    m_work.Queue([request](CWorkContext<DecodedSlide>& work) {
        work.Post({ request, s_decoder.load()(request.path, request.size) });
    }, TRUE);
}

std::vector<DecodedSlide> CSlideDecoder::TakeDecoded(WPARAM ticket) { return m_work.Take(ticket); }

BOOL CSlideDecoder::IsBusy() const { return m_work.IsBusy(); }

void CSlideDecoder::SetDecoder(Decoder decoder) { s_decoder = decoder ? decoder : &CSlideDecoder::Decode; }

std::shared_ptr<Bitmap> CSlideDecoder::Decode(const CString& path, SIZE size)
{
    if (path.IsEmpty() || size.cx <= 0 || size.cy <= 0) return nullptr;
    // A photograph past the limit is no picture: decoding it would hold the worker and its memory.
    if (!CPictureHeader::FileIsWithin(path, kPhotoLimit)) return nullptr;
    std::unique_ptr<Bitmap> file(Bitmap::FromFile(WideFilePath(path).c_str()));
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
