#include "KestruneObject.h"
#include "CivilDate.h"
#include "LayerButton.h"
#include "LayerLink.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
#include "LayerWiring.h"

namespace {

const char* const kMonthNames[12] = { "January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December" };

// The cells act as the widget's own background, without a tab stop: presses drag it, right
// presses open its menu.
constexpr CLayerWiring kCellWiring =
    CLayerWiring().Click(WM_LBUTTONDOWN).DblClick(WM_LBUTTONDBLCLK).RightClick(WM_RBUTTONDOWN);

} // namespace

BEGIN_MESSAGE_MAP(CKestruneObject, CLixObject)
    ON_WM_TIMER()
    ON_COMMAND(IDM_CALENDAR_PREVIOUS, OnPreviousMonth)
    ON_COMMAND(IDM_CALENDAR_NEXT, OnNextMonth)
END_MESSAGE_MAP()

CKestruneObject::CKestruneObject(CWnd* parent) : CLixObject(parent)
{
    SetAlarmSupported(1);
    SetResizable(0);
    SetSkinMenu(1);
    SetAutoHide(0);
}

BOOL CKestruneObject::OnInitDialog()
{
    CLixObject::OnInitDialog();
    SetTimer(IDT_CALENDAR_DAY, 1000, nullptr);
    return TRUE;
}

void CKestruneObject::OnLoadSkin()
{
    m_calendarSkin.Load(*this, GetSkinFolder());
    m_weekdays = GetTradText(GetLanguage(), "TextDays", "MTWTFSS");
}

void CKestruneObject::OnCreateLayers()
{
    CLayerSurface* surface = GetSurface();
    const KestruneButtonSkin& previous = m_calendarSkin.previous;
    const KestruneButtonSkin& next = m_calendarSkin.next;
    m_previous = new CLayerButton(surface, previous.posX, previous.posY, previous.width, previous.width);
    m_next = new CLayerButton(surface, next.posX, next.posY, next.width, next.width);
    m_title = new CLayerStatic(surface, m_calendarSkin.titlePosX, m_calendarSkin.titlePosY, m_calendarSkin.titleWidth,
                               m_calendarSkin.titleHeight);
    for (int index = 1; index <= kCellCount; ++index) {
        CLayerLink* cell = new CLayerLink(surface, 0, 0, 0, 0);
        CLayerElement* element = cell->GetElement();
        element->SetFixed(FALSE);  // the cells move with the container's scroll offset
        cell->SetFocusFrame(1, 255, 0, 0, 0);
        kCellWiring.ApplyTo(element);
        element->Show(FALSE);
        m_cells[index - 1] = cell;
    }
    PlaceGrid();
    ShowToday(LocalDate());
}

void CKestruneObject::OnApplySkin()
{
    for (Written& layer : m_written) layer = Written();  // the skin's styles may have changed
    ApplyButton(m_previous, m_calendarSkin.previous, IDM_CALENDAR_PREVIOUS);
    ApplyButton(m_next, m_calendarSkin.next, IDM_CALENDAR_NEXT);
    m_title->GetElement()->SetPos(m_calendarSkin.titlePosX, m_calendarSkin.titlePosY);
    m_title->GetElement()->Resize(m_calendarSkin.titleWidth, m_calendarSkin.titleHeight);
    PlaceGrid();
    FillMonth(m_todayDay, m_displayedMonth, m_displayedYear);
}

void CKestruneObject::ApplyButton(CLayerButton* button, const KestruneButtonSkin& skin, UINT command)
{
    CLayerElement* element = button->GetElement();
    element->SetPos(skin.posX, skin.posY);
    element->Resize(skin.width, skin.height);
    if (skin.width == 0 || skin.height == 0) {
        element->Show(FALSE);
        return;
    }
    element->Show(TRUE);
    element->SetFixed(TRUE);
    CLayerWiring()
        .Move(WMU_LIX_HOVER)
        .ClickCommand(command)
        .RightClick(WM_RBUTTONDOWN)
        .TabStop(TRUE, FALSE)
        .ApplyTo(element);
    button->SetFocusFrame(skin.focusSize, skin.focusAlpha, skin.focusRed, skin.focusGreen, skin.focusBlue);
    button->SetImage(skin.image, skin.marginLeft, skin.marginTop, skin.marginRight, skin.marginBottom);
    button->SetRollLumPercent(skin.rollLumPercent);
    button->SetImageOnlyOnHover(skin.imageOnlyRoll);
    element->Invalidate();
}

// Cell of row r (0 the header) and column c (0 Monday) at the container's origin plus whole
// cells and margins; the quantisation values of the skin give their size.
void CKestruneObject::PlaceGrid()
{
    Gdiplus::Rect container;
    GetSurface()->GetContainerRect(&container);
    int hStep = GetQuantizeHSize() + GetQuantizeHMargin();
    int vStep = GetQuantizeVSize() + GetQuantizeVMargin();
    for (int index = 1; index <= kCellCount; ++index) {
        int row = (index - 1) / kColumns, column = (index - 1) % kColumns;
        CLayerElement* element = GetCell(index)->GetElement();
        element->SetPos(container.X + column * hStep, container.Y + row * vStep);
        element->Resize(GetQuantizeHSize(), GetQuantizeVSize());
    }
}

SYSTEMTIME CKestruneObject::LocalDate()
{
    SYSTEMTIME now;
    ReadLocalTime(&now);
    if (now.wYear < 1900) {  // a clock that cannot be right: the start of calendar time
        now.wYear = 1970;
        now.wMonth = 1;
        now.wDay = 1;
    }
    return now;
}

void CKestruneObject::ShowToday(const SYSTEMTIME& date)
{
    m_displayedYear = m_todayYear = date.wYear;
    m_displayedMonth = m_todayMonth = date.wMonth;
    m_todayDay = date.wDay;
    FillMonth(m_todayDay, m_todayMonth, m_todayYear);
}

CString CKestruneObject::MonthTitle(int month, int year)
{
    CString title;
    title.Format("%s %d", kMonthNames[month - 1], year);
    for (const char* name : kMonthNames) title.Replace(name, GetTradText(GetLanguage(), CString("Text") + name, name));
    return title;
}

void CKestruneObject::FillMonth(int day, int month, int year)
{
    const CString title = MonthTitle(month, year);
    if (Rewrites(0, Look::Title, title)) {
        m_calendarSkin.title.Apply(m_title, title);
        m_title->GetElement()->Invalidate();
    }
    FillHeader();

    int weekday = CivilDate::Weekday(year, month, 1);  // 0 Sunday
    m_firstCellOffset = (weekday == 0) ? 13 : weekday + 6;
    BOOL todaysMonth = (month == m_todayMonth && year == m_todayYear);
    const int length = CivilDate::MonthLength(year, month);
    for (int index = kFirstDayCell; index <= kCellCount; ++index) {
        const int d = index - m_firstCellOffset;
        CString text;
        if (d >= 1 && d <= length) text.Format("%d", d);
        WriteDayCell(index, text.IsEmpty() ? Look::Empty : (todaysMonth && d == day ? Look::Today : Look::Day), text);
    }
}

BOOL CKestruneObject::Rewrites(int index, Look look, const CString& text)
{
    Written& written = m_written[index];
    if (written.look == look && written.text == text) return FALSE;
    written.look = look;
    written.text = text;
    return TRUE;
}

// Seven letters give one per column, fourteen two; any other text leaves the header as it is.
void CKestruneObject::FillHeader()
{
    int perColumn = m_weekdays.GetLength() / kColumns;
    if (m_weekdays.GetLength() % kColumns != 0 || (perColumn != 1 && perColumn != 2)) return;
    for (int k = 1; k <= kColumns; ++k) {
        const CString letters = m_weekdays.Mid((k - 1) * perColumn, perColumn);
        if (!Rewrites(k, Look::Header, letters)) continue;
        CLayerLink* cell = GetCell(k);
        cell->SetBorder(0, 0, 0, 0, 0);
        cell->SetBackgroundColor(0, 0, 0, 0);
        m_calendarSkin.days.Apply(cell, letters);
        cell->SetBackgroundImage("", 0, 0, 0, 0);
        kCellWiring.ApplyTo(cell->GetElement());
        cell->EnableWindow(FALSE);  // the pointer acts on the widget window itself
        cell->GetElement()->Show(TRUE);
        cell->SetTarget("NULL");
    }
}

// A day cell is cleared before its new look, so that nothing of the one before stays; an empty
// cell is hidden.
void CKestruneObject::WriteDayCell(int index, Look look, const CString& text)
{
    if (!Rewrites(index, look, text)) return;
    CLayerLink* cell = GetCell(index);
    ClearDayCell(cell);
    const KestruneSkin& s = m_calendarSkin;
    if (look == Look::Today) {
        s.today.Apply(cell, text);
        cell->SetBackgroundColor(s.todayRectAlpha, s.todayRectRed, s.todayRectGreen, s.todayRectBlue);
        cell->SetBorder(s.todayFrameSize, s.todayFrameAlpha, s.todayFrameRed, s.todayFrameGreen, s.todayFrameBlue);
        cell->SetBackgroundImage(s.todayImage, 0, 0, 0, 0);
    } else if (look == Look::Day) {
        s.day.Apply(cell, text);
    }
    if (look != Look::Empty) cell->SetTarget("NULL");  // opens nothing: the cell's messages reach the widget
    CLayerElement* element = cell->GetElement();
    const BOOL shown = look != Look::Empty;
    if (element->IsVisible() != shown)
        element->Show(shown);
    else
        element->Invalidate();
}

void CKestruneObject::ClearDayCell(CLayerLink* cell)
{
    cell->SetBorder(0, 0, 0, 0, 0);
    cell->SetBackgroundColor(0, 0, 0, 0);
    cell->SetText("", "Arial", 16, 0, 0, 0, 0, 255, 0, 0, 0);
    cell->SetBackgroundImage("", 0, 0, 0, 0);
    kCellWiring.ApplyTo(cell->GetElement());
    cell->SetTarget("");
}

void CKestruneObject::ShowMonth(int months)
{
    CivilDate::AddMonths(&m_displayedYear, &m_displayedMonth, months);
    if (!IsBrowsingWaiting()) FillMonth(m_todayDay, m_displayedMonth, m_displayedYear);
}

BOOL CKestruneObject::IsBrowsingWaiting() const
{
    MSG next;
    if (!::PeekMessageA(&next, m_hWnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE)) return FALSE;
    const UINT command = LOWORD(next.wParam);
    return command == IDM_CALENDAR_PREVIOUS || command == IDM_CALENDAR_NEXT;
}

void CKestruneObject::OnPreviousMonth() { ShowMonth(-1); }

void CKestruneObject::OnNextMonth() { ShowMonth(1); }

// Only the day of month is compared: the month is filled again when the date changes.
void CKestruneObject::OnTimer(UINT_PTR id)
{
    if (id == IDT_CALENDAR_DAY) {
        SYSTEMTIME date = LocalDate();
        if (date.wDay != m_todayDay) ShowToday(date);
    }
    CLixObject::OnTimer(id);
}
