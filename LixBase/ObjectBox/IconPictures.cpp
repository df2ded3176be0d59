#include "IconPictures.h"
#include <atomic>
#include <deque>
#include <mutex>
#include <objbase.h>
#include "CString.h"
#include "DetachedWorker.h"
#include "EasyPidl.h"
#include "LayerImageSupport.h"

namespace {

HICON ShellIcon(const CEasyPidl& item, int size) { return item.GetIcon(size); }

std::atomic<CIconPictures::Extractor> s_extractor{ &ShellIcon };

struct Asked
{
    LONG_PTR key;
    std::unique_ptr<CEasyPidl> item;
};

struct Kept
{
    CString location;
    std::shared_ptr<Gdiplus::Bitmap> picture;
};

const size_t kMostKept = 64;

} // namespace

// What the widget and the worker share; the last of them to let go frees it.
struct IconPicturesState
{
    explicit IconPicturesState(int pictureSize) : size(pictureSize) {}

    const int size;
    std::mutex lock;
    // Under the lock:
    std::deque<Asked> asked;
    std::vector<CIconPictures::Ready> ready;
    bool working = false;  // a worker runs, or is about to
    bool posted = false;   // the message about the ready pictures waits to be taken
    HWND window = nullptr;
    UINT message = 0;
    // Only the worker's, and there is one at a time: the pictures kept, the oldest first.
    std::vector<Kept> kept;

    std::shared_ptr<Gdiplus::Bitmap> PictureOf(const CEasyPidl& item);
};

std::shared_ptr<Gdiplus::Bitmap> IconPicturesState::PictureOf(const CEasyPidl& item)
{
    CString location;
    const BOOL keepable = item.GetIconLocation(location);
    if (keepable) {
        for (const Kept& known : kept)
            if (known.location == location) return known.picture;
    }
    HICON icon = s_extractor.load()(item, size);
    if (icon == nullptr) return nullptr;
    std::shared_ptr<Gdiplus::Bitmap> picture(LayerImageSupport::BitmapFromIcon(icon));
    DestroyIcon(icon);
    if (keepable) {
        if (kept.size() == kMostKept) kept.erase(kept.begin());
        kept.push_back({ location, picture });
    }
    return picture;
}

namespace {

// Takes the asks in turn until none is left. The message goes when the first picture of a batch
// is ready, so that the widget shows pictures while the others are made.
void MakePictures(const std::shared_ptr<IconPicturesState>& state)
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (;;) {
        Asked asked;
        {
            std::lock_guard<std::mutex> guard(state->lock);
            if (state->asked.empty()) {
                state->working = false;
                break;
            }
            asked = std::move(state->asked.front());
            state->asked.pop_front();
        }
        CIconPictures::Ready made = { asked.key, state->PictureOf(*asked.item) };
        HWND window = nullptr;
        UINT message = 0;
        {
            std::lock_guard<std::mutex> guard(state->lock);
            state->ready.push_back(std::move(made));
            if (!state->posted) {
                state->posted = true;
                window = state->window;
                message = state->message;
            }
        }
        if (window) PostMessageA(window, message, 0, 0);
    }
    if (SUCCEEDED(com)) CoUninitialize();
}

} // namespace

CIconPictures::CIconPictures(int size) : m_state(std::make_shared<IconPicturesState>(size)) {}

CIconPictures::~CIconPictures()
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->asked.clear();
    m_state->window = nullptr;
}

void CIconPictures::Ask(LONG_PTR key, const CEasyPidl& item, HWND window, UINT message)
{
    auto copy = std::make_unique<CEasyPidl>();
    copy->CopyFrom(item);
    bool start = false;
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        m_state->asked.push_back({ key, std::move(copy) });
        m_state->window = window;
        m_state->message = message;
        start = !m_state->working;
        m_state->working = true;
    }
    if (!start) return;
    std::shared_ptr<IconPicturesState> state = m_state;
    // Without a thread the pictures are made here.
    if (!RunDetached([state] { MakePictures(state); })) MakePictures(state);
}

std::vector<CIconPictures::Ready> CIconPictures::TakeReady()
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    std::vector<Ready> taken;
    taken.swap(m_state->ready);
    m_state->posted = false;
    return taken;
}

BOOL CIconPictures::IsBusy() const
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    return m_state->working || !m_state->ready.empty();
}

void CIconPictures::SetExtractor(Extractor extractor) { s_extractor = extractor ? extractor : &ShellIcon; }
