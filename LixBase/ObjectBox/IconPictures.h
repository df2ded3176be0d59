#pragma once
// The pictures of shell items' icons at one size, made on a worker: the first icon a process
// asks the shell for holds the asking thread about a hundred milliseconds, and each new place of
// icons (a program, a virtual folder) tens of milliseconds, which the thread every widget shares
// cannot spare. The widget asks with a key of its own; the worker takes the asks in turn and
// posts the widget a message when pictures are ready, and the widget takes them with the
// message's ticket. Once the pictures are gone, the asks not yet begun are dropped and what the
// worker still makes is neither handed back nor announced.
// Pictures are kept by where the shell finds each icon (a file and an index in it): the items of
// a box often share their icons (folders, shortcuts to one program, files of one kind), and
// extracting one costs milliseconds. Icons the shell asks not to keep are made every time, and
// only the latest few dozen places are kept. Nobody waits for the worker: a lock guards only a
// look into the pictures kept and the keeping of one, never a look at the shell.
#include <windows.h>
#include <gdiplus.h>
#include <memory>
#include <vector>
#include "AsyncWork.h"

class CEasyPidl;
struct KeptIconPictures;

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
    CIconPictures(const CIconPictures&) = delete;
    CIconPictures& operator=(const CIconPictures&) = delete;

    // Asks for the picture of a copy of the item; `window` receives `message` (wParam the
    // ticket) when pictures are ready, once until they are taken. FALSE when no worker could
    // start (the process stops its work): no picture is made.
    BOOL Ask(LONG_PTR key, const CEasyPidl& item, HWND window, UINT message);
    // The pictures the message's ticket announced and any made since, in the order asked.
    std::vector<Ready> TakeReady(WPARAM ticket);
    // TRUE while asks wait for their pictures or pictures wait to be taken.
    BOOL IsBusy() const;

    // The extraction of an icon: the shell's by default; a test puts a stand-in that blocks in
    // its place (NULL restores the default).
    static void SetExtractor(Extractor extractor);

private:
    const int m_size;
    std::shared_ptr<KeptIconPictures> m_kept;
    CAsyncWork<Ready> m_work;
};
