#include "LixSkinValues.h"
#include "LixSkinKeys.h"

namespace {

const IntKey<LixSkinValues> kWindowKeys[] = {
    { "InitialWidth", 145, &LixSkinValues::initialWidth },
    { "InitialHeight", 100, &LixSkinValues::initialHeight },
    { "MinimumWidth", 10, &LixSkinValues::minimumWidth },
    { "MinimumHeight", 10, &LixSkinValues::minimumHeight },
    { "ContainerPosX", 5, &LixSkinValues::containerX },
    { "ContainerPosY", 25, &LixSkinValues::containerY },
    { "ContainerWidth", 90, &LixSkinValues::containerWidth },
    { "ContainerHeight", 70, &LixSkinValues::containerHeight },
    { "ContainerQuantizeHMargin", 5, &LixSkinValues::quantizeHMargin },
    { "ContainerQuantizeVMargin", 5, &LixSkinValues::quantizeVMargin },
    { "ContainerQuantizeHSize", 10, &LixSkinValues::quantizeHSize },
    { "ContainerQuantizeVSize", 10, &LixSkinValues::quantizeVSize },
};

const IntKey<LixSkinValues> kResizeKeys[] = {
    { "ResizeMarginRight", 0, &LixSkinValues::resizeMarginRight },
    { "ResizeMarginBottom", 0, &LixSkinValues::resizeMarginBottom },
    { "ResizeWidth", 10, &LixSkinValues::resizeWidth },
    { "ResizeHeight", 10, &LixSkinValues::resizeHeight },
};

const IntKey<LixTabSkin> kTabKeys[] = {
    { "TabbedLength", 150, &LixTabSkin::length },
    { "TabbedWeight", 30, &LixTabSkin::weight },
    { "TabbedBackgroundCutLeft", 0, &LixTabSkin::cutLeft },
    { "TabbedBackgroundCutTop", 0, &LixTabSkin::cutTop },
    { "TabbedBackgroundCutRight", 0, &LixTabSkin::cutRight },
    { "TabbedBackgroundCutBottom", 0, &LixTabSkin::cutBottom },
    { "TabbedOffset", 5, &LixTabSkin::offset },
    { "TabbedMargin", 5, &LixTabSkin::margin },
    { "TabbedSize", 16, &LixTabSkin::size },
    { "TabbedType", 2, &LixTabSkin::type },
    { "TabbedAlpha", 255, &LixTabSkin::alpha },
    { "TabbedRed", 0, &LixTabSkin::red },
    { "TabbedGreen", 0, &LixTabSkin::green },
    { "TabbedBlue", 0, &LixTabSkin::blue },
    { "TabbedDoubledAlpha", 255, &LixTabSkin::outlineAlpha },
    { "TabbedDoubledRed", 255, &LixTabSkin::outlineRed },
    { "TabbedDoubledGreen", 255, &LixTabSkin::outlineGreen },
    { "TabbedDoubledBlue", 255, &LixTabSkin::outlineBlue },
    { "TabbedShadowed", 1, &LixTabSkin::shadowed },
};

const IntKey<LixAboutSkin> kAboutKeys[] = {
    { "AboutWidth", 100, &LixAboutSkin::width },
    { "AboutHeight", 100, &LixAboutSkin::height },
    { "AboutBackgroundCutTop", 0, &LixAboutSkin::cutTop },
    { "AboutBackgroundCutBottom", 0, &LixAboutSkin::cutBottom },
    { "AboutBackgroundCutLeft", 0, &LixAboutSkin::cutLeft },
    { "AboutBackgroundCutRight", 0, &LixAboutSkin::cutRight },
    { "AboutTextMarginTop", 0, &LixAboutSkin::marginTop },
    { "AboutTextMarginBottom", 0, &LixAboutSkin::marginBottom },
    { "AboutTextMarginLeft", 0, &LixAboutSkin::marginLeft },
    { "AboutTextMarginRight", 0, &LixAboutSkin::marginRight },
    { "AboutTextHPosition", 0, &LixAboutSkin::hPosition },
    { "AboutTextVPosition", 0, &LixAboutSkin::vPosition },
};

// By default each background is an opaque white rectangle in a one-pixel black frame.
const IntKey<LixBackgroundSkin> kBackgroundKeys[] = {
    { "MarginLeft", 0, &LixBackgroundSkin::marginLeft },
    { "MarginRight", 0, &LixBackgroundSkin::marginRight },
    { "MarginTop", 0, &LixBackgroundSkin::marginTop },
    { "MarginBottom", 0, &LixBackgroundSkin::marginBottom },
    { "ImgCutLeft", 0, &LixBackgroundSkin::cutLeft },
    { "ImgCutRight", 0, &LixBackgroundSkin::cutRight },
    { "ImgCutTop", 0, &LixBackgroundSkin::cutTop },
    { "ImgCutBottom", 0, &LixBackgroundSkin::cutBottom },
    { "ImgAlphaPercent", 100, &LixBackgroundSkin::imgAlphaPercent },
    { "ImgLumPercent", 100, &LixBackgroundSkin::imgLumPercent },
    { "RectAlpha", 255, &LixBackgroundSkin::rectAlpha },
    { "RectRed", 255, &LixBackgroundSkin::rectRed },
    { "RectGreen", 255, &LixBackgroundSkin::rectGreen },
    { "RectBlue", 255, &LixBackgroundSkin::rectBlue },
    { "FrmSize", 1, &LixBackgroundSkin::frmSize },
    { "FrmAlpha", 255, &LixBackgroundSkin::frmAlpha },
    { "FrmRed", 0, &LixBackgroundSkin::frmRed },
    { "FrmGreen", 0, &LixBackgroundSkin::frmGreen },
    { "FrmBlue", 0, &LixBackgroundSkin::frmBlue },
};
const ImageKey<LixBackgroundSkin> kBackgroundImage[] = { { "ImgFileName", &LixBackgroundSkin::image } };

// PosX has a default per button; the rest is shared by the family.
const IntKey<LixButtonSkin> kButtonKeys[] = {
    { "PosY", 5, &LixButtonSkin::posY },
    { "Width", 15, &LixButtonSkin::width },
    { "Height", 15, &LixButtonSkin::height },
    { "ImgOnlyRoll", 0, &LixButtonSkin::imgOnlyRoll },
    { "ImgLumPercent", 100, &LixButtonSkin::imgLumPercent },
};
// Read through the flag reader, which a widget kind may answer differently.
const IntKey<LixButtonSkin> kButtonDockKeys[] = {
    { "RightDock", 0, &LixButtonSkin::rightDock },
    { "BottomDock", 0, &LixButtonSkin::bottomDock },
};
const ImageKey<LixButtonSkin> kOneImage[] = { { "ImgFileName", &LixButtonSkin::imageU } };
const ImageKey<LixButtonSkin> kTwoImages[] = {
    { "ImgFileNameU", &LixButtonSkin::imageU },
    { "ImgFileNameC", &LixButtonSkin::imageC },
};

struct ButtonInfo
{
    const char* prefix;
    int posX;
    bool twoState;
};
const ButtonInfo kButtons[kButtonCount] = {
    { "Icon", 125, false }, { "Lock", 5, true }, { "Tab", 25, true }, { "TopMost", 45, true },
    { "Delete", 65, false }, { "Hide", 85, false }, { "Alarm", 105, true },
};

const char* const kBackgroundPrefix[kBackgroundCount] = { "BkgInactive", "BkgActive" };

int Smaller(int a, int b) { return a < b ? a : b; }
int Larger(int a, int b) { return a > b ? a : b; }

} // namespace

LixSkinValues::LixSkinValues()
    : autoHide(0), initialWidth(145), initialHeight(100), minimumWidth(10), minimumHeight(10),
      maximumWidth(0), maximumHeight(0), containerX(5), containerY(25), containerWidth(90),
      containerHeight(70), quantizeHMargin(5), quantizeVMargin(5), quantizeHSize(10), quantizeVSize(10),
      toolTip(), tab(), resizeMarginRight(0), resizeMarginBottom(0),
      resizeWidth(10), resizeHeight(10), about(), backgrounds(), buttons()
{
}

const char* LixSkinValues::ButtonPrefix(LixChromeButton button) { return kButtons[button].prefix; }

bool LixSkinValues::IsTwoStateButton(LixChromeButton button) { return kButtons[button].twoState; }

void LixSkinValues::Load(CLixSkinSource& source, const CString& skinFolder, const CString& libraryName,
                         const CString& libraryIcon, int screenWidth, int screenHeight)
{
    autoHide = source.ReadSkinInt("AutoHide", 0);
    ReadInts(source, "", kWindowKeys, *this);
    toolTip.Load(source);
    ReadInts(source, "", kResizeKeys, *this);
    maximumWidth = source.ReadSkinInt("MaximumWidth", screenWidth);
    maximumHeight = source.ReadSkinInt("MaximumHeight", screenHeight);

    ReadInts(source, "", kTabKeys, tab);
    tab.background = PathInsideFolder(skinFolder, source.ReadSkinText("TabbedBackground", ""));
    CString tabIcon = source.ReadSkinText("IconImgFileName", libraryName + ".png");
    tab.icon = tabIcon.IsEmpty() ? CString() : PathInsideFolder(skinFolder, tabIcon);
    tab.font = source.ReadSkinText("TabbedFont", "Arial");

    resizeImage = PathInsideFolder(skinFolder, source.ReadSkinText("ResizeImgFileName", ""));

    ReadInts(source, "", kAboutKeys, about);
    about.background = PathInsideFolder(skinFolder, source.ReadSkinText("AboutBackgroundImage", ""));
    about.text = source.ReadTradText("AboutTextHTML1", libraryName);
    for (int piece = 2; piece <= 5; ++piece) {
        CString key;
        key.Format("AboutTextHTML%d", piece);
        about.text += source.ReadTradText(key, "");
    }

    ClampLimits(screenWidth, screenHeight);

    for (int b = 0; b < kBackgroundCount; ++b) {
        ReadInts(source, kBackgroundPrefix[b], kBackgroundKeys, backgrounds[b]);
        ReadImages(source, kBackgroundPrefix[b], kBackgroundImage, skinFolder, backgrounds[b]);
    }

    for (int b = 0; b < kButtonCount; ++b) {
        const ButtonInfo& info = kButtons[b];
        LixButtonSkin& button = buttons[b];
        button.posX = source.ReadSkinInt(CString(info.prefix) + "PosX", info.posX);
        ReadInts(source, info.prefix, kButtonKeys, button);
        ReadInts(source, info.prefix, kButtonDockKeys, button, &CLixSkinSource::ReadSkinBool);
        if (b == kBtnIcon) continue;  // its image follows its own rule below
        if (info.twoState) ReadImages(source, info.prefix, kTwoImages, skinFolder, button);
        else ReadImages(source, info.prefix, kOneImage, skinFolder, button);
    }
    CString icon = source.ReadSkinText("IconImgFileName", "");
    iconFile = icon.IsEmpty() ? libraryIcon : PathInsideFolder(skinFolder, icon);
    buttons[kBtnIcon].imageU = iconFile;
}

void LixSkinValues::ClampLimits(int screenWidth, int screenHeight)
{
    minimumWidth = Smaller(Larger(minimumWidth, resizeWidth), initialWidth);
    minimumHeight = Smaller(Larger(minimumHeight, resizeHeight), initialHeight);
    maximumWidth = Smaller(Larger(maximumWidth, initialWidth), screenWidth);
    maximumHeight = Smaller(Larger(maximumHeight, initialHeight), screenHeight);
}
