#pragma once
// The pictures of shell items' icons at one size, made on a worker thread: the first icon a
// process asks the shell for holds the asking thread about a hundred milliseconds, and each new
// place of icons (a program, a virtual folder) tens of milliseconds, which the thread every
// widget shares cannot spare. The widget asks with a key of its own; the worker posts it a
// message when pictures are ready, and the widget takes them.
// Pictures are kept by where the shell finds each icon (a file and an index in it): the items of
// a box often share their icons (folders, shortcuts to one program, files of one kind), and
// extracting one costs milliseconds. Icons the shell asks not to keep are made every time, and
// only the latest few dozen places are kept. Nobody waits for the worker: a lock guards only the
// hand-over of asks and pictures, never a look at the shell.
#include <windows.h>
#include <gdiplus.h>
#include <memory>
#include <vector>

class CEasyPidl;
struct IconPicturesState;

class CIconPictures
{
public:
    struct Ready
    {
        LONG_PTR key;
        std::shared_ptr<Gdiplus::Bitmap> picture;  // NULL when the shell gives no icon
    };
    // The item's icon at a size, which the caller destroys; NULL when the shell gives none.
    typedef HICON (*Extractor)(const CEasyPidl& item, int size);

    explicit CIconPictures(int size);
    // Asks not yet begun are dropped; the one the worker is on ends unseen.
    ~CIconPictures();
    CIconPictures(const CIconPictures&) = delete;
    CIconPictures& operator=(const CIconPictures&) = delete;

    // Asks for the picture of a copy of the item; `window` receives `message` (wParam and lParam
    // 0) when pictures are ready, once until they are taken.
    void Ask(LONG_PTR key, const CEasyPidl& item, HWND window, UINT message);
    // The pictures made since the last call, in the order asked.
    std::vector<Ready> TakeReady();
    // TRUE while asks wait for their pictures or pictures wait to be taken.
    BOOL IsBusy() const;

    // The extraction of an icon: the shell's by default; a test puts a stand-in that blocks in
    // its place (NULL restores the default).
    static void SetExtractor(Extractor extractor);

private:
    std::shared_ptr<IconPicturesState> m_state;
};
