// The box's instance-file lines and its drops.
#include "ObjectBox.h"
#include "CStdioFile.h"
#include "EasyPidl.h"
#include "ItemToolTip.h"
#include "LayerLink.h"
#include "LayerSurface.h"
#include "StepBudget.h"
#include "TextFont.h"

namespace {

const char kOrlimbOn[] = "LIXORLIMB";
const char kOrlimbOff[] = "NOLIXORLIMB";

// One line into the text; on the end of the file the text is empty and the answer FALSE.
BOOL ReadLine(CStdioFile* file, CString& line)
{
    if (file->ReadString(line)) return TRUE;
    line.Empty();
    return FALSE;
}

CString RecordLines(const BoxRecord& record)
{
    return record.first + "\n" + record.name + "\n" + record.iconFile + "\n" + record.text + "\n";
}

} // namespace

// An item line that never decoded is written back as it was read.
BoxRecord CObjectBox::RecordOf(CLayerLink* object)
{
    CEasyPidl* item = ObjectItem(object);
    BoxRecord record = { "", ObjectName(object), ObjectIconFile(object), ObjectText(object) };
    if (item) {
        record.first = item->IsEmpty() ? record.text : item->ToText();
        record.text.Empty();
    }
    return record;
}

// The Orlimb line, then four lines per object, in order: the objects made, the records not yet
// made, as read, and the records beyond those a box shows.
void CObjectBox::SaveLixLines(CStdioFile* file)
{
    file->WriteString(CString(m_orlimbMode ? kOrlimbOn : kOrlimbOff) + "\n");
    for (CLayerLink* object : Objects()) file->WriteString(RecordLines(RecordOf(object)));
    for (const RecordToMake& waiting : m_recordsToMake) file->WriteString(RecordLines(waiting.record));
    file->WriteString(m_linesLeft);
}

// The Orlimb line may stand before any record. A truncated last record is added with its missing
// fields empty. The objects are made once the start is over, so that the widgets restored after
// this one do not wait for them.
void CObjectBox::LoadLixLines(CStdioFile* file)
{
    CString line;
    for (int records = 0;; ++records) {
        if (!ReadLine(file, line)) break;
        if (records == kBoxMostObjects) {
            KeepLinesLeft(file, line);
            break;
        }
        if (line == kOrlimbOn) {
            m_orlimbMode = 1;
            if (!ReadLine(file, line)) break;
        }
        if (line == kOrlimbOff) {
            m_orlimbMode = 0;
            if (!ReadLine(file, line)) break;
        }
        BoxRecord record = { line, "", "", "" };
        const BOOL complete = ReadLine(file, record.name) && ReadLine(file, record.iconFile) && ReadLine(file, record.text);
        if (!line.IsEmpty()) record.text.Empty();  // an item record's text line is dropped
        m_recordsToMake.push_back({ record, 0, FALSE });
        if (!complete) break;
    }
    if (IsFilling()) SetTimer(IDT_BOX_FILL, USER_TIMER_MINIMUM, nullptr);
}

// The items are resolved on the resolver's worker, with the tooltip their objects show: an item
// of folders nested deep costs the shell seconds, which the widgets' thread cannot spare. The
// file's are asked once the start is over, so that the widgets restored after this one do not
// share the machine with that worker.
void CObjectBox::AskRecordItems()
{
    const int language = GetLanguage();
    m_itemResolver.Bind(m_hWnd, WMU_ITEMS_RESOLVED);
    for (RecordToMake& waiting : m_recordsToMake) {
        if (waiting.record.first.IsEmpty() || waiting.key != 0) continue;
        waiting.key = ++m_lastRecordKey;
        m_itemResolver.Resolve(waiting.key, waiting.record.first, [language](CEasyPidl& item, CItemResolver::Resolved& resolved) {
            resolved.description = ::BuildItemToolTip(&item, TRUE, language);
        });
    }
}

BOOL CObjectBox::IsNextRecordReady() const
{
    if (m_recordsToMake.empty()) return FALSE;
    const RecordToMake& next = m_recordsToMake.front();
    return next.record.first.IsEmpty() || (next.key != 0 && m_resolvedItems.count(next.key) != 0);
}

void CObjectBox::TakeResolvedItems(WPARAM ticket)
{
    for (CItemResolver::Resolved& resolved : m_itemResolver.Take(ticket))
        m_resolvedItems[resolved.key] = std::move(resolved);
    if (IsNextRecordReady()) SetTimer(IDT_BOX_FILL, USER_TIMER_MINIMUM, nullptr);
}

// Making an object costs milliseconds (its window, its tooltip, its label fitted), so a step
// makes as many as fit in its time and measures the scroll bar once; it stops at a record whose
// item has not come, and the filling goes on when it comes. An object that comes into view is
// drawn within the step, so that the box's next drawing only places it; the box is drawn again
// only then: beyond its view, a step costs no drawing but the bar's. A dropped item's object
// shows the box from its top, as a dropped text's does.
// Fitting the objects' names measures text: the steps wait for GDI+ to have read the fonts on
// a worker.
void CObjectBox::MakeObjectsStep()
{
    AskRecordItems();
    if (!CTextFont::FamiliesReady(m_boxSkin.textFont)) return;
    const CStepBudget budget(kBoxFillStepMs);
    BOOL inView = FALSE, dropped = FALSE;
    if (IsNextRecordReady()) {
        CLayerSurface::AddingBatch batch(*GetSurface());  // the bar measured once, at the end
        do {
            const RecordToMake waiting = m_recordsToMake.front();
            m_recordsToMake.pop_front();
            CLayerLink* object = MakeObject(waiting);
            if (object == nullptr) continue;
            dropped |= waiting.dropped;
            UpdateLayout();
            inView |= DrawIfInView(object);
        } while (IsNextRecordReady() && !budget.IsSpent());
    }
    if (!IsNextRecordReady()) KillTimer(IDT_BOX_FILL);
    UpdateCheckTimer();
    if (dropped) {
        RefreshList();
        BoxChanged();
    } else if (inView) {
        GetSurface()->InvalidateContainer();
    }
}

CLayerLink* CObjectBox::MakeObject(const RecordToMake& waiting)
{
    const BoxRecord& record = waiting.record;
    CLayerLink* object = record.first.IsEmpty() ? AddTextObject(record.text, record.name, record.iconFile, FALSE)
                                                : MakeItemObject(waiting);
    if (object) DressObject(object);
    return object;
}

CLayerLink* CObjectBox::MakeItemObject(const RecordToMake& waiting)
{
    auto found = m_resolvedItems.find(waiting.key);
    const CItemResolver::Resolved resolved = std::move(found->second);
    m_resolvedItems.erase(found);
    const BoxRecord& record = waiting.record;
    if (!resolved.item && waiting.dropped)
        return record.text.IsEmpty() ? nullptr : AddTextObject(record.text, "", "", FALSE);
    CEasyPidl* item = resolved.item ? CEasyPidl::CopyOf(*resolved.item) : new CEasyPidl();
    CLayerLink* object = AddItemObjectWithTip(item, record.name, record.iconFile, resolved.description, FALSE);
    if (item->IsEmpty()) {
        // Kept as read, so that the next save does not lose it; shown as vanished.
        *reinterpret_cast<CString*>(object->GetElement()->GetUserData5()) = record.first;
        object->GetElement()->SetUserFlag(1);
    }
    return object;
}

void CObjectBox::KeepLinesLeft(CStdioFile* file, const CString& first)
{
    int recordLines = 0;
    CString line = first;
    do {
        m_linesLeft += line;
        m_linesLeft += '\n';
        if (line != kOrlimbOn && line != kOrlimbOff) ++recordLines;
    } while (ReadLine(file, line));
    m_objectsLeft = (recordLines + 3) / 4;
    PostMessage(WMU_BOX_OBJECTS_LEFT);
}

// The counts go into the translated text by name: a text from a pack is never a format.
void CObjectBox::TellObjectsLeft()
{
    CString total, shown;
    total.Format("%d", kBoxMostObjects + m_objectsLeft);
    shown.Format("%d", kBoxMostObjects);
    CString text = GetTradText(GetLanguage(), "MsgObjectsLeft",
                               "This box holds %TOTAL% objects: it shows the first %SHOWN%. The others stay in its "
                               "file as they are.");
    text.Replace("%TOTAL%", total);
    text.Replace("%SHOWN%", shown);
    AfxShowMessageBox(m_hWnd, text, GetLabel(), MB_OK | MB_ICONINFORMATION);
}

// A dropped shell item becomes an item object once resolved; anything else, or an item that
// names nothing the shell knows, a text object of the dropped text or path. Each drop is made in
// turn, after the records and drops waiting before it. A Locked box takes nothing.
void CObjectBox::OnDrop()
{
    if (IsLocked()) return;
    const CString itemText = GetDroppedItem();
    const CString text = WithoutControlCharacters(GetDroppedText());
    if (itemText.IsEmpty() && text.IsEmpty()) return;
    m_recordsToMake.push_back({ { itemText, "", "", text }, 0, TRUE });
    AskRecordItems();
    if (IsNextRecordReady()) SetTimer(IDT_BOX_FILL, USER_TIMER_MINIMUM, nullptr);
}
