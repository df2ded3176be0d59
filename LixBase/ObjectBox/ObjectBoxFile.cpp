// The box's instance-file lines and its drops.
#include "ObjectBox.h"
#include "CStdioFile.h"
#include "EasyPidl.h"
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
    for (const BoxRecord& record : m_recordsToMake) file->WriteString(RecordLines(record));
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
        m_recordsToMake.push_back(record);
        if (!complete) break;
    }
    if (IsFilling()) SetTimer(IDT_BOX_FILL, USER_TIMER_MINIMUM, nullptr);
}

// Making an object costs milliseconds (its item read through the shell, its window, its
// tooltip), so a step makes as many as fit in its time and measures the scroll bar once. An
// object that comes into view is drawn within the step, so that the box's next drawing only
// places it; the box is drawn again only then: beyond its view, a step costs no drawing but the
// bar's.
// Fitting the objects' names measures text: the steps wait for GDI+ to have read the fonts on
// a worker.
void CObjectBox::MakeObjectsStep()
{
    if (!CTextFont::FamiliesReady(m_boxSkin.textFont)) return;
    const CStepBudget budget(kBoxFillStepMs);
    BOOL inView = FALSE;
    {
        CLayerSurface::AddingBatch batch(*GetSurface());  // the bar measured once, at the end
        do {
            const BoxRecord record = m_recordsToMake.front();
            m_recordsToMake.pop_front();
            CLayerLink* object = MakeObject(record);
            UpdateLayout();
            inView |= DrawIfInView(object);
        } while (IsFilling() && !budget.IsSpent());
    }
    if (!IsFilling()) KillTimer(IDT_BOX_FILL);
    UpdateCheckTimer();
    if (inView) GetSurface()->InvalidateContainer();
}

CLayerLink* CObjectBox::MakeObject(const BoxRecord& record)
{
    CLayerLink* object = record.first.IsEmpty()
                             ? AddTextObject(record.text, record.name, record.iconFile, FALSE)
                             : AddItemObject(new CEasyPidl(record.first, TRUE), record.name, record.iconFile, FALSE);
    const CEasyPidl* item = ObjectItem(object);
    if (item && item->IsEmpty()) {
        // Kept as read, so that the next save does not lose it; shown as vanished.
        *reinterpret_cast<CString*>(object->GetElement()->GetUserData5()) = record.first;
        object->GetElement()->SetUserFlag(1);
    }
    DressObject(object);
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

CLayerLink* CObjectBox::AddDroppedItem(const CString& itemText)
{
    if (itemText.IsEmpty()) return nullptr;
    auto* item = new CEasyPidl(itemText, TRUE);
    if (!item->IsEmpty()) return AddItemObject(item, "", "", TRUE);
    delete item;
    return nullptr;
}

// A dropped shell item becomes an item object, anything else a text object of the dropped text
// or path. A Locked box takes nothing.
void CObjectBox::OnDrop()
{
    if (IsLocked()) return;
    CLayerLink* added = AddDroppedItem(GetDroppedItem());
    if (added == nullptr) {
        const CString text = WithoutControlCharacters(GetDroppedText());
        if (text.IsEmpty()) return;
        AddTextObject(text, "", "", TRUE);
    }
    RefreshList();
    BoxChanged();
}
