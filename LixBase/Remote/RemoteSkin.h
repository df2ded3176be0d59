#pragma once
// The skin values of the remote widget's sixteen layers, one group of keys per layer kind, each
// key named after its layer ("MainPosX", "TitleTextFont", ...).
#include "CString.h"
#include "LixSkinSource.h"

enum RemoteLayer
{
    kRemoteMain, kRemoteStop, kRemoteReverse, kRemoteForward, kRemotePrevious, kRemoteNext,
    kRemoteShow, kRemoteMinVol, kRemoteMaxVol, kRemoteLoad, kRemoteFullScreen,
    kRemoteTitle, kRemoteTime, kRemoteVolume, kRemotePosition, kRemoteCDCase,
    kRemoteLayerCount
};

enum RemoteLayerKind { kFocusButton, kPlainButton, kTextStatic, kMeterStatic, kImageStatic };

// What each layer is: its key prefix, its kind, the command a click posts and its tooltip key.
struct RemoteLayerInfo
{
    const char* name;
    RemoteLayerKind kind;
    UINT command;           // 0: none
    const char* toolTipKey;  // nullptr: none
};
const RemoteLayerInfo& RemoteLayerOf(RemoteLayer layer);
inline bool IsRemoteButton(RemoteLayer layer) { return RemoteLayerOf(layer).kind <= kPlainButton; }

struct RemoteLayerSkin
{
    // Every layer.
    int autoHided, posX, posY, width, height;
    // Buttons with a focus frame.
    int focusSize, focusAlpha, focusRed, focusGreen, focusBlue;
    // Buttons: the image (Main: the play image) and, for Main only, the pause image.
    CString image, pauseImage;
    int rollLumPercent, onlyRoll;
    int imageMarginTop, imageMarginBottom, imageMarginRight, imageMarginLeft;
    // Statics.
    int rectAlpha, rectRed, rectGreen, rectBlue;
    int frmSize, frmAlpha, frmRed, frmGreen, frmBlue;
    int drawAfter;  // the case picture drawn over its cover
    CString bkgImage;
    int cutLeft, cutRight, cutTop, cutBottom;
    int bkgAlphaPercent, bkgLumPercent;
    // Title and Time.
    CString textFont;
    int textSize, textType, textHAlign, textVAlign;
    int textAlpha, textRed, textGreen, textBlue;
    int textShadowed;
    int doubledAlpha, doubledRed, doubledGreen, doubledBlue;
    int textMarginTop, textMarginBottom, textMarginRight, textMarginLeft;
    // Volume and Position.
    int meterDirection, meterAlpha, meterRed, meterGreen, meterBlue;
    int meterMarginTop, meterMarginBottom, meterMarginRight, meterMarginLeft;

    bool Shown() const { return width > 0 && height > 0; }
};

struct RemoteSkin
{
    RemoteLayerSkin layers[kRemoteLayerCount];
    CString browserSkin;  // the shell browser's skin file (the media player remote only)

    // Reads every layer's keys; the media player remote also reads the case's draw-after key and
    // the browser's skin file. Returns the number of keys read.
    int Load(CLixSkinSource& source, const CString& skinFolder, bool mediaPlayerKeys);
};
