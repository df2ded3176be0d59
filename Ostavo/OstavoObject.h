#pragma once
// The start menu: an object box whose first object, Start, opens the shell browser over the
// mirror folder, a merged copy of the user's and all users' Programs menus kept current by two
// folder watchers and a mirror worker. A new start menu holds Start and the shell's Desktop,
// My Computer, My Documents, Control Panel and Recycle Bin; the user adds more by dropping.
#include "DirWatcher.h"
#include "ObjectBox.h"
#include "ProgramsMirror.h"
#include "LixMessages.h"

class COstavoObject : public CObjectBox
{
public:
    explicit COstavoObject(CWnd* parent);
    ~COstavoObject() override;

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnInitLix() override;

    // Creates the mirror folder when missing and starts a rebuild.
    void StartMirror();
    CString GetMirrorFolder();
    BOOL IsStartPopupOpen() const { return m_startPopupOpen; }
    CProgramsMirror& GetMirror() { return m_mirror; }
    const CDirWatcher& GetUserWatcher() const { return m_userWatcher; }
    const CDirWatcher& GetCommonWatcher() const { return m_commonWatcher; }

    // The two Programs folders: the shell's, unless tests name their own (empty: the shell's).
    static void SetProgramsFolders(const CString& user, const CString& common);

protected:
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void OnProgramsChanged(WPARAM ticket);
    static CString ProgramsFolder(int folder);
    void CreateMirrorFolder();
    void AddDefaultObjects();
    void OpenStartPopup();
    void StartWatchers();

    int m_startPopupOpen = 0;
    CDirWatcher m_userWatcher;
    CDirWatcher m_commonWatcher;
    CProgramsMirror m_mirror;

    static CString s_userPrograms;
    static CString s_commonPrograms;
};
