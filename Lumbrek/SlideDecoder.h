#pragma once
// Decodes slides on a worker thread, each at the size it is shown: a large photograph costs
// the user-interface thread nothing, and what is kept of it is no larger than the screen shows.
//
// One slide is waited for at a time: a newer request takes the place of one not yet begun, so a
// quick run of clicks decodes only the last. The decoded slides wait for their owner, who is
// told by a posted message. Nobody waits for the worker (a file on a share may hold it): it
// shares its state with the decoder by reference count.
#include <windows.h>
#include <gdiplus.h>
#include <memory>
#include <vector>
#include "CString.h"

struct SlideDecoderState;

struct SlideRequest
{
    CString path;
    SIZE size;  // the box the slide is fitted into
};

struct DecodedSlide
{
    SlideRequest request;
    std::shared_ptr<Gdiplus::Bitmap> picture;  // NULL: no picture (not one, unreadable, no room)
};

class CSlideDecoder
{
public:
    CSlideDecoder();
    ~CSlideDecoder();
    CSlideDecoder(const CSlideDecoder&) = delete;
    CSlideDecoder& operator=(const CSlideDecoder&) = delete;

    // Asks for a slide; `message` is posted to `window` (wParam and lParam 0) when it is ready.
    void Request(HWND window, UINT message, const SlideRequest& request);
    // The slides decoded since the last call, oldest first.
    std::vector<DecodedSlide> TakeDecoded();
    BOOL IsBusy() const;

    // The picture of a file fitted into the size with its aspect kept, never larger than the
    // file's own; NULL when the file is no picture or nothing fits.
    static std::shared_ptr<Gdiplus::Bitmap> Decode(const CString& path, SIZE size);

private:
    std::shared_ptr<SlideDecoderState> m_state;
};
