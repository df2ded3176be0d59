#include "ShellOpeningFetch.h"
#include "DrawnPicture.h"
#include "EasyPidl.h"
#include "TextFont.h"

struct CShellOpeningFetch::Fetched
{
    CEasyPidl parentItem;
    CString parentHtml, folderText, folderHtml;
    HICON parent = nullptr;
    HICON own = nullptr;

    ~Fetched()
    {
        for (HICON icon : {parent, own})
            if (icon) DestroyIcon(icon);
    }
};

namespace {

std::unique_ptr<CShellOpeningFetch::Fetched> FetchFor(const CEasyPidl& folder,
                                                      const CShellOpeningFetch::Request& request)
{
    // The fonts are read once per process, by whichever thread asked first: meanwhile here.
    CTextFont::FamiliesReady(request.fontName);
    // Decoded and let go: what is slow the first time is kept by the process, not by the
    // picture. One the browser will not show is not decoded either.
    for (const CString& path : request.pictures) CDrawnPicture::OfFile(path, kSkinPictureLimit).Decode();
    auto fetched = std::make_unique<CShellOpeningFetch::Fetched>();
    fetched->parentItem.SetFromText(folder.GetParentText());
    fetched->parentHtml = request.describe.Build(fetched->parentItem, TRUE);
    request.describe.Build(folder, fetched->folderText, fetched->folderHtml);
    fetched->parent = fetched->parentItem.GetIcon(request.parentIconSize);
    fetched->own = folder.GetIcon(request.folderIconSize);
    // This worker waits for the fonts, the browser's thread only for the message.
    CTextFont::WaitForFamilies(request.fontName);
    return fetched;
}

} // namespace

CShellOpeningFetch::CShellOpeningFetch() = default;

CShellOpeningFetch::~CShellOpeningFetch() = default;

void CShellOpeningFetch::Fetch(const CEasyPidl& folder, const Request& request, HWND window, UINT message)
{
    m_fetched.reset();
    // The worker's own copy of the folder.
    auto copy = std::make_shared<CEasyPidl>();
    copy->CopyFrom(folder);
    m_work.Bind(window, message);
    const BOOL started = m_work.Start([copy, request](CWorkContext<std::unique_ptr<Fetched>>& work) {
        if (!work.IsCancelled()) work.Post(FetchFor(*copy, request));
    });
    // Without a worker they are asked for here.
    if (!started) m_fetched = FetchFor(folder, request);
}

void CShellOpeningFetch::TakeFetched(WPARAM ticket)
{
    for (std::unique_ptr<Fetched>& fetched : m_work.Take(ticket)) m_fetched = std::move(fetched);
}

void CShellOpeningFetch::Cancel()
{
    m_work.Cancel();
}

const CEasyPidl& CShellOpeningFetch::GetParentItem() const
{
    return m_fetched->parentItem;
}

CString CShellOpeningFetch::GetParentHtml() const
{
    return m_fetched->parentHtml;
}

CString CShellOpeningFetch::GetFolderText() const
{
    return m_fetched->folderText;
}

CString CShellOpeningFetch::GetFolderHtml() const
{
    return m_fetched->folderHtml;
}

HICON CShellOpeningFetch::TakeParentIcon()
{
    HICON icon = m_fetched->parent;
    m_fetched->parent = nullptr;
    return icon;
}

HICON CShellOpeningFetch::TakeFolderIcon()
{
    HICON icon = m_fetched->own;
    m_fetched->own = nullptr;
    return icon;
}
