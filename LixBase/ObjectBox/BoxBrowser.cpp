#include "BoxBrowser.h"
#include "LixShell.h"

// The folder popup: every row runs its item and closes the popup, folders browse in place. The
// icon chooser adds every line of the rows, their tooltips, and OK and Cancel.
CString RunLixShellBrowser(const BoxBrowserRequest& request, CWnd* parent)
{
    CLixShell browser(request.x, request.y, request.start, request.startIsText, request.skinFile, request.tradFile,
                      request.language, parent);
    browser.SetKeepPosition(FALSE);
    browser.SetBrowseInPlace(TRUE);
    browser.SetFoldersOnly(FALSE);
    browser.SetThumbnails(request.fileThumbnails, FALSE);
    browser.SetCloseOnDeactivate(TRUE);
    if (request.stopAtStartFolder) browser.SetStopAtStartFolder();
    browser.SetStartFolderName(request.startName);
    if (request.loadAllAtOnce) browser.SetLoadAllAtOnce();
    if (request.chooser) {
        browser.SetShowDate(TRUE);
        browser.SetShowInfo(TRUE);
        browser.SetShowType(TRUE);
        browser.SetShowToolTip(TRUE);
        browser.SetChooser(TRUE);
        browser.EnableOkCancel();
    }
    HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
    browser.DoModal();
    // The widget may have been closed under its browser.
    if (owner && !::IsWindow(owner)) return CString();
    return browser.GetResult();
}
