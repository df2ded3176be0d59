#pragma once
// The one-line text dialog of a widget (its title, or any one-line name a widget kind asks for).
#include "CDialog.h"

class CLixTitle : public CDialog
{
    DECLARE_DYNAMIC(CLixTitle)
public:
    CLixTitle(int language, const CString& tradFile, const CString& text, CWnd* pParentWnd = nullptr);
    ~CLixTitle() override;

    // The edited text after a run that ended with OK; the initial text otherwise.
    CString GetText() const { return m_text; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CString m_text;
    int m_language;
    CString m_tradFile;
};
