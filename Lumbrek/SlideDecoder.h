#pragma once
// Decodes slides on a worker, each at the size it is shown: a large photograph costs the
// user-interface thread nothing, and what is kept of it is no larger than the screen shows.
//
// One slide is waited for at a time: a newer request takes the place of one not yet begun, so a
// quick run of clicks decodes only the last. The decoded slides wait for their owner, who is
// told by a posted message and takes them with its ticket. Nobody waits for the worker (a file
// on a share may hold it); once the decoder is gone, what it still decodes is dropped unseen.
#include <windows.h>
#include <gdiplus.h>
#include <memory>
#include <vector>
#include "AsyncWork.h"
#include "CString.h"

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
    // The picture of a file fitted into a size; see Decode.
    typedef std::shared_ptr<Gdiplus::Bitmap> (*Decoder)(const CString& path, SIZE size);

    // Asks for a slide; `message` is posted to `window` (wParam the ticket) when it is ready.
    // Once the process stops its work nothing is decoded: the slide never comes.
    void Request(HWND window, UINT message, const SlideRequest& request);
    // The slides the message's ticket announced and any decoded since, oldest first.
    std::vector<DecodedSlide> TakeDecoded(WPARAM ticket);
    BOOL IsBusy() const;

    // The picture of a file fitted into the size with its aspect kept, never larger than the
    // file's own; NULL when the file is no picture, is larger than a photograph may be
    // (kPhotoLimit, read from its header) or nothing fits.
    static std::shared_ptr<Gdiplus::Bitmap> Decode(const CString& path, SIZE size);
    // The decoding the worker runs: Decode by default; a test puts a stand-in that blocks in its
    // place (NULL restores the default).
    static void SetDecoder(Decoder decoder);

private:
    CAsyncWork<DecodedSlide> m_work;
};
