#include "NetworkState.h"
#include "PosquinObject.h"
#include "CStdioFile.h"
#include "LayerButton.h"
#include "LayerLink.h"
#include "LayerSurface.h"
#include "LayerWiring.h"
#include "LixMenuItems.h"
#include "LixRefreshMenu.h"
#include "LixSkinKeys.h"
#include "MervaneConfig.h"
#include "NumberText.h"
#include "ProtectedPassword.h"

#include <shellapi.h>

namespace {

const UINT kPop3Port = 110;

const IntKey<MailLayerSkin> kLayerSkinKeys[] = {
    { "PosX", 0, &MailLayerSkin::posX },
    { "PosY", 0, &MailLayerSkin::posY },
    { "Width", 0, &MailLayerSkin::width },
    { "Height", 0, &MailLayerSkin::height },
    { "RectAlpha", 0, &MailLayerSkin::rectAlpha },
    { "RectRed", 0, &MailLayerSkin::rectRed },
    { "RectGreen", 0, &MailLayerSkin::rectGreen },
    { "RectBlue", 0, &MailLayerSkin::rectBlue },
    { "FrmSize", 0, &MailLayerSkin::frmSize },
    { "FrmAlpha", 0, &MailLayerSkin::frmAlpha },
    { "FrmRed", 0, &MailLayerSkin::frmRed },
    { "FrmGreen", 0, &MailLayerSkin::frmGreen },
    { "FrmBlue", 0, &MailLayerSkin::frmBlue },
};
const ImageKey<MailLayerSkin> kLayerImageKeys[] = { { "BkgImageFileName", &MailLayerSkin::bkgImage } };
const IntKey<MailLayerSkin> kLayerBackgroundKeys[] = {
    { "BkgImageCutLeft", 0, &MailLayerSkin::cutLeft },
    { "BkgImageCutRight", 0, &MailLayerSkin::cutRight },
    { "BkgImageCutTop", 0, &MailLayerSkin::cutTop },
    { "BkgImageCutBottom", 0, &MailLayerSkin::cutBottom },
    { "BkgImageAlphaPercent", 100, &MailLayerSkin::bkgAlphaPercent },
    { "BkgImageLumPercent", 100, &MailLayerSkin::bkgLumPercent },
};

const IntKey<MailPictureSkin> kPictureKeys[] = {
    { "ImageMarginTop", 0, &MailPictureSkin::marginTop },
    { "ImageMarginBottom", 0, &MailPictureSkin::marginBottom },
    { "ImageMarginRight", 0, &MailPictureSkin::marginRight },
    { "ImageMarginLeft", 0, &MailPictureSkin::marginLeft },
};
const ImageKey<MailPictureSkin> kPictureImageKeys[] = {
    { "ImageMailFileName", &MailPictureSkin::mailImage },
    { "ImageNoMailFileName", &MailPictureSkin::noMailImage },
};

const IntKey<MailTextSkin> kTextKeys[] = {
    { "HTMLMarginTop", 0, &MailTextSkin::marginTop },
    { "HTMLMarginBottom", 0, &MailTextSkin::marginBottom },
    { "HTMLMarginRight", 0, &MailTextSkin::marginRight },
    { "HTMLMarginLeft", 0, &MailTextSkin::marginLeft },
    { "HTMLHPos", 0, &MailTextSkin::hPos },
    { "HTMLVPos", 0, &MailTextSkin::vPos },
    { "HTMLAlphaMail", 100, &MailTextSkin::alphaMail },
    { "HTMLAlphaNoMail", 100, &MailTextSkin::alphaNoMail },
};
const TextKey<MailTextSkin> kTextCodeKeys[] = {
    { "HTMLCodeMail", &MailTextSkin::codeMail, "" },
    { "HTMLCodeNoMail", &MailTextSkin::codeNoMail, "" },
};

const LixRefreshChoice kRefreshChoices[] = {
    { IDM_MAIL_REFRESH_NONE, 0, "MenuRefreshNone", true },
    { IDM_MAIL_REFRESH_1M, 60000, "1 m", false },
    { IDM_MAIL_REFRESH_5M, 300000, "5 m", false },
    { IDM_MAIL_REFRESH_10M, 600000, "10 m", false },
    { IDM_MAIL_REFRESH_30M, 1800000, "30 m", false },
};

} // namespace

UINT CPosquinObject::s_checkTimeout = 60000;
CNetworkState::IfTableReader CPosquinObject::s_interfaceReader = ::GetIfTable;

void CPosquinObject::SetCheckTimeout(UINT milliseconds) { s_checkTimeout = milliseconds; }
void CPosquinObject::SetInterfaceReader(CNetworkState::IfTableReader reader)
{
    s_interfaceReader = reader ? reader : ::GetIfTable;
}

BEGIN_MESSAGE_MAP(CPosquinObject, CLixObject)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_COMMAND(IDM_MAIL_CHECK, OnCheckNow)
    ON_COMMAND_RANGE(IDM_MAIL_REFRESH_NONE, IDM_MAIL_REFRESH_30M, OnRefreshPeriod)
    ON_COMMAND(IDM_MAIL_SETUP, OnSetup)
    ON_COMMAND(IDM_MAIL_LAUNCH, OnLaunch)
    ON_COMMAND(IDM_MAIL_NEW, OnNewMail)
    ON_MESSAGE(WMU_MAIL_HOST_FOUND, OnHostFound)
END_MESSAGE_MAP()

CPosquinObject::CPosquinObject(CWnd* parent) : CLixObject(parent)
{
    SetAlarmSupported(1);
    SetResizable(0);
    SetSkinMenu(1);
    SetAutoHide(1);
}

CPosquinObject::~CPosquinObject() = default;

BOOL CPosquinObject::OnInitDialog()
{
    CLixObject::OnInitDialog();
    AfxSocketInit();
    SetTimer(IDT_MAIL_CHECK, 1000, nullptr);
    return TRUE;
}

void CPosquinObject::SetTitle(const CString& text, BOOL notify)
{
    CLixObject::SetTitle(text, notify);
    if (m_text) OnApplySkin();
}

void CPosquinObject::OnLoadToolTipTexts()
{
    GetToolTip()->AddTool(m_picture, GetTradText(GetLanguage(), "ToolTipLaunchMailer", "ToolTipLaunchMailer"),
                          nullptr, 0);
}

void CPosquinObject::OnCreateLayers()
{
    m_picture = new CLayerButton(GetSurface(), 0, 0, 100, 100);
    m_text = new CLayerLink(GetSurface(), 0, 0, 100, 100);
}

void CPosquinObject::ReadLayerLook(const char* prefix, MailLayerSkin& look)
{
    CLixSkinSource& skin = *this;
    ReadInts(skin, prefix, kLayerSkinKeys, look);
    ReadImages(skin, prefix, kLayerImageKeys, GetSkinFolder(), look);
    ReadInts(skin, prefix, kLayerBackgroundKeys, look);
}

void CPosquinObject::OnLoadSkin()
{
    CLixSkinSource& skin = *this;
    ReadLayerLook("Picture", m_pictureLook);
    ReadInts(skin, "Picture", kPictureKeys, m_pictureSkin);
    ReadImages(skin, "Picture", kPictureImageKeys, GetSkinFolder(), m_pictureSkin);
    ReadLayerLook("Text", m_textLook);
    ReadInts(skin, "Text", kTextKeys, m_textSkin);
    ReadTexts(skin, "Text", kTextCodeKeys, m_textSkin);
}

void CPosquinObject::ApplyLayerSkin(CLayerControlCore* layer, const MailLayerSkin& skin)
{
    CLayerElement* element = layer->GetElement();
    element->SetPos(skin.posX, skin.posY);
    element->Resize(skin.width, skin.height);
    layer->SetBackgroundColor(skin.rectAlpha, skin.rectRed, skin.rectGreen, skin.rectBlue);
    layer->SetBorder(skin.frmSize, skin.frmAlpha, skin.frmRed, skin.frmGreen, skin.frmBlue);
    layer->SetBackgroundImage(skin.bkgImage, skin.cutLeft, skin.cutTop, skin.cutRight, skin.cutBottom);
    layer->SetBackgroundAlphaPercent(skin.bkgAlphaPercent);
    layer->SetBackgroundLumPercent(skin.bkgLumPercent);
}

CString CPosquinObject::ExpandPlaceholders(const CString& code)
{
    CString html = code;
    html.Replace("%TITLE%", GetTitle());
    html.Replace("%TXTMESSAGE%", GetTradText(GetLanguage(), "TextMessage", ""));
    CString count;
    count.Format("%d", m_messageCount);
    html.Replace("%NBMAIL%", count);
    return html;
}

void CPosquinObject::OnApplySkin()
{
    BOOL mail = HasMail();
    ApplyLayerSkin(m_picture, m_pictureLook);
    const MailPictureSkin& picture = m_pictureSkin;
    m_picture->SetImage(mail ? picture.mailImage : picture.noMailImage, picture.marginLeft, picture.marginTop,
                        picture.marginRight, picture.marginBottom);
    m_picture->SetRollLumPercent(120);
    // The picture and the text answer alike but for the left click: on the picture it launches
    // the mail program.
    const CLayerWiring both = CLayerWiring().Move(WM_MOUSEMOVE).DblClick(WM_LBUTTONDBLCLK).RightClick(WM_RBUTTONDOWN);
    CLayerElement* element = m_picture->GetElement();
    element->SetFixed(1);
    CLayerWiring(both).ClickCommand(IDM_MAIL_LAUNCH).ApplyTo(element);
    element->Invalidate();

    element = m_text->GetElement();
    element->SetPos(m_textLook.posX, m_textLook.posY);
    element->Resize(m_textLook.width, m_textLook.height);
    element->SetFixed(1);
    CLayerWiring(both).Click(WM_LBUTTONDOWN).ApplyTo(element);
    ApplyLayerSkin(m_text, m_textLook);

    const MailTextSkin& text = m_textSkin;
    m_shownHtml = ExpandPlaceholders(mail ? text.codeMail : text.codeNoMail);
    m_text->SetHtmlText(m_shownHtml, text.marginLeft, text.marginTop, text.marginRight, text.marginBottom);
    m_text->SetHtmlAlphaPercent(mail ? text.alphaMail : text.alphaNoMail);
    m_text->SetHtmlHPosition(text.hPos);
    m_text->SetHtmlVPosition(text.vPos);
    element->Invalidate();
}

void CPosquinObject::OnBuildMenu()
{
    const LixMenuItem items[] = {
        { MenuAt(0), MF_STRING, IDM_MAIL_CHECK, "MenuRefresh", nullptr },
        { MenuAt(1), MF_POPUP, SubMenuCommand(BuildRefreshMenu(*this, kRefreshChoices)), "MenuRefreshTime", nullptr },
        { MenuAt(2), MF_STRING, IDM_MAIL_NEW, "MenuNewMail", nullptr },
        { MenuAt(3), MF_SEPARATOR, 0, nullptr, nullptr },
        { MenuAt(4), MF_STRING, IDM_MAIL_SETUP, "MenuSetup", nullptr },
        { MenuAt(5), MF_SEPARATOR, 0, nullptr, nullptr },
    };
    InsertLixMenuItems(*this, *GetPopupMenu(FALSE), items);
}

void CPosquinObject::OnUpdateMenu()
{
    CheckRefreshChoice(GetPopupMenu(FALSE), kRefreshChoices, m_refreshPeriod);
}

void CPosquinObject::SaveLixLines(CStdioFile* file)
{
    CString period;
    period.Format("%d", m_refreshPeriod);
    file->WriteString(m_mailProgram + "\n" + m_server + "\n" + m_login + "\n" + PasswordLine() + "\n" + period + "\n");
}

void CPosquinObject::LoadLixLines(CStdioFile* file)
{
    CString passwordLine, period;
    CString* const lines[] = { &m_mailProgram, &m_server, &m_login, &passwordLine, &period };
    for (CString* line : lines)
        if (!file->ReadString(*line)) break;
    ReadPasswordLine(passwordLine);
    m_refreshPeriod = FloorRefreshPeriod(kRefreshChoices, CNumberText::ReadClamped(period));
}

void CPosquinObject::ReadPasswordLine(const CString& line)
{
    m_unreadablePasswordLine.Empty();
    switch (CProtectedPassword::FromLine(line, m_password)) {
    case CProtectedPassword::kPlain:
        // An earlier version's password as typed: the next save protects it.
        if (!m_password.IsEmpty()) SetModified(1);
        break;
    case CProtectedPassword::kUnreadable:
        // Protected for another Windows user: no check can run, and the line is kept as it is
        // until the user types the password again.
        m_unreadablePasswordLine = line;
        break;
    case CProtectedPassword::kProtected:
        break;
    }
}

CString CPosquinObject::PasswordLine() const
{
    return m_password.IsEmpty() ? m_unreadablePasswordLine : CProtectedPassword::ToLine(m_password);
}

void CPosquinObject::OnInitLix()
{
    CWnd* top = GetTopLevelParent();
    if (top) top->SetFocus();
}

// A check asked while one runs joins it: that check's count is the answer. It is settled before
// the network is probed, a reading of the system's interface table that a burst of refreshes
// asked meanwhile would otherwise repeat each time.
void CPosquinObject::CheckMail()
{
    if (m_busy) return;
    if (m_login.IsEmpty() || m_password.IsEmpty() || m_server.IsEmpty()) return;
    if (!CNetworkState(s_interfaceReader).m_any) return;
    m_busy = 1;
    SetTimer(IDT_MAIL_TIMEOUT, s_checkTimeout, nullptr);
    m_session.SetOwner(this);
    m_session.SetLogin(m_login, m_password);
    m_session.Start(m_server, kPop3Port);
}

void CPosquinObject::OnSocketEvent(int code)
{
    if (code == kMailEventClosed) {
        m_busy = 0;
        KillTimer(IDT_MAIL_TIMEOUT);
        return;
    }
    if (code != kMailEventCountReady) return;
    int count = m_session.GetMessageCount();
    if (count != m_messageCount) {
        m_messageCount = count;
        OnApplySkin();
        if (count > 0 && !IsAnimating()) AnimateLixAround();
    }
    m_session.Close();
}

void CPosquinObject::RearmCheckTimer()
{
    KillTimer(IDT_MAIL_CHECK);
    if (m_refreshPeriod > 0) SetTimer(IDT_MAIL_CHECK, m_refreshPeriod, nullptr);
}

void CPosquinObject::OnTimer(UINT_PTR id)
{
    if (id == IDT_MAIL_CHECK) {
        KillTimer(IDT_MAIL_CHECK);
        if (!m_busy) CheckMail();
        RearmCheckTimer();
    } else if (id == IDT_MAIL_TIMEOUT) {
        KillTimer(IDT_MAIL_TIMEOUT);
        if (m_busy) m_session.Close();
    }
    CLixObject::OnTimer(id);
}

void CPosquinObject::OnDestroy()
{
    // No event may reach a widget whose window is gone.
    m_session.SetOwner(nullptr);
    m_session.Close();
    CLixObject::OnDestroy();
}

void CPosquinObject::OnCheckNow() { CheckMail(); }

void CPosquinObject::OnRefreshPeriod(UINT id)
{
    m_refreshPeriod = RefreshChoicePeriod(kRefreshChoices, id, m_refreshPeriod);
    SetModified(1);
    RearmCheckTimer();
    CheckMail();
}

void CPosquinObject::OnSetup()
{
    CMervaneConfig setup(this);
    setup.m_mailProgram = m_mailProgram;
    setup.m_server = m_server;
    setup.m_login = m_login;
    setup.m_password = m_password;
    setup.m_language = GetLanguage();
    setup.m_tradFile = GetTradFile();
    if (RunOwnDialog(setup) != IDOK) return;
    m_mailProgram = setup.m_mailProgram;
    m_server = setup.m_server;
    m_login = setup.m_login;
    m_password = setup.m_password;
    if (!m_password.IsEmpty()) m_unreadablePasswordLine.Empty();
    // The new settings are saved state: the next periodic save keeps them.
    SetModified(1);
    CheckMail();
}

void CPosquinObject::OnLaunch()
{
    if (IsAnimating()) {
        AnimateLixAround();
        return;
    }
    ::ShellExecuteA(nullptr, "open", m_mailProgram, nullptr, nullptr, SW_SHOWNORMAL);
}

LRESULT CPosquinObject::OnHostFound(WPARAM ticket, LPARAM)
{
    m_session.OnHostFound(ticket);
    return 0;
}

void CPosquinObject::OnNewMail() { ::ShellExecuteA(nullptr, "open", "mailto:", nullptr, nullptr, SW_SHOWNORMAL); }
