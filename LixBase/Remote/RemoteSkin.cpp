#include "RemoteSkin.h"
#include "LixSkinKeys.h"

namespace {

const RemoteLayerInfo kLayers[kRemoteLayerCount] = {
    { "Main", kFocusButton, 6001, "ToolTipPlayPause" },
    { "Stop", kFocusButton, 6002, "ToolTipStop" },
    { "Reverse", kFocusButton, 6005, "ToolTipReverse" },
    { "Forward", kFocusButton, 6006, "ToolTipForward" },
    { "Previous", kFocusButton, 6003, "ToolTipPrevious" },
    { "Next", kFocusButton, 6004, "ToolTipNext" },
    { "Show", kPlainButton, 6009, "ToolTipShow" },
    { "MinVol", kPlainButton, 6012, "ToolTipMinVol" },
    { "MaxVol", kPlainButton, 6013, "ToolTipMaxVol" },
    { "Load", kPlainButton, 6007, "ToolTipLoad" },
    { "FullScreen", kPlainButton, 6011, "ToolTipFullScreen" },
    { "Title", kTextStatic, 0, nullptr },
    { "Time", kTextStatic, 0, nullptr },
    { "Volume", kMeterStatic, 0, nullptr },
    { "Position", kMeterStatic, 0, nullptr },
    { "CDCase", kImageStatic, 0, nullptr },
};

typedef RemoteLayerSkin S;

const IntKey<S> kCommonKeys[] = {
    { "AutoHided", 0, &S::autoHided }, { "PosX", 0, &S::posX }, { "PosY", 0, &S::posY },
    { "Width", 0, &S::width }, { "Height", 0, &S::height },
};
const IntKey<S> kFocusKeys[] = {
    { "FocusSize", 0, &S::focusSize }, { "FocusAlpha", 0, &S::focusAlpha }, { "FocusRed", 0, &S::focusRed },
    { "FocusGreen", 0, &S::focusGreen }, { "FocusBlue", 0, &S::focusBlue },
};
const ImageKey<S> kButtonImage[] = { { "ImageFileName", &S::image } };
const ImageKey<S> kMainImages[] = { { "ImagePlayFileName", &S::image }, { "ImagePauseFileName", &S::pauseImage } };
const IntKey<S> kButtonImageKeys[] = {
    { "ImageRollLuminosityPercent", 100, &S::rollLumPercent }, { "ImageOnlyRoll", 0, &S::onlyRoll },
    { "ImageMarginTop", 0, &S::imageMarginTop }, { "ImageMarginBottom", 0, &S::imageMarginBottom },
    { "ImageMarginRight", 0, &S::imageMarginRight }, { "ImageMarginLeft", 0, &S::imageMarginLeft },
};
const IntKey<S> kStaticKeys[] = {
    { "RectAlpha", 0, &S::rectAlpha }, { "RectRed", 0, &S::rectRed }, { "RectGreen", 0, &S::rectGreen },
    { "RectBlue", 0, &S::rectBlue }, { "FrmSize", 0, &S::frmSize }, { "FrmAlpha", 0, &S::frmAlpha },
    { "FrmRed", 0, &S::frmRed }, { "FrmGreen", 0, &S::frmGreen }, { "FrmBlue", 0, &S::frmBlue },
};
const IntKey<S> kDrawAfterKey[] = { { "BkgImageDrawAfter", 0, &S::drawAfter } };
const ImageKey<S> kStaticImage[] = { { "BkgImageFileName", &S::bkgImage } };
const IntKey<S> kStaticImageKeys[] = {
    { "BkgImageCutLeft", 0, &S::cutLeft }, { "BkgImageCutRight", 0, &S::cutRight },
    { "BkgImageCutTop", 0, &S::cutTop }, { "BkgImageCutBottom", 0, &S::cutBottom },
    { "BkgImageAlphaPercent", 100, &S::bkgAlphaPercent }, { "BkgImageLumPercent", 100, &S::bkgLumPercent },
};
const TextKey<S> kTextFont[] = { { "TextFont", &S::textFont, "Arial" } };
const IntKey<S> kTextKeys[] = {
    { "TextSize", 10, &S::textSize }, { "TextType", 0, &S::textType }, { "TextHAlign", 0, &S::textHAlign },
    { "TextVAlign", 0, &S::textVAlign }, { "TextAlpha", 255, &S::textAlpha }, { "TextRed", 0, &S::textRed },
    { "TextGreen", 0, &S::textGreen }, { "TextBlue", 0, &S::textBlue }, { "TextShadowed", 1, &S::textShadowed },
    { "TextDoubledAlpha", 0, &S::doubledAlpha }, { "TextDoubledRed", 0, &S::doubledRed },
    { "TextDoubledGreen", 0, &S::doubledGreen }, { "TextDoubledBlue", 0, &S::doubledBlue },
    { "TextMarginTop", 0, &S::textMarginTop }, { "TextMarginBottom", 0, &S::textMarginBottom },
    { "TextMarginRight", 0, &S::textMarginRight }, { "TextMarginLeft", 0, &S::textMarginLeft },
};
const IntKey<S> kMeterKeys[] = {
    { "MeterDirection", 255, &S::meterDirection }, { "MeterAlpha", 255, &S::meterAlpha },
    { "MeterRed", 0, &S::meterRed }, { "MeterGreen", 0, &S::meterGreen }, { "MeterBlue", 0, &S::meterBlue },
    { "MeterMarginTop", 0, &S::meterMarginTop }, { "MeterMarginBottom", 0, &S::meterMarginBottom },
    { "MeterMarginRight", 0, &S::meterMarginRight }, { "MeterMarginLeft", 0, &S::meterMarginLeft },
};

template <typename Table, size_t N>
constexpr int Count(const Table (&)[N]) { return static_cast<int>(N); }

} // namespace

const RemoteLayerInfo& RemoteLayerOf(RemoteLayer layer) { return kLayers[layer]; }

int RemoteSkin::Load(CLixSkinSource& source, const CString& skinFolder, bool mediaPlayerKeys)
{
    int read = 0;
    for (int l = 0; l < kRemoteLayerCount; ++l) {
        const RemoteLayerInfo& info = kLayers[l];
        RemoteLayerSkin& skin = layers[l];
        const char* name = info.name;
        ReadInts(source, name, kCommonKeys, skin);
        read += Count(kCommonKeys);
        if (info.kind == kFocusButton) {
            ReadInts(source, name, kFocusKeys, skin);
            read += Count(kFocusKeys);
        }
        if (info.kind <= kPlainButton) {
            if (l == kRemoteMain) {
                ReadImages(source, name, kMainImages, skinFolder, skin);
                read += Count(kMainImages);
            } else {
                ReadImages(source, name, kButtonImage, skinFolder, skin);
                read += Count(kButtonImage);
            }
            ReadInts(source, name, kButtonImageKeys, skin);
            read += Count(kButtonImageKeys);
            continue;
        }
        ReadInts(source, name, kStaticKeys, skin);
        if (l == kRemoteCDCase && mediaPlayerKeys) {
            ReadInts(source, name, kDrawAfterKey, skin);
            ++read;
        }
        ReadImages(source, name, kStaticImage, skinFolder, skin);
        ReadInts(source, name, kStaticImageKeys, skin);
        read += Count(kStaticKeys) + Count(kStaticImage) + Count(kStaticImageKeys);
        if (info.kind == kTextStatic) {
            ReadTexts(source, name, kTextFont, skin);
            ReadInts(source, name, kTextKeys, skin);
            read += Count(kTextFont) + Count(kTextKeys);
        } else if (info.kind == kMeterStatic) {
            ReadInts(source, name, kMeterKeys, skin);
            read += Count(kMeterKeys);
        }
    }
    if (mediaPlayerKeys) {
        browserSkin = SharedSkinFilePath(skinFolder, source.ReadSkinText("OrlimbSkinFileName", ""));
        ++read;
    }
    return read;
}
