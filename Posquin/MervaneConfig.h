#pragma once
// The mail widget's setup dialog: POP3 server, login, password (masked) and the mail program,
// which the "..." button picks with the file-open dialog.
#include "CDialog.h"

class CMervaneConfig : public CDialog
{
    DECLARE_DYNAMIC(CMervaneConfig)
public:
    explicit CMervaneConfig(CWnd* pParentWnd = nullptr);

    CString m_server;
    CString m_login;
    CString m_password;
    CString m_mailProgram;
    CString m_tradFile;
    int m_language = 0;

    // The file-open dialog of "..."; tests replace it. TRUE and the chosen path on OK.
    typedef BOOL (*FilePickerFn)(HWND owner, CString& path);
    static void SetFilePicker(FilePickerFn picker);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnBrowseMailClient();
    // Refuses a value with a CR or LF in it, with the translated message.
    void RefuseLineBreak(CDataExchange* pDX, int id, const CString& value);
    DECLARE_MESSAGE_MAP()

private:
    static FilePickerFn s_filePicker;
};
