#include "JorvelSkin.h"
#include "LixSkinKeys.h"

namespace {

const IntKey<JorvelImage> kImageKeys[] = {
    {"CutLeft", 0, &JorvelImage::cutLeft},
    {"CutRight", 0, &JorvelImage::cutRight},
    {"CutTop", 0, &JorvelImage::cutTop},
    {"CutBottom", 0, &JorvelImage::cutBottom},
    {"AlphaPercent", 100, &JorvelImage::alphaPercent},
    {"LumPercent", 100, &JorvelImage::lumPercent},
};

const IntKey<JorvelColor> kColorKeys[] = {
    {"Alpha", 0, &JorvelColor::alpha},
    {"Red", 0, &JorvelColor::red},
    {"Green", 0, &JorvelColor::green},
    {"Blue", 0, &JorvelColor::blue},
};

const IntKey<JorvelSkin> kSkinKeys[] = {
    {"EditFocusFrameSize", 0, &JorvelSkin::focusSize},
    {"EditSize", 10, &JorvelSkin::editSize},
    {"EditShadowed", 1, &JorvelSkin::editShadowed},
    {"EditScrollSizeHorizontal", 10, &JorvelSkin::scrollSizeHorizontal},
    {"EditScrollSizeVertical", 10, &JorvelSkin::scrollSizeVertical},
    {"EditMarginTop", 0, &JorvelSkin::marginTop},
    {"EditMarginBottom", 0, &JorvelSkin::marginBottom},
    {"EditMarginLeft", 0, &JorvelSkin::marginLeft},
    {"EditMarginRight", 0, &JorvelSkin::marginRight},
    {"LinkPosX", 0, &JorvelSkin::linkPosX},
    {"LinkPosY", 0, &JorvelSkin::linkPosY},
    {"LinkWidth", 0, &JorvelSkin::linkWidth},
    {"LinkHeight", 0, &JorvelSkin::linkHeight},
    {"LinkRightDock", 0, &JorvelSkin::linkRightDock},
    {"LinkBottomDock", 0, &JorvelSkin::linkBottomDock},
    {"LinkSize", 10, &JorvelSkin::linkSize},
    {"LinkType", 0, &JorvelSkin::linkType},
    {"LinkShadowed", 1, &JorvelSkin::linkShadowed},
};

const TextKey<JorvelSkin> kTextKeys[] = {
    {"EditFont", &JorvelSkin::editFont, "Arial"},
    {"LinkFont", &JorvelSkin::linkFont, "Arial"},
};

// Colour families and the defaults that differ from 0.
struct ColorFamily
{
    const char* prefix;
    JorvelColor JorvelSkin::*member;
    JorvelColor fallback;
};

const ColorFamily kColorFamilies[] = {
    {"EditBkgRectInactive", &JorvelSkin::editInactive, {}},
    {"EditBkgRectActive", &JorvelSkin::editActive, {}},
    {"EditFocusFrame", &JorvelSkin::focus, {}},
    {"EditColor", &JorvelSkin::editColor, {255, 0, 0, 0}},
    {"EditDoubledColor", &JorvelSkin::editDoubled, {}},
    {"EditScrollColor", &JorvelSkin::scrollColor, {100, 100, 100, 100}},
    {"Link", &JorvelSkin::linkColor, {255, 0, 0, 0}},
    {"LinkDoubled", &JorvelSkin::linkDoubled, {}},
};

void ReadColor(CLixSkinSource& source, const ColorFamily& family, JorvelColor& color)
{
    const int defaults[] = {family.fallback.alpha, family.fallback.red, family.fallback.green,
                            family.fallback.blue};
    for (int i = 0; i < 4; ++i)
        color.*kColorKeys[i].member =
            source.ReadSkinInt(CString(family.prefix) + kColorKeys[i].key, defaults[i]);
}

void ReadImage(CLixSkinSource& source, const char* prefix, const CString& skinFolder,
               JorvelImage& image)
{
    image.path = PathInsideFolder(skinFolder, source.ReadSkinText(CString(prefix) + "FileName", ""));
    ReadInts(source, prefix, kImageKeys, image);
}

} // namespace

void JorvelSkin::Load(CLixSkinSource& source, const CString& skinFolder)
{
    ReadInts(source, "", kSkinKeys, *this);
    ReadTexts(source, "", kTextKeys, *this);
    for (const ColorFamily& family : kColorFamilies)
        ReadColor(source, family, this->*family.member);
    ReadImage(source, "EditBkgImage", skinFolder, editBackground);
    ReadImage(source, "LinkBkgImage", skinFolder, linkBackground);
    linkUnknownImage = PathInsideFolder(skinFolder, source.ReadSkinText("LinkUnknowFileName", ""));
}
