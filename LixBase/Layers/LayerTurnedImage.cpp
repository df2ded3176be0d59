#include "LayerTurnedImage.h"
#include "LayerImageSupport.h"
#include <vector>

namespace {

struct TurnedEntry
{
    std::weak_ptr<Gdiplus::Bitmap> source; // a picture decoded again is another source
    TurnedImageKey key;
    std::weak_ptr<Gdiplus::Bitmap> turned;
};

std::vector<TurnedEntry>& Entries()
{
    static std::vector<TurnedEntry> entries;
    return entries;
}

int draw_count = 0;

} // namespace

bool TurnedImageKey::operator==(const TurnedImageKey& other) const
{
    return width == other.width && height == other.height && box.Equals(other.box) &&
           angle == other.angle && alphaFactor == other.alphaFactor &&
           lumScale == other.lumScale && lumAdd == other.lumAdd;
}

std::shared_ptr<Gdiplus::Bitmap> TurnedImage(const std::shared_ptr<Gdiplus::Bitmap>& source,
                                             const TurnedImageKey& key,
                                             const std::function<void(Gdiplus::Graphics&)>& draw)
{
    std::vector<TurnedEntry>& entries = Entries();
    for (auto it = entries.begin(); it != entries.end();) {
        std::shared_ptr<Gdiplus::Bitmap> turned = it->turned.lock();
        if (!turned || it->source.expired()) {
            it = entries.erase(it);
            continue;
        }
        if (it->source.lock() == source && it->key == key)
            return turned;
        ++it;
    }
    std::shared_ptr<Gdiplus::Bitmap> turned(LayerImageSupport::NewArgbBitmap(key.width, key.height));
    if (!turned)
        return nullptr;
    {
        Gdiplus::Graphics graphics(turned.get());
        draw(graphics);
    }
    ++draw_count;
    entries.push_back({source, key, turned});
    return turned;
}

int TurnedImageDrawCount() { return draw_count; }
