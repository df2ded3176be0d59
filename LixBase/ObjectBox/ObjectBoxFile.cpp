// The box's instance-file lines and its drops.
#include "ObjectBox.h"
#include "CStdioFile.h"
#include "EasyPidl.h"
#include "LayerLink.h"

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

} // namespace

// The Orlimb line, then four lines per object: the item text (empty for a text object), the
// name, the icon file and the text (empty for an item object). An item line that never decoded
// is written back as it was read.
void CObjectBox::SaveLixLines(CStdioFile* file)
{
    file->WriteString(CString(m_orlimbMode ? kOrlimbOn : kOrlimbOff) + "\n");
    for (CLayerLink* object : Objects()) {
        CEasyPidl* item = ObjectItem(object);
        CString first, text = ObjectText(object);
        if (item) {
            first = item->IsEmpty() ? text : item->ToText();
            text.Empty();
        }
        file->WriteString(first + "\n" + ObjectName(object) + "\n" + ObjectIconFile(object) + "\n" + text + "\n");
    }
    file->WriteString(m_linesLeft);
}

// The Orlimb line may stand before any record. A truncated last record is added with its missing
// fields empty.
void CObjectBox::LoadLixLines(CStdioFile* file)
{
    CString line;
    for (int records = 0;; ++records) {
        if (!ReadLine(file, line)) return;
        if (records == kBoxMostObjects) {
            KeepLinesLeft(file, line);
            return;
        }
        if (line == kOrlimbOn) {
            m_orlimbMode = 1;
            if (!ReadLine(file, line)) return;
        }
        if (line == kOrlimbOff) {
            m_orlimbMode = 0;
            if (!ReadLine(file, line)) return;
        }
        CString name, iconFile, text;
        const BOOL complete = ReadLine(file, name) && ReadLine(file, iconFile) && ReadLine(file, text);
        if (line.IsEmpty()) {
            AddTextObject(text, name, iconFile, FALSE);
        } else {
            CLayerLink* object = AddItemObject(new CEasyPidl(line, TRUE), name, iconFile, FALSE);
            if (ObjectItem(object)->IsEmpty()) {
                // Kept as read, so that the next save does not lose it; shown as vanished.
                *reinterpret_cast<CString*>(object->GetElement()->GetUserData5()) = line;
                object->GetElement()->SetUserFlag(1);
            }
        }
        if (!complete) return;
    }
}

void CObjectBox::KeepLinesLeft(CStdioFile* file, const CString& first)
{
    int recordLines = 0;
    CString line = first;
    do {
        m_linesLeft += line + "\n";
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
