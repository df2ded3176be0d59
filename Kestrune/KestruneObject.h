#pragma once
// The calendar widget: a month as a grid of six weeks starting on Monday under a row of weekday
// letters, a title with the month and year, today in a style of its own, and Previous and Next
// buttons that browse the months. A one-second check brings it back to today's month when the
// date changes.
#include "KestruneSkin.h"
#include "LixObject.h"
#include "LixMessages.h"

class CLayerButton;
class CLayerLink;
class CLayerStatic;

const UINT IDM_CALENDAR_PREVIOUS = 6003;
const UINT IDM_CALENDAR_NEXT = 6004;

class CKestruneObject : public CLixObject
{
public:
    explicit CKestruneObject(CWnd* parent);

    // The grid: 7 columns (Monday first) by 7 rows, the weekday header first.
    static const int kColumns = 7;
    static const int kRows = 7;
    static const int kCellCount = kColumns * kRows;
    // Cells are numbered from 1, row by row: 1 to 7 the header, 8 to 49 the six weeks.
    static const int kFirstDayCell = kColumns + 1;

    BOOL OnInitDialog() override;
    void OnCreateLayers() override;
    void OnLoadSkin() override;
    void OnApplySkin() override;

    // Writes the title, the header and the day cells of the month; day is today's day of month.
    void FillMonth(int day, int month, int year);

    CLayerStatic* GetTitleLayer() const { return m_title; }
    CLayerLink* GetCell(int index) const { return m_cells[index - 1]; }
    CLayerButton* GetPreviousButton() const { return m_previous; }
    CLayerButton* GetNextButton() const { return m_next; }
    int GetDisplayedYear() const { return m_displayedYear; }
    int GetDisplayedMonth() const { return m_displayedMonth; }
    // The cell index before day 1 of the displayed month: day d sits at offset + d.
    int GetFirstCellOffset() const { return m_firstCellOffset; }
    // The title of a month: its name in the widget's language, a blank and the year.
    CString MonthTitle(int month, int year);

protected:
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnPreviousMonth();
    afx_msg void OnNextMonth();
    DECLARE_MESSAGE_MAP()

private:
    // What a layer of the month (0 the title, then the cells) was last written with. A layer is
    // written again only when its look or its text changes: browsing to the next month touches
    // the cells that differ, and shows or hides a cell's window only when it comes or goes.
    enum class Look { Unwritten, Title, Header, Empty, Day, Today };
    struct Written
    {
        Look look = Look::Unwritten;
        CString text;
    };

    // The local date from the widgets' clock; a year before 1900 reads as 1 January 1970.
    SYSTEMTIME LocalDate();
    // Makes the date today and shows its month.
    void ShowToday(const SYSTEMTIME& date);
    void ShowMonth(int months);
    // Whether a Previous or Next of this widget waits next in the queue: a run of them (a held
    // key, a program's burst) is filled once, by its last.
    BOOL IsBrowsingWaiting() const;
    void ApplyButton(CLayerButton* button, const KestruneButtonSkin& skin, UINT command);
    void PlaceGrid();
    void FillHeader();
    // TRUE when the layer must be written with the look and text (and notes them as written).
    BOOL Rewrites(int index, Look look, const CString& text);
    void WriteDayCell(int index, Look look, const CString& text);
    void ClearDayCell(CLayerLink* cell);

    CLayerButton* m_previous = nullptr;
    CLayerButton* m_next = nullptr;
    CLayerStatic* m_title = nullptr;
    CLayerLink* m_cells[kCellCount] = {};
    int m_displayedYear = 1970, m_displayedMonth = 1;
    int m_firstCellOffset = 0;
    int m_todayYear = 1970, m_todayMonth = 1, m_todayDay = 1;
    KestruneSkin m_calendarSkin;
    CString m_weekdays;
    Written m_written[kCellCount + 1];
};
