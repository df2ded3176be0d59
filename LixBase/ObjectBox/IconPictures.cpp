#include "IconPictures.h"
#include <atomic>
#include <mutex>
#include "CString.h"
#include "EasyPidl.h"
#include "LayerImageSupport.h"

namespace {

HICON ShellIcon(const CEasyPidl& item, int size) { return item.GetIcon(size); }

std::atomic<CIconPictures::Extractor> s_extractor{ &ShellIcon };

const size_t kMostKept = 64;

} // namespace

// The pictures kept, the oldest first. The queue's one worker makes a picture at a time; the
// lock keeps the list whole all the same, should two workers ever meet there.
struct KeptIconPictures
{
    struct Kept
    {
        CString location;
        std::shared_ptr<Gdiplus::Bitmap> picture;
    };

    std::shared_ptr<Gdiplus::Bitmap> Find(const CString& location)
    {
        std::lock_guard<std::mutex> hold(lock);
        for (const Kept& known : kept)
            if (known.location == location) return known.picture;
        return nullptr;
    }
    void Keep(const CString& location, const std::shared_ptr<Gdiplus::Bitmap>& picture)
    {
        std::lock_guard<std::mutex> hold(lock);
        for (const Kept& known : kept)
            if (known.location == location) return;
        if (kept.size() == kMostKept) kept.erase(kept.begin());
        kept.push_back({ location, picture });
    }

    std::mutex lock;
    std::vector<Kept> kept;
};

namespace {

std::shared_ptr<Gdiplus::Bitmap> PictureOf(const CEasyPidl& item, int size, KeptIconPictures& kept)
{
    CString location;
    const BOOL keepable = item.GetIconLocation(location);
    if (keepable) {
        if (std::shared_ptr<Gdiplus::Bitmap> known = kept.Find(location)) return known;
    }
    HICON icon = s_extractor.load()(item, size);
    if (icon == nullptr) return nullptr;
    std::shared_ptr<Gdiplus::Bitmap> picture(LayerImageSupport::BitmapFromIcon(icon));
    DestroyIcon(icon);
    if (keepable) kept.Keep(location, picture);
    return picture;
}

} // namespace

CIconPictures::CIconPictures(int size) : m_size(size), m_kept(std::make_shared<KeptIconPictures>()) {}

// The asks go to the one worker that takes them in turn. The message goes when the first picture
// of a batch is ready, so that the widget shows pictures while the others are made.
BOOL CIconPictures::Ask(LONG_PTR key, const CEasyPidl& item, HWND window, UINT message)
{
    auto copy = std::make_shared<CEasyPidl>();
    copy->CopyFrom(item);
    m_work.Bind(window, message);
    const int size = m_size;
    std::shared_ptr<KeptIconPictures> kept = m_kept;
    return m_work.Queue([key, copy, size, kept](CWorkContext<Ready>& work) {
        work.Post({ key, PictureOf(*copy, size, *kept) });
    });
}

std::vector<CIconPictures::Ready> CIconPictures::TakeReady(WPARAM ticket) { return m_work.Take(ticket); }

BOOL CIconPictures::IsBusy() const { return m_work.IsBusy(); }

void CIconPictures::SetExtractor(Extractor extractor) { s_extractor = extractor ? extractor : &ShellIcon; }
