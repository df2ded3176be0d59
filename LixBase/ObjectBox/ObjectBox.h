#pragma once
// CObjectBox: the scrolling box of objects that the box widget and the start menu share. Each
// object is a link layer of the widget's surface showing an icon and a name; an item object
// stands for a shell item, a text object for a text the shell opens (a path, an address). The
// widget keeps no list of its own: the layer's element carries the object's data in its user
// words, and the surface's scrolling elements, in creation order, are the objects in order.
// The user opens objects, manages them through the object menu, adds them by dropping, and finds
// them again in the instance file. A one-second check, on a worker thread, shows the unknown icon
// on item objects whose item has gone. The start menu's differences are behind its one flavour switch.
// The objects of the instance file are made after the start, in steps of a few milliseconds; the
// items of the file and of drops are resolved on a worker first, each record or drop waiting in
// its place for its item; the items' own icons come from a worker, each shown when it arrives.
#include <deque>
#include <map>
#include <vector>
#include "BoxBrowser.h"
#include "IconPictures.h"
#include "ItemResolver.h"
#include "LixObject.h"
#include "ObjectBoxSkin.h"
#include "TargetWatch.h"
#include "LixMessages.h"

class CEasyPidl;
class CLayerLink;
class CLayerScrollV;

// The object menu's commands and the widget menu's Orlimb item.
const UINT IDM_BOX_REMOVE = 6001;
const UINT IDM_BOX_RENAME = 6002;
const UINT IDM_BOX_CHANGE_ICON = 6003;
const UINT IDM_BOX_ORLIMB = 6004;
const UINT IDM_BOX_MOVE_PREVIOUS = 6005;
const UINT IDM_BOX_MOVE_NEXT = 6006;

// The objects a box shows at most: each one costs a few milliseconds of the thread every widget
// shares, and a layer of its own.
const int kBoxMostObjects = 1000;
static_assert(3 * kBoxMostObjects <= kMostBoxObjectMessages, "the objects' messages outgrow their range");
// Runs while records of the instance file wait to become objects: each tick makes objects for
// this many milliseconds at most (one at least), so that on a busy machine, where an object may
// take several times its usual 3 ms, a tick still stays well under 50 ms.
const double kBoxFillStepMs = 12;

// One object's four lines of the instance file, as read: the item text (empty for a text object),
// the name, the icon file and the text (empty for an item object).
struct BoxRecord
{
    CString first;
    CString name;
    CString iconFile;
    CString text;
};

enum class BoxFlavour
{
    Box,        // every object ordinary, object 0 included
    StartMenu,  // object 0 is the Start object, which the start menu handles itself
};

class CObjectBox : public CLixObject
{
public:
    CObjectBox(CWnd* parent, BoxFlavour flavour);
    ~CObjectBox() override;

    // The item passes to the object. Painted at once when asked; otherwise at the next skin
    // application.
    CLayerLink* AddItemObject(CEasyPidl* item, const CString& name, const CString& iconFile, BOOL paintNow);
    CLayerLink* AddTextObject(const CString& text, const CString& name, const CString& iconFile, BOOL paintNow);
    CLayerLink* FindObject(int number);
    // The object dressed in the skin's look with its icon and label, and drawn again.
    void PaintObject(CLayerLink* object);
    CString BuildItemToolTip(CEasyPidl* item, BOOL html);

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnInitDialog() override;
    void OnCreateLayers() override;
    void OnLoadSkin() override;
    void OnApplySkin() override;
    void OnBuildMenu() override;
    void OnUpdateMenu() override;
    void LoadLixLines(CStdioFile* file) override;
    void SaveLixLines(CStdioFile* file) override;
    void OnLayout(int* width, int* height) override;
    void OnDrop() override;

    // The object's data as its element carries it.
    static CEasyPidl* ObjectItem(CLayerLink* object);
    static int ObjectNumber(CLayerLink* object);
    static CString ObjectName(CLayerLink* object);
    static CString ObjectIconFile(CLayerLink* object);
    static CString ObjectText(CLayerLink* object);
    static BOOL IsVanished(CLayerLink* object);

    CLayerLink* GetSelectedObject() const { return m_selected; }
    CMenu* GetObjectMenu() const { return m_objectMenu; }
    CLayerScrollV* GetScrollBar() const { return m_scrollBar; }
    const ObjectBoxSkin& GetBoxSkin() const { return m_boxSkin; }
    int IsOrlimbMode() const { return m_orlimbMode; }
    int GetObjectCounter() const { return m_objectCounter; }
    // How many objects of the file lie beyond those shown: their records are kept as read, so
    // that a save writes them back untouched.
    int GetObjectsLeft() const { return m_objectsLeft; }
    // TRUE while records of the file, or drops, wait to become objects (an item record until its
    // item is resolved); a save writes them back as read.
    BOOL IsFilling() const { return !m_recordsToMake.empty(); }
    // TRUE while a look at the items runs on the watch's worker or what it found waits.
    BOOL IsCheckingObjects() const { return m_targetWatch.IsChecking(); }
    // TRUE while items' icons are being made on the worker or wait to be shown.
    BOOL IsFetchingIcons() const { return m_iconPictures.IsBusy() || !m_iconsToShow.empty(); }
    // The objects in order.
    std::vector<CLayerLink*> Objects();
    // The label an object shows: an item's name fitted to the object, a text object's whole name.
    CString FitName(const CString& name);

    // The shell browser that shows folders and chooses icons (NULL: CLixShell), and the shell's
    // run of an item (NULL: CEasyPidl::Execute); tests put recorders in their place.
    typedef BOOL (*ItemRunner)(const CEasyPidl& item);
    static void SetBrowserRunner(BoxBrowserRunner runner);
    static void SetItemRunner(ItemRunner runner);

protected:
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnRemoveObject();
    afx_msg void OnRenameObject();
    afx_msg void OnChangeIcon();
    afx_msg void OnOrlimbMode();
    afx_msg void OnMovePrevious();
    afx_msg void OnMoveNext();
    DECLARE_MESSAGE_MAP()

    // A browser request at the cursor with the widget's translations, and its modal run.
    BoxBrowserRequest BrowserRequest(const CString& start, BOOL startIsText, const CString& skinFile);
    CString StartName();
    CString RunBrowser(const BoxBrowserRequest& request);

private:
    // A record waiting to become an object: an item record waits for its item (the key of its
    // resolution; 0 until it is asked). A dropped item that names nothing the shell knows becomes
    // a text object of the dropped text; an item of the file is kept as read.
    struct RecordToMake
    {
        BoxRecord record;
        LONG_PTR key;
        BOOL dropped;
    };

    BOOL IsStartMenu() const { return m_flavour == BoxFlavour::StartMenu; }
    UINT_PTR CheckTimer() const { return IsStartMenu() ? IDT_START_BOX_CHECK : IDT_BOX_CHECK; }
    // Which object numbers this widget answers: the start menu leaves its Start object out.
    BOOL AnswersObject(int number) const { return number >= (IsStartMenu() ? 1 : 0); }
    BOOL IsStartObject(CLayerLink* object) const;
    CLayerLink* CreateObjectLayer(CEasyPidl* item, const CString& name, const CString& iconFile, const CString& text);
    // AddItemObject with the item's tooltip as made (empty: the item's name).
    CLayerLink* AddItemObjectWithTip(CEasyPidl* item, const CString& name, const CString& iconFile, const CString& tip,
                                     BOOL paintNow);
    void SetObjectImage(CLayerLink* object, const CString& path);
    void OpenObject(CLayerLink* object);
    void ShowObjectMenu(CLayerLink* object);
    void ShowItemIcon(CLayerLink* object, CEasyPidl* item, const CString& iconFile);
    void ShowItemPicture(CLayerLink* object, std::shared_ptr<Gdiplus::Bitmap> picture);
    // The icon file an object shows in place of its item's icon (empty: the item's icon).
    CString IconFileShown(CLayerLink* object);
    // The pictures the icon worker has made (those the ticket announced; 0: only those taken
    // before and not yet shown), each on its object if the object still shows its item's icon.
    void TakeItemIcons(WPARAM ticket);
    // Draws the object's picture when the object is in view; TRUE then.
    BOOL DrawIfInView(CLayerLink* object);
    void ShowUnknownIcon(CLayerLink* object);
    void UpdateCheckTimer();
    void CheckObjects();
    // The items that the check of the ticket found gone or back.
    void TakeCheckedObjects(WPARAM ticket);
    void ShowPresence(CLayerLink* object, BOOL present);
    void FreeObjectData(CLayerLink* object);
    // Asks the resolver for the items of the records waiting that it was not asked for yet.
    void AskRecordItems();
    // TRUE when the first record waiting can become an object now.
    BOOL IsNextRecordReady() const;
    // The items the resolver made (those the ticket announced), for their records; the filling
    // goes on when the next record's has come.
    void TakeResolvedItems(WPARAM ticket);
    BOOL HoldsObject(CLayerLink* object);
    static CString WithoutControlCharacters(CString text);
    void RefreshList();
    // Keeps the rest of the file as it stands, counting its records.
    void KeepLinesLeft(CStdioFile* file, const CString& first);
    // One tick of the filling: objects made for a few milliseconds, those in view drawn, and the
    // box drawn again only when there are some.
    void MakeObjectsStep();
    // The object of a record, or NULL (a dropped item that names nothing, without a text).
    CLayerLink* MakeObject(const RecordToMake& waiting);
    CLayerLink* MakeItemObject(const RecordToMake& waiting);
    // PaintObject without the drawing, which the caller asks for.
    void DressObject(CLayerLink* object);
    // The record a save writes for the object.
    static BoxRecord RecordOf(CLayerLink* object);
    void TellObjectsLeft();
    // The height of the container, which the scroll bar takes.
    int ContainerHeight();
    // Marks the widget modified so that its next save tick writes the change.
    void BoxChanged() { SetModified(TRUE); }

    BoxFlavour m_flavour;
    CLayerScrollV* m_scrollBar = nullptr;
    CLayerLink* m_selected = nullptr;
    CMenu* m_objectMenu = nullptr;
    int m_objectCounter = 0;
    int m_orlimbMode = 0;
    ObjectBoxSkin m_boxSkin;
    CTargetWatch m_targetWatch;
    // The items to check changed since the watch was last told (objects added or removed).
    BOOL m_targetsChanged = TRUE;
    CString m_linesLeft;
    int m_objectsLeft = 0;
    std::deque<RecordToMake> m_recordsToMake;
    // The items of the records, resolved on a worker, by the key of their record until it is made.
    CItemResolver m_itemResolver;
    std::map<LONG_PTR, CItemResolver::Resolved> m_resolvedItems;
    LONG_PTR m_lastRecordKey = 0;
    // The items' own icons, made on a worker and shared by the objects whose icons are alike.
    CIconPictures m_iconPictures{ 48 };
    // Each item object's icon picture by object number, once it has come (NULL while it is asked
    // for): a repaint or an item back from vanishing shows it again without asking.
    std::map<int, std::shared_ptr<Gdiplus::Bitmap>> m_itemPictures;
    // The pictures taken from the worker and not yet shown.
    std::deque<CIconPictures::Ready> m_iconsToShow;

    static BoxBrowserRunner s_browserRunner;
    static ItemRunner s_itemRunner;
};
