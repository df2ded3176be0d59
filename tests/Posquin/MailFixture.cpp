#include "MailFixture.h"
#include "Base64.h"
#include "CStdioFile.h"
#include "FileTree.h"
#include "LixApp.h"
#include "ModalDriver.h"
#include "PosquinResource.h"
#include "TestPaths.h"

#include <stdlib.h>

namespace {

const char kId[] = "20261212090000";

} // namespace

CString MailFixture::Env(const char* name)
{
    const char* value = getenv(name);
    return value ? CString(value) : CString();
}

void MailFixture::SetUp()
{
    m_scripted = Env("KAVRI_POP3_SCRIPTED");
    ASSERT_FALSE(m_scripted.IsEmpty()) << "run through pop3-servers.sh, which starts the POP3 servers";
    m_scriptedDir = TestPaths::FromUnixPath(Env("KAVRI_POP3_SCRIPTED_DIR"));
    m_dovecot = Env("KAVRI_POP3_DOVECOT");
    m_maildir = TestPaths::FromUnixPath(Env("KAVRI_POP3_MAILDIR"));
    m_refused = Env("KAVRI_POP3_REFUSED");

    m_app = TestPaths::MakeTempFolder("mail");
    CopyTree(TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/PlugLix/Posquin"), m_app + "\\PlugLix\\Posquin");
    CreateDirectoryA(m_app + "\\Lix", nullptr);
    LixApp().m_appFolder = m_app;
    m_host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    CPosquinObject::SetCheckTimeout(60000);
    CPosquinObject::SetInterfaceReader(NetworkUp);
    ClearServerLog();
    PlayCase("normal 3");
}

void MailFixture::TearDown()
{
    CPosquinObject::SetInterfaceReader(nullptr);
    if (m_lix) DestroyLix(m_lix);
    DestroyWindow(m_host);
    TestPaths::RemoveTree(m_app);
}

CString MailFixture::InstancePath() const { return m_app + "\\Lix\\" + kId + ".Posquin"; }

CPosquinObject* MailFixture::NewWidget(const CString& server, const CString& login, const CString& password,
                                       const CString& period)
{
    CString text = CString("A\r\n") + kId + "\r\nPosquin\r\nTNNNN00000000000000\r\nDefault\r\n100\r\n100\r\n170\r\n104\r\n"
                   "Mail\r\nC:\\mail.exe\r\n" + server + "\r\n" + login + "\r\n" + password + "\r\n" + period + "\r\n";
    CString encoded = Base64Encode(static_cast<const char*>(text), text.GetLength());
    EXPECT_TRUE(TestPaths::WriteFileBytes(InstancePath(), static_cast<const char*>(encoded), encoded.GetLength()));
    return RestoreWidget();
}

CPosquinObject* MailFixture::RestoreWidget()
{
    CString id = kId;
    m_lix = CreateLix(m_host, &id);
    auto* widget = static_cast<CPosquinObject*>(CLixObject::FromHandle(m_lix));
    if (widget) widget->KillTimer(IDT_MAIL_CHECK);
    return widget;
}

void MailFixture::DestroyWidget()
{
    DestroyLix(m_lix);
    m_lix = 0;
}

std::vector<CString> MailFixture::SavedMailLines()
{
    CString text = TestPaths::ReadFileBytes(InstancePath());
    std::vector<BYTE> bytes(text.GetLength());
    int length = Base64DecodeToBuffer(text, bytes.data(), static_cast<int>(bytes.size()));
    CString decoded(reinterpret_cast<const char*>(bytes.data()), length);
    // The mail lines follow the title line, "Mail" in every file of these tests.
    std::vector<CString> lines;
    int start = decoded.Find("\r\nMail\r\n") + 8;
    for (int end; start >= 8 && (end = decoded.Find("\r\n", start)) >= 0; start = end + 2)
        lines.push_back(decoded.Mid(start, end - start));
    return lines;
}

bool MailFixture::WaitFor(const std::function<bool()>& condition, DWORD milliseconds)
{
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > milliseconds) return false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

void MailFixture::Check(CPosquinObject* widget)
{
    widget->SendMessage(WM_COMMAND, IDM_MAIL_CHECK, 0);
    EXPECT_TRUE(WaitFor([&] { return !widget->IsBusy(); }));
}

void MailFixture::CheckTimedOut(CPosquinObject* widget)
{
    PlayCase("silent");
    widget->SendMessage(WM_COMMAND, IDM_MAIL_CHECK, 0);
    EXPECT_TRUE(widget->IsBusy());
    EXPECT_EQ(std::vector<CString>{ "connect" }, ServerLogEndingWith("connect"));
    TimeOut(widget);
}

void MailFixture::TimeOut(CPosquinObject* widget)
{
    widget->SendMessage(WM_TIMER, IDT_MAIL_TIMEOUT, 0);
    EXPECT_TRUE(WaitFor([&] { return !widget->IsBusy(); }));
}

void MailFixture::ChangeServer(CPosquinObject* widget, const CString& server)
{
    ModalDriver driver([&](HWND dialog) {
        ::SetWindowTextA(::GetDlgItem(dialog, IDC_MAIL_SERVER), server);
        ModalDriver::Click(::GetDlgItem(dialog, IDOK));
    }, widget->GetSafeHwnd());
    widget->SendMessage(WM_COMMAND, IDM_MAIL_SETUP, 0);
    EXPECT_TRUE(driver.Ran());
}

void MailFixture::PlayCase(const char* caseLine)
{
    TestPaths::WriteFileBytes(m_scriptedDir + "\\case", caseLine, lstrlenA(caseLine));
}

void MailFixture::ClearServerLog() { DeleteFileA(m_scriptedDir + "\\log"); }

std::vector<CString> MailFixture::ServerLog()
{
    std::vector<CString> lines;
    CString text = TestPaths::ReadFileBytes(m_scriptedDir + "\\log");
    int start = 0;
    for (int end; (end = text.Find('\n', start)) >= 0; start = end + 1) lines.push_back(text.Mid(start, end - start));
    return lines;
}

std::vector<CString> MailFixture::ServerLogEndingWith(const char* last)
{
    std::vector<CString> lines;
    WaitFor([&] {
        lines = ServerLog();
        return !lines.empty() && lines.back() == last;
    }, 10000);
    return lines;
}

void MailFixture::SetSkinKey(const char* key, const char* value)
{
    WritePrivateProfileStringA("PosquinSkin", key, value, m_app + "\\PlugLix\\Posquin\\Skin\\Default\\Posquin.Skin");
}
