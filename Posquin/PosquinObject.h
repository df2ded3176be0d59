#pragma once
// The mail widget: counts the messages waiting in one POP3 mailbox at a period the user picks,
// shows a mail or no-mail picture with an HTML text that can quote the count, shakes when the
// count becomes non-zero, and starts the mail program on a click.
#include "NetworkState.h"
#include "LixObject.h"
#include "Pop3Session.h"
#include "LixMessages.h"

class CLayerButton;
class CLayerControlCore;
class CLayerLink;

const UINT IDM_MAIL_CHECK = 6001;
const UINT IDM_MAIL_REFRESH_NONE = 6002;
const UINT IDM_MAIL_REFRESH_1M = 6003;
const UINT IDM_MAIL_REFRESH_5M = 6004;
const UINT IDM_MAIL_REFRESH_10M = 6005;
const UINT IDM_MAIL_REFRESH_30M = 6006;
const UINT IDM_MAIL_SETUP = 6007;
const UINT IDM_MAIL_LAUNCH = 6008;
const UINT IDM_MAIL_NEW = 6009;

// The look keys that the picture and the text share, each under its own prefix.
struct MailLayerSkin
{
    int posX, posY, width, height;
    int rectAlpha, rectRed, rectGreen, rectBlue;
    int frmSize, frmAlpha, frmRed, frmGreen, frmBlue;
    CString bkgImage;  // full path: skin folder + value
    int cutLeft, cutRight, cutTop, cutBottom;
    int bkgAlphaPercent, bkgLumPercent;
};

struct MailPictureSkin
{
    int marginTop, marginBottom, marginRight, marginLeft;
    CString mailImage, noMailImage;  // full paths
};

struct MailTextSkin
{
    int marginTop, marginBottom, marginRight, marginLeft;
    int hPos, vPos;
    int alphaMail, alphaNoMail;
    CString codeMail, codeNoMail;  // HTML with placeholders, as read
};

class CPosquinObject : public CLixObject
{
public:
    explicit CPosquinObject(CWnd* parent);
    ~CPosquinObject() override;

    BOOL OnInitDialog() override;
    void SetTitle(const CString& text, BOOL notify) override;
    void OnLoadToolTipTexts() override;
    void OnCreateLayers() override;
    void OnLoadSkin() override;
    void OnApplySkin() override;
    void OnBuildMenu() override;
    void OnUpdateMenu() override;
    void LoadLixLines(CStdioFile* file) override;
    void SaveLixLines(CStdioFile* file) override;
    void OnInitLix() override;

    void CheckMail();
    void OnSocketEvent(int code);

    int GetMessageCount() const { return m_messageCount; }
    BOOL IsBusy() const { return m_busy; }
    int GetRefreshPeriod() const { return m_refreshPeriod; }
    CLayerButton* GetPicture() const { return m_picture; }
    CLayerLink* GetText() const { return m_text; }
    // The HTML text shown now, placeholders replaced.
    CString GetShownHtml() const { return m_shownHtml; }

    // What the tests change: the time a check may take and the network probe's interface table.
    static void SetCheckTimeout(UINT milliseconds);
    static void SetInterfaceReader(CNetworkState::IfTableReader reader);

protected:
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg void OnCheckNow();
    afx_msg void OnRefreshPeriod(UINT id);
    afx_msg void OnSetup();
    afx_msg void OnLaunch();
    afx_msg void OnNewMail();
    afx_msg LRESULT OnHostFound(WPARAM ticket, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    BOOL HasMail() const { return m_messageCount > 0; }
    void ReadLayerLook(const char* prefix, MailLayerSkin& look);
    void ApplyLayerSkin(CLayerControlCore* layer, const MailLayerSkin& skin);
    CString ExpandPlaceholders(const CString& code);
    void RearmCheckTimer();
    void ReadPasswordLine(const CString& line);
    CString PasswordLine() const;

    CLayerButton* m_picture = nullptr;
    CLayerLink* m_text = nullptr;
    int m_busy = 0;
    CPop3Session m_session;
    int m_messageCount = 0;
    int m_refreshPeriod = 0;
    CString m_mailProgram;
    CString m_server;
    CString m_login;
    CString m_password;
    CString m_unreadablePasswordLine;  // a protected line this Windows user cannot read
    MailLayerSkin m_pictureLook = {};
    MailPictureSkin m_pictureSkin = {};
    MailLayerSkin m_textLook = {};
    MailTextSkin m_textSkin = {};
    CString m_shownHtml;

    static UINT s_checkTimeout;
    static CNetworkState::IfTableReader s_interfaceReader;
};
