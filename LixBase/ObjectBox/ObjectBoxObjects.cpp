// The objects of the box: making them, finding them, painting them, fitting their names, and
// the one-second check of their items.
#include "ObjectBox.h"
#include <map>
#include "EasyPidl.h"
#include "ItemToolTip.h"
#include "LayerControlElement.h"
#include "LayerImage.h"
#include "LayerLink.h"
#include "LayerSurface.h"
#include "LayerWiring.h"
#include "StepBudget.h"
#include "TextFit.h"

namespace {

CString* StringWord(LONG_PTR word) { return reinterpret_cast<CString*>(word); }
CString StringOf(LONG_PTR word) { return word ? *StringWord(word) : CString(); }

BOOL FileExists(const CString& path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

} // namespace

CEasyPidl* CObjectBox::ObjectItem(CLayerLink* object)
{
    return reinterpret_cast<CEasyPidl*>(object->GetElement()->GetUserData1());
}
int CObjectBox::ObjectNumber(CLayerLink* object) { return static_cast<int>(object->GetElement()->GetUserData2()); }
CString CObjectBox::ObjectName(CLayerLink* object) { return StringOf(object->GetElement()->GetUserData3()); }
CString CObjectBox::ObjectIconFile(CLayerLink* object) { return StringOf(object->GetElement()->GetUserData4()); }
CString CObjectBox::ObjectText(CLayerLink* object) { return StringOf(object->GetElement()->GetUserData5()); }
BOOL CObjectBox::IsVanished(CLayerLink* object) { return object->GetElement()->GetUserFlag() != 0; }

CString CObjectBox::WithoutControlCharacters(CString text)
{
    for (char c : { '\a', '\t', '\n', '\v', '\f', '\r' }) text.Remove(c);
    return text;
}

std::vector<CLayerLink*> CObjectBox::Objects()
{
    std::vector<CLayerLink*> objects;
    CLayerSurface* surface = GetSurface();
    if (surface == nullptr) return objects;
    for (CLayerElement* element = surface->GetFirstScrolling(); element; element = surface->GetNextScrolling()) {
        auto* controlElement = dynamic_cast<CLayerControlElement*>(element);
        auto* object = controlElement ? dynamic_cast<CLayerLink*>(&controlElement->GetControl()) : nullptr;
        if (object) objects.push_back(object);
    }
    return objects;
}

CLayerLink* CObjectBox::FindObject(int number)
{
    for (CLayerLink* object : Objects())
        if (ObjectNumber(object) == number) return object;
    return nullptr;
}

BOOL CObjectBox::HoldsObject(CLayerLink* object)
{
    for (CLayerLink* held : Objects())
        if (held == object) return TRUE;
    return FALSE;
}

// The Start object cannot be renamed: it reads "Start" in the widget's language, whatever
// language it was made in.
CString CObjectBox::StartName() { return GetTradText(GetLanguage(), "TextStart", "Start"); }

BOOL CObjectBox::IsStartObject(CLayerLink* object) const
{
    return IsStartMenu() && object->GetElement()->GetClickMessage() == WMU_BOX_OBJECT_FIRST;
}

CString CObjectBox::BuildItemToolTip(CEasyPidl* item, BOOL html) { return ::BuildItemToolTip(item, html, GetLanguage()); }

// A scrolling link of the object size at the container's origin, the layout places it; the
// object's data goes into its element, with the next number and its messages: an item object's
// click comes to the box, a text object's link opens its text itself.
CLayerLink* CObjectBox::CreateObjectLayer(CEasyPidl* item, const CString& name, const CString& iconFile,
                                          const CString& text)
{
    const int number = m_objectCounter++;
    auto* object = new CLayerLink(GetSurface(), 0, 0, m_boxSkin.objectWidth, m_boxSkin.objectHeight);
    CLayerElement* element = object->GetElement();
    element->SetFixed(FALSE);
    element->SetUserData1(reinterpret_cast<LONG_PTR>(item));
    element->SetUserData2(number);
    element->SetUserData3(reinterpret_cast<LONG_PTR>(new CString(name)));
    element->SetUserData4(reinterpret_cast<LONG_PTR>(new CString(iconFile)));
    element->SetUserData5(reinterpret_cast<LONG_PTR>(new CString(text)));
    CLayerWiring()
        .Move(WMU_LIX_HOVER)
        .Click(item ? WMU_BOX_OBJECT_FIRST + 3 * number : 0)
        .RightClick(WMU_BOX_OBJECT_FIRST + 3 * number + 1)
        .TabStop(TRUE, FALSE)
        .ApplyTo(element);
    return object;
}

CLayerLink* CObjectBox::AddItemObject(CEasyPidl* item, const CString& name, const CString& iconFile, BOOL paintNow)
{
    return AddItemObjectWithTip(item, name, iconFile, BuildItemToolTip(item, TRUE), paintNow);
}

CLayerLink* CObjectBox::AddItemObjectWithTip(CEasyPidl* item, const CString& name, const CString& iconFile,
                                             const CString& tip, BOOL paintNow)
{
    CLayerLink* object = CreateObjectLayer(item, name, iconFile, "");
    object->SetTarget("NULL");
    if (paintNow) PaintObject(object);
    m_targetsChanged = TRUE;
    // While the box fills, each step looks at the timer once.
    if (!IsInitializing() && !IsFilling()) UpdateCheckTimer();
    // The Start object's item is the mirror's folder, whose file name is the widget's own.
    const CString shown = IsStartObject(object) ? "<b>" + StartName() + "</b>" : tip;
    GetToolTip()->AddTool(object, shown.IsEmpty() ? item->GetDisplayName() : shown);
    return object;
}

CLayerLink* CObjectBox::AddTextObject(const CString& text, const CString& name, const CString& iconFile, BOOL paintNow)
{
    CLayerLink* object = CreateObjectLayer(nullptr, name.IsEmpty() ? text : name, iconFile, text);
    object->SetTarget(text);
    if (paintNow) PaintObject(object);
    GetToolTip()->AddTool(object, "<b>" + text + "</b>");
    return object;
}

void CObjectBox::FreeObjectData(CLayerLink* object)
{
    CLayerElement* element = object->GetElement();
    m_itemPictures.erase(ObjectNumber(object));
    delete ObjectItem(object);
    delete StringWord(element->GetUserData3());
    delete StringWord(element->GetUserData4());
    delete StringWord(element->GetUserData5());
    element->SetUserData1(0);
    element->SetUserData3(0);
    element->SetUserData4(0);
    element->SetUserData5(0);
}

void CObjectBox::SetObjectImage(CLayerLink* object, const CString& path)
{
    const ObjectBoxSkin& k = m_boxSkin;
    object->SetImage(path, k.iconMarginLeft, k.iconMarginTop, k.iconMarginRight, k.iconMarginBottom);
}

// The icon file when there is one (not checked: a missing file shows no image), else the item's
// own icon: the one it was given, or, the first time, asked of the worker. Until it comes the
// object keeps the picture it has; with no worker to ask, it is asked again at the next painting.
void CObjectBox::ShowItemIcon(CLayerLink* object, CEasyPidl* item, const CString& iconFile)
{
    if (!iconFile.IsEmpty()) {
        SetObjectImage(object, iconFile);
        return;
    }
    const int number = ObjectNumber(object);
    auto known = m_itemPictures.find(number);
    if (known == m_itemPictures.end()) {
        m_itemPictures.emplace(number, nullptr);
        if (!m_iconPictures.Ask(number, *item, m_hWnd, WMU_BOX_ICONS_READY)) m_itemPictures.erase(number);
    } else if (known->second) {
        ShowItemPicture(object, known->second);
    }
}

void CObjectBox::ShowItemPicture(CLayerLink* object, std::shared_ptr<Gdiplus::Bitmap> picture)
{
    const ObjectBoxSkin& k = m_boxSkin;
    object->GetPicture()->SetImagePicture(std::move(picture), k.iconMarginLeft, k.iconMarginTop, k.iconMarginRight,
                                          k.iconMarginBottom);
}

CString CObjectBox::IconFileShown(CLayerLink* object)
{
    return IsStartObject(object) ? m_boxSkin.startIcon : ObjectIconFile(object);
}

// An item the shell gives no icon for keeps the picture it has, and is asked for again at its
// next painting, as is an object removed meanwhile. Only the objects whose picture changes are
// drawn again, those in view at once, for a step's time a message.
void CObjectBox::TakeItemIcons(WPARAM ticket)
{
    for (CIconPictures::Ready& made : m_iconPictures.TakeReady(ticket)) m_iconsToShow.push_back(std::move(made));
    if (m_iconsToShow.empty()) return;
    std::map<int, CLayerLink*> byNumber;
    for (CLayerLink* object : Objects()) byNumber[ObjectNumber(object)] = object;
    const CStepBudget budget(kBoxFillStepMs);
    while (!m_iconsToShow.empty() && !budget.IsSpent()) {
        const CIconPictures::Ready made = std::move(m_iconsToShow.front());
        m_iconsToShow.pop_front();
        const int number = static_cast<int>(made.key);
        auto found = byNumber.find(number);
        if (!made.picture || found == byNumber.end()) {
            m_itemPictures.erase(number);
            continue;
        }
        m_itemPictures[number] = made.picture;
        CLayerLink* object = found->second;
        if (!ObjectItem(object) || IsVanished(object) || !IconFileShown(object).IsEmpty()) continue;
        ShowItemPicture(object, made.picture);
        if (DrawIfInView(object)) object->GetElement()->Invalidate();
    }
    if (!m_iconsToShow.empty()) PostMessage(WMU_BOX_ICONS_READY, 0);
}

BOOL CObjectBox::DrawIfInView(CLayerLink* object)
{
    if (object->GetElement()->GetVisiblePart().IsEmptyArea()) return FALSE;
    object->GetPicture()->Render();
    return TRUE;
}

void CObjectBox::ShowUnknownIcon(CLayerLink* object) { SetObjectImage(object, m_boxSkin.unknownIcon); }

void CObjectBox::PaintObject(CLayerLink* object)
{
    DressObject(object);
    object->GetElement()->Invalidate();
}

void CObjectBox::DressObject(CLayerLink* object)
{
    const ObjectBoxSkin& k = m_boxSkin;
    object->SetFocusFrame(k.focusSize, k.focusAlpha, k.focusRed, k.focusGreen, k.focusBlue);
    object->SetBackgroundColor(k.rectAlpha, k.rectRed, k.rectGreen, k.rectBlue);
    object->SetBorder(k.frmSize, k.frmAlpha, k.frmRed, k.frmGreen, k.frmBlue);
    const CString& background = !IsStartMenu() ? k.bkgImage : IsStartObject(object) ? k.bkgStartImage : k.bkgOtherImage;
    object->SetBackgroundImage(background, k.bkgCutLeft, k.bkgCutTop, k.bkgCutRight, k.bkgCutBottom);
    object->SetBackgroundAlphaPercent(k.bkgAlphaPercent);
    object->SetBackgroundLumPercent(k.bkgLumPercent);

    CEasyPidl* item = ObjectItem(object);
    const CString name = ObjectName(object);
    const CString iconFile = ObjectIconFile(object);
    CString label;
    if (item) {
        // A vanished item keeps the unknown icon through a repaint until the check sees it back.
        if (IsVanished(object)) ShowUnknownIcon(object);
        else ShowItemIcon(object, item, IconFileShown(object));
        label = FitName(IsStartObject(object) ? StartName() : name.IsEmpty() ? item->GetDisplayName() : name);
    } else {
        if (!iconFile.IsEmpty() && FileExists(iconFile)) SetObjectImage(object, iconFile);
        else ShowUnknownIcon(object);
        label = name.IsEmpty() ? ObjectText(object) : name;
    }
    object->SetRollLumPercent(k.iconRollLumPercent);
    object->SetText(label, k.textFont, k.textSize, k.textType, k.textVAlign, k.textHAlign, FALSE, k.textAlpha,
                    k.textRed, k.textGreen, k.textBlue);
    object->SetTextOutline(k.textDoubledAlpha, k.textDoubledRed, k.textDoubledGreen, k.textDoubledBlue);
    object->SetTextMargins(k.textMarginLeft, k.textMarginTop, k.textMarginRight, k.textMarginBottom);
    object->SetTextShadowed(k.textShadowed);
}

// "..." after what is left of the name once the wrapped text is less high than the object's
// text area; a name that never fits ends as "...".
CString CObjectBox::FitName(const CString& name)
{
    const ObjectBoxSkin& k = m_boxSkin;
    const int width = k.objectWidth - k.textMarginLeft - k.textMarginRight;
    const int limit = k.objectHeight - k.textMarginBottom - k.textMarginTop;
    return CTextFit::Cut(name, [&](const CString& shown) {
        // No measured height is below a limit of 0 or less: skip the measures.
        return limit > 0 && CLayerImage::MeasureText(width, shown, k.textFont, k.textSize, k.textType, k.textVAlign,
                                                     k.textHAlign, FALSE).cy < limit;
    });
}

// The look at the items runs on the watch's worker: a target on a share that does not answer
// holds that worker, and the next ticks find it busy, while the box goes on answering.
void CObjectBox::CheckObjects()
{
    if (m_targetsChanged) {
        std::vector<CTargetWatch::Target> targets;
        for (CLayerLink* object : Objects()) {
            CEasyPidl* item = ObjectItem(object);
            // A stored line that never decoded stays vanished.
            if (item && !item->IsEmpty()) targets.push_back({ ObjectNumber(object), item->ToText() });
        }
        m_targetWatch.SetTargets(std::move(targets));
        m_targetsChanged = FALSE;
    }
    m_targetWatch.Check(m_hWnd, WMU_TARGETS_CHECKED);
}

void CObjectBox::TakeCheckedObjects(WPARAM ticket)
{
    const std::vector<CTargetWatch::Change> changes = m_targetWatch.TakeChanges(ticket);
    if (changes.empty()) return;
    std::map<int, CLayerLink*> byNumber;
    for (CLayerLink* object : Objects()) byNumber[ObjectNumber(object)] = object;
    for (const CTargetWatch::Change& change : changes) {
        auto found = byNumber.find(static_cast<int>(change.key));
        // An object removed since the check began is passed over.
        if (found != byNumber.end() && ObjectItem(found->second)) ShowPresence(found->second, change.present);
    }
}

// Only a change of state touches the layer, so a box whose items stay as they are draws nothing.
void CObjectBox::ShowPresence(CLayerLink* object, BOOL present)
{
    CEasyPidl* item = ObjectItem(object);
    const BOOL gone = !present;
    if (gone == IsVanished(object)) return;
    object->GetElement()->SetUserFlag(gone ? 1 : 0);
    if (gone) ShowUnknownIcon(object);
    else ShowItemIcon(object, item, ObjectIconFile(object));
    object->SetRollLumPercent(m_boxSkin.iconRollLumPercent);
    object->GetElement()->Invalidate();
}
