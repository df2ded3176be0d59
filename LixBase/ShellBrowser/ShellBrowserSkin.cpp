#include "ShellBrowserSkin.h"
#include "LixSkinKeys.h"

namespace {

const IntKey<ShellWindowLook> kWindowKeys[] = {
    {"Width", 200, &ShellWindowLook::width},
    {"Height", 400, &ShellWindowLook::height},
    {"ContainerPosX", 5, &ShellWindowLook::containerPosX},
    {"ContainerPosY", 5, &ShellWindowLook::containerPosY},
    {"ContainerWidth", 175, &ShellWindowLook::containerWidth},
    {"ContainerHeight", 390, &ShellWindowLook::containerHeight},
    {"ShowDate", 0, &ShellWindowLook::showDate},
    {"ShowInfo", 0, &ShellWindowLook::showInfo},
    {"ShowType", 0, &ShellWindowLook::showType},
    {"ShowToolTip", 0, &ShellWindowLook::showToolTip},
};

// Every scroll-bar integer but PosY, Width and Height falls back to 185.
const int kScrollFallback = 185;
const LixScrollListDefaults kScrollDefaults = { kScrollFallback, 5, 10, kScrollFallback, kScrollFallback };
const IntKey<ShellScrollLook> kScrollOwnKeys[] = {
    {"Height", 390, &ShellScrollLook::height},
    {"ImgAlphaPercent", kScrollFallback, &ShellScrollLook::imgAlphaPercent},
};

// A backdrop's image and cuts ("<prefix>FileName", "<prefix>CutLeft", ...).
const ImageKey<ShellBoxLook> kBoxImageKeys[] = {{"FileName", &ShellBoxLook::image}};
const IntKey<ShellBoxLook> kBoxCutKeys[] = {
    {"CutLeft", 5, &ShellBoxLook::cutLeft},
    {"CutRight", 5, &ShellBoxLook::cutRight},
    {"CutTop", 5, &ShellBoxLook::cutTop},
    {"CutBottom", 5, &ShellBoxLook::cutBottom},
};
// A backdrop's colour and border ("<prefix>RectAlpha", "<prefix>FrmSize", ...).
const IntKey<ShellBoxLook> kBoxFillKeys[] = {
    {"RectAlpha", 0, &ShellBoxLook::rectAlpha},
    {"RectRed", 0, &ShellBoxLook::rectRed},
    {"RectGreen", 0, &ShellBoxLook::rectGreen},
    {"RectBlue", 0, &ShellBoxLook::rectBlue},
    {"FrmSize", 0, &ShellBoxLook::frmSize},
    {"FrmAlpha", 0, &ShellBoxLook::frmAlpha},
    {"FrmRed", 0, &ShellBoxLook::frmRed},
    {"FrmGreen", 0, &ShellBoxLook::frmGreen},
    {"FrmBlue", 0, &ShellBoxLook::frmBlue},
};

// A text's keys besides its font and size, whose defaults depend on the layer.
const IntKey<ShellTextLook> kTextKeys[] = {
    {"Type", 0, &ShellTextLook::type},
    {"VPos", 0, &ShellTextLook::vPos},
    {"HPos", 0, &ShellTextLook::hPos},
    {"Direction", 0, &ShellTextLook::direction},
    {"Alpha", 255, &ShellTextLook::alpha},
    {"Red", 0, &ShellTextLook::red},
    {"Green", 0, &ShellTextLook::green},
    {"Blue", 0, &ShellTextLook::blue},
    {"Shadowed", 1, &ShellTextLook::shadowed},
    {"DoubledAlpha", 0, &ShellTextLook::doubledAlpha},
    {"DoubledRed", 0, &ShellTextLook::doubledRed},
    {"DoubledGreen", 0, &ShellTextLook::doubledGreen},
    {"DoubledBlue", 0, &ShellTextLook::doubledBlue},
};

const IntKey<ShellHeaderLook> kHeaderPlaceKeys[] = {
    {"PosX", 5, &ShellHeaderLook::posX},
    {"PosY", 5, &ShellHeaderLook::posY},
    {"Width", 240, &ShellHeaderLook::width},
    {"Height", 35, &ShellHeaderLook::height},
};

const IntKey<ShellRowLook> kRowKeys[] = {
    {"Height", 48, &ShellRowLook::height},
    {"Spacing", 0, &ShellRowLook::spacing},
    {"FocusSize", 0, &ShellRowLook::focusSize},
    {"FocusAlpha", 0, &ShellRowLook::focusAlpha},
    {"FocusRed", 0, &ShellRowLook::focusRed},
    {"FocusGreen", 0, &ShellRowLook::focusGreen},
    {"FocusBlue", 0, &ShellRowLook::focusBlue},
};

void ReadBox(CLixSkinSource& source, const CString& imagePrefix, const CString& fillPrefix,
             const CString& skinFolder, ShellBoxLook& box)
{
    ReadImages(source, imagePrefix, kBoxImageKeys, skinFolder, box);
    ReadInts(source, imagePrefix, kBoxCutKeys, box);
    ReadInts(source, fillPrefix, kBoxFillKeys, box);
}

void ReadText(CLixSkinSource& source, const CString& prefix, int sizeFallback, ShellTextLook& text)
{
    text.font = source.ReadSkinText(prefix + "Font", "Arial");
    text.size = source.ReadSkinInt(prefix + "Size", sizeFallback);
    ReadInts(source, prefix, kTextKeys, text);
}

void ReadHeader(CLixSkinSource& source, const CString& prefix, int sizeFallback,
                const CString& skinFolder, ShellHeaderLook& header)
{
    ReadInts(source, prefix, kHeaderPlaceKeys, header);
    ReadBox(source, prefix + "Bkg", prefix + "Bkg", skinFolder, header.box);
    ReadText(source, prefix, sizeFallback, header.text);
}

} // namespace

CShellBrowserSkin::CShellBrowserSkin() : window(), scroll(), background(), parent(), folder(), ok(), cancel(), row()
{
}

void CShellBrowserSkin::Load(CLixSkinSource& source, const CString& skinFolder)
{
    ReadInts(source, "", kWindowKeys, window);
    window.toolTip.Load(source);

    ReadScrollListSkin(source, "Scroll", skinFolder, scroll, kScrollDefaults);
    ReadInts(source, "Scroll", kScrollOwnKeys, scroll);

    ReadBox(source, "BkgImg", "Bkg", skinFolder, background.box);
    background.imgAlphaPercent = source.ReadSkinInt("BkgImgAlphaPercent", 100);
    background.imgLumPercent = source.ReadSkinInt("BkgImgLumPercent", 100);
    ReadText(source, "Bkg", 12, background.text);

    ReadHeader(source, "Parent", 10, skinFolder, parent);
    ReadHeader(source, "Folder", 12, skinFolder, folder);

    ReadInts(source, "Element", kRowKeys, row);
    ReadBox(source, "ElementBkg", "ElementBkg", skinFolder, row.box);
    ReadText(source, "Element", 10, row.text);

    // The buttons' keys are read whether or not the browser shows them.
    ReadHeader(source, "BtnOK", 10, skinFolder, ok);
    ReadHeader(source, "BtnCancel", 10, skinFolder, cancel);
}

CString CShellBrowserSkin::FolderOf(const CString& skinFile)
{
    const int slash = skinFile.ReverseFind('\\');
    return slash < 0 ? CString() : skinFile.Left(slash + 1);
}
