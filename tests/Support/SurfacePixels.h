#pragma once
// A widget's surface as it composes it now: its pixels top down, then its width, so that two
// drawings compare equal only at the same size.
#include <vector>
#include "LayerSurface.h"

inline std::vector<DWORD> SurfacePixels(CLayerSurface* surface)
{
    surface->Render();
    const CLayerBuffer& buffer = surface->GetBuffer();
    std::vector<DWORD> pixels(buffer.GetWidth() * buffer.GetHeight() + 1);
    buffer.CopyTopDown(pixels.data());
    pixels.back() = buffer.GetWidth();
    return pixels;
}
