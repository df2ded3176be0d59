#include "IconPictures.h"
#include "EasyPidl.h"
#include "LayerImageSupport.h"

std::shared_ptr<Gdiplus::Bitmap> CIconPictures::Picture(const CEasyPidl& item)
{
    CString location;
    const BOOL keepable = item.GetIconLocation(location);
    if (keepable) {
        for (const Kept& kept : m_kept)
            if (kept.location == location) return kept.picture;
    }
    HICON icon = item.GetIcon(m_size);
    if (icon == nullptr) return nullptr;
    std::shared_ptr<Gdiplus::Bitmap> picture(LayerImageSupport::BitmapFromIcon(icon));
    DestroyIcon(icon);
    if (keepable) {
        if (m_kept.size() == kMostKept) m_kept.erase(m_kept.begin());
        m_kept.push_back({ location, picture });
    }
    return picture;
}
