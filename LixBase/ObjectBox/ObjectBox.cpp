#include "ObjectBox.h"
#include "EasyPidl.h"
#include "LayerLink.h"
#include "LayerScrollV.h"
#include "LayerSurface.h"
#include "LixMenuItems.h"
#include "LixModal.h"
#include "LixTitle.h"

BoxBrowserRunner CObjectBox::s_browserRunner = &RunLixShellBrowser;
CObjectBox::ItemRunner CObjectBox::s_itemRunner = nullptr;

namespace {

const LixMenuItem kBoxItems[] = {
    { MenuAt(0), MF_STRING, IDM_BOX_ORLIMB, "MenuLixOrlimb", "lixOrlimb" },
    { MenuAt(1), MF_SEPARATOR, 0, nullptr, nullptr },
};

// An object's menu. The shell's menu of an item's object ("Action") opens at its top, above a
// separator; a vanished item has "Action" grayed there instead.
const LixMenuItem kItemSeparator = { MenuAt(0), MF_SEPARATOR, 0, nullptr, nullptr };
const LixMenuItem kObjectItems[] = {
    { MenuAt(1), MF_STRING, IDM_BOX_RENAME, "MenuChangeName", nullptr },
    { MenuAt(2), MF_STRING, IDM_BOX_CHANGE_ICON, "MenuChangeIcon", nullptr },
    { MenuAt(3), MF_SEPARATOR, 0, nullptr, nullptr },
    { MenuAt(4), MF_STRING, IDM_BOX_MOVE_PREVIOUS, "MenuMovePrevious", nullptr },
    { MenuAt(5), MF_STRING, IDM_BOX_MOVE_NEXT, "MenuMoveNext", nullptr },
    { MenuAt(6), MF_SEPARATOR, 0, nullptr, nullptr },
    { MenuAt(7), MF_STRING, IDM_BOX_REMOVE, "MenuRemoveObject", nullptr },
};
const LixMenuItem kVanishedAction = { MenuAt(0), MF_STRING | MF_GRAYED, 0, nullptr, "Action" };

} // namespace

BEGIN_MESSAGE_MAP(CObjectBox, CLixObject)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_COMMAND(IDM_BOX_REMOVE, OnRemoveObject)
    ON_COMMAND(IDM_BOX_RENAME, OnRenameObject)
    ON_COMMAND(IDM_BOX_CHANGE_ICON, OnChangeIcon)
    ON_COMMAND(IDM_BOX_ORLIMB, OnOrlimbMode)
    ON_COMMAND(IDM_BOX_MOVE_PREVIOUS, OnMovePrevious)
    ON_COMMAND(IDM_BOX_MOVE_NEXT, OnMoveNext)
END_MESSAGE_MAP()

CObjectBox::CObjectBox(CWnd* parent, BoxFlavour flavour) : CLixObject(parent), m_flavour(flavour)
{
    SetAlarmSupported(TRUE);
    SetResizable(TRUE);
    SetSkinMenu(TRUE);
    SetAutoHide(FALSE);
    SetQuantize(TRUE);
    AcceptDropFiles();
    AcceptDropItems();
}

CObjectBox::~CObjectBox()
{
    if (m_objectMenu) m_objectMenu->DestroyMenu();
    delete m_objectMenu;
}

void CObjectBox::SetBrowserRunner(BoxBrowserRunner runner)
{
    s_browserRunner = runner ? runner : &RunLixShellBrowser;
}
void CObjectBox::SetItemRunner(ItemRunner runner) { s_itemRunner = runner; }

BOOL CObjectBox::OnInitDialog()
{
    CLixObject::OnInitDialog();
    UpdateCheckTimer();
    return TRUE;
}

// The one-second check runs while the box holds an item to check: a box of text objects alone
// has no timer.
void CObjectBox::UpdateCheckTimer()
{
    if (m_hWnd == nullptr) return;
    for (CLayerLink* object : Objects()) {
        if (ObjectItem(object)) {
            SetTimer(CheckTimer(), 1000, nullptr);
            return;
        }
    }
    KillTimer(CheckTimer());
}

// The open, menu and select messages of the objects; a number without an object is passed over.
// Opening, the menu and the box telling of the objects left run a modal loop in which the widget
// may be closed (an exit saves and destroys every widget): nothing of it is touched after its
// window has gone.
BOOL CObjectBox::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WMU_TARGETS_CHECKED) TakeCheckedObjects(wParam);
    if (message == WMU_BOX_OBJECTS_LEFT) {
        TellObjectsLeft();
        if (result) *result = 0;
        return TRUE;  // the widget may be gone once its box has closed
    }
    if (message == WMU_BOX_ICONS_READY) TakeItemIcons(wParam);
    if (message == WMU_ITEMS_RESOLVED) TakeResolvedItems(wParam);
    if (message >= WMU_BOX_OBJECT_FIRST && message < 0xC000) {
        const int number = static_cast<int>(message - WMU_BOX_OBJECT_FIRST) / 3;
        CLayerLink* object = AnswersObject(number) ? FindObject(number) : nullptr;
        if (object) {
            HWND self = m_hWnd;
            m_selected = object;
            switch ((message - WMU_BOX_OBJECT_FIRST) % 3) {
            case 0: OpenObject(object); break;
            case 1: ShowObjectMenu(object); break;
            default: break;
            }
            if (!::IsWindow(self)) return TRUE;
        }
    }
    return CLixObject::OnWndMsg(message, wParam, lParam, result);
}

void CObjectBox::OpenObject(CLayerLink* object)
{
    if (!IsStartMenu() && IsVanished(object)) return;
    CEasyPidl* item = ObjectItem(object);
    if (item == nullptr) return;  // a text object's layer opens its text itself
    CString path = item->GetPath();
    path.MakeUpper();
    if (item->IsFolder() && path.Find(".ZIP") < 0 && m_orlimbMode)
        RunBrowser(BrowserRequest(item->ToText(), TRUE, m_boxSkin.browserSkin));
    else if (s_itemRunner)
        s_itemRunner(*item);
    else
        item->Execute();
}

void CObjectBox::ShowObjectMenu(CLayerLink* object)
{
    CEasyPidl* item = ObjectItem(object);
    if (m_objectMenu) m_objectMenu->DestroyMenu();
    delete m_objectMenu;
    m_objectMenu = new CMenu;
    CMenu& menu = *m_objectMenu;
    menu.CreatePopupMenu();
    if (item) InsertLixMenuItem(*this, menu, kItemSeparator);
    InsertLixMenuItems(*this, menu, kObjectItems);
    // Nothing may move before the start menu's Start object.
    const std::vector<CLayerLink*> objects = Objects();
    if (IsStartMenu() && objects.size() > 1 && objects[1] == object)
        menu.EnableMenuItem(IDM_BOX_MOVE_PREVIOUS, MF_BYCOMMAND | MF_GRAYED);

    POINT cursor;
    ::GetCursorPos(&cursor);
    if (item && !IsVanished(object)) {
        item->TrackContextMenuInMenu(&menu, "Action", 0, 0, m_hWnd, cursor.x, cursor.y);
        return;
    }
    if (item) InsertLixMenuItem(*this, menu, kVanishedAction);
    menu.TrackPopupMenu(0, cursor.x, cursor.y, this);
}

void CObjectBox::OnBuildMenu()
{
    InsertLixMenuItems(*this, *GetPopupMenu(FALSE), kBoxItems);
}

void CObjectBox::OnUpdateMenu()
{
    GetPopupMenu(FALSE)->CheckMenuItem(IDM_BOX_ORLIMB, MF_BYCOMMAND | (m_orlimbMode ? MF_CHECKED : MF_UNCHECKED));
}

void CObjectBox::OnRemoveObject()
{
    CLayerLink* object = m_selected;
    if (object == nullptr) return;
    m_selected = nullptr;  // the selection must not outlive its layer
    GetToolTip()->RemoveTool(object, 0);
    FreeObjectData(object);
    object->GetElement()->Destroy();
    m_targetsChanged = TRUE;
    UpdateCheckTimer();
    RefreshList();
    BoxChanged();
}

void CObjectBox::OnRenameObject()
{
    CLayerLink* object = m_selected;
    if (object == nullptr) return;
    CString initial = ObjectName(object);
    if (initial.IsEmpty()) initial = ObjectItem(object) ? ObjectItem(object)->GetDisplayName() : ObjectText(object);
    CLixTitle dialog(GetLanguage(), GetAppPath() + GetPlugLixFolderName() + GetDllName() + GetTradFolderName() +
                                        GetDllName() + ".Trad",
                     initial, this);
    // The widget may be closed under its dialog: then nothing of it is touched again.
    if (RunOwnDialog(dialog) != IDOK || !HoldsObject(object)) return;
    *reinterpret_cast<CString*>(object->GetElement()->GetUserData3()) = WithoutControlCharacters(dialog.GetText());
    PaintObject(object);
    BoxChanged();
}

void CObjectBox::OnChangeIcon()
{
    CLayerLink* object = m_selected;
    if (object == nullptr) return;
    BoxBrowserRequest request = BrowserRequest(ObjectIconFile(object), FALSE, m_boxSkin.chooserSkin);
    request.chooser = TRUE;
    request.fileThumbnails = !IsStartMenu();
    HWND self = m_hWnd;
    const CString result = RunBrowser(request);
    if (result.IsEmpty() || !::IsWindow(self) || !HoldsObject(object)) return;
    CEasyPidl chosen(result, TRUE);
    *reinterpret_cast<CString*>(object->GetElement()->GetUserData4()) = chosen.GetPath();
    PaintObject(object);
    BoxChanged();
}

void CObjectBox::OnOrlimbMode()
{
    m_orlimbMode = !m_orlimbMode;
    BoxChanged();
}

void CObjectBox::OnMovePrevious()
{
    if (m_selected == nullptr) return;
    GetSurface()->MoveElementPrevious(m_selected->GetElement());
    RefreshList();
    BoxChanged();
}

void CObjectBox::OnMoveNext()
{
    if (m_selected == nullptr) return;
    GetSurface()->MoveElementNext(m_selected->GetElement());
    RefreshList();
    BoxChanged();
}

BoxBrowserRequest CObjectBox::BrowserRequest(const CString& start, BOOL startIsText, const CString& skinFile)
{
    BoxBrowserRequest request;
    POINT cursor;
    ::GetCursorPos(&cursor);
    request.x = cursor.x - 20;
    request.y = cursor.y - 20;
    request.start = start;
    request.startIsText = startIsText;
    request.skinFile = skinFile;
    request.tradFile = GetTradFile();
    request.language = GetLanguage();
    request.fileThumbnails = TRUE;
    return request;
}

CString CObjectBox::RunBrowser(const BoxBrowserRequest& request)
{
    CLixModal open(m_hWnd, m_hWnd);
    return s_browserRunner(request, this);
}

void CObjectBox::RefreshList()
{
    UpdateLayout();
    CLayerSurface* surface = GetSurface();
    m_scrollBar->SetPos(0);
    surface->ScrollToPercentY(0);
    m_scrollBar->GetElement()->Invalidate();
    surface->RenderContainer();
}

void CObjectBox::OnDestroy()
{
    for (CLayerLink* object : Objects()) FreeObjectData(object);
    m_selected = nullptr;
    CLixObject::OnDestroy();
}

void CObjectBox::OnTimer(UINT_PTR id)
{
    if (id == CheckTimer()) CheckObjects();
    if (id == IDT_BOX_FILL) MakeObjectsStep();
    CLixObject::OnTimer(id);
}
