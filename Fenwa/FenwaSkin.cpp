#include "FenwaSkin.h"
#include "LixSkinKeys.h"

namespace {

typedef FenwaLayerSkin L;
const IntKey<L> kLayerInts[] = {
    { "PosX", 0, &L::posX }, { "PosY", 0, &L::posY }, { "Width", 0, &L::width }, { "Height", 0, &L::height },
    { "BkgImageCutLeft", 0, &L::bkgCutLeft }, { "BkgImageCutRight", 0, &L::bkgCutRight },
    { "BkgImageCutTop", 0, &L::bkgCutTop }, { "BkgImageCutBottom", 0, &L::bkgCutBottom },
    { "BkgImageAlphaPercent", 100, &L::bkgAlphaPercent }, { "BkgImageLumPercent", 100, &L::bkgLumPercent },
    { "MarginTop", 0, &L::marginTop }, { "MarginBottom", 0, &L::marginBottom },
    { "MarginRight", 0, &L::marginRight }, { "MarginLeft", 0, &L::marginLeft },
    { "Size", 10, &L::size }, { "Type", 0, &L::type },
    { "Alpha", 255, &L::alpha }, { "Red", 0, &L::red }, { "Green", 0, &L::green }, { "Blue", 0, &L::blue },
    { "Shadowed", 1, &L::shadowed },
    { "DoubledAlpha", 0, &L::doubledAlpha }, { "DoubledRed", 0, &L::doubledRed },
    { "DoubledGreen", 0, &L::doubledGreen }, { "DoubledBlue", 0, &L::doubledBlue },
};
const IntKey<L> kLinkAlignInts[] = { { "HAlign", 0, &L::hAlign }, { "VAlign", 0, &L::vAlign } };
const ImageKey<L> kLayerImages[] = { { "BkgImageFileName", &L::bkgImage } };
const TextKey<L> kLayerTexts[] = { { "Font", &L::font, "Arial" } };

const ImageKey<FenwaSkin> kIconImages[] = {
    { "BkgNotSetFileName", &FenwaSkin::imageBkgNotSet }, { "UnknowFileName", &FenwaSkin::imageUnknown } };
const IntKey<FenwaSkin> kFocusInts[] = {
    { "FocusSize", 0, &FenwaSkin::focusSize }, { "FocusAlpha", 0, &FenwaSkin::focusAlpha },
    { "FocusRed", 0, &FenwaSkin::focusRed }, { "FocusGreen", 0, &FenwaSkin::focusGreen },
    { "FocusBlue", 0, &FenwaSkin::focusBlue } };
const ImageKey<FenwaSkin> kOrlimbFiles[] = {
    { "OrlimbSkinFileName", &FenwaSkin::orlimbSkinFile }, { "OrlimbSkinLoadFileName", &FenwaSkin::orlimbSkinLoadFile } };

void ReadLayer(CLixSkinSource& source, const char* prefix, const CString& skinFolder, FenwaLayerSkin& layer)
{
    ReadInts(source, prefix, kLayerInts, layer);
    ReadImages(source, prefix, kLayerImages, skinFolder, layer);
    ReadTexts(source, prefix, kLayerTexts, layer);
}

} // namespace

void FenwaSkin::Read(CLixSkinSource& source, const CString& skinFolder)
{
    ReadLayer(source, "Image", skinFolder, image);
    ReadImages(source, "Image", kIconImages, skinFolder, *this);
    ReadInts(source, "Image", kFocusInts, *this);
    ReadLayer(source, "Link", skinFolder, link);
    ReadInts(source, "Link", kLinkAlignInts, link);
    ReadBrowserSkinFiles(source, kOrlimbFiles, skinFolder, *this);
}
