#pragma once
// The refresh-period submenu of the widgets that fetch something at a period the user picks: a
// table of choices, each a command, its period and its text (a translation key, or the text as
// it stands), gives the submenu, its check marks and the period of a command.
#include <cstddef>
#include "LixObject.h"

struct LixRefreshChoice
{
    UINT command;
    int period;
    const char* text;
    bool translated;
};

// The submenu, for the caller to insert into the widget's menu (which then owns it).
template <std::size_t N>
HMENU BuildRefreshMenu(CLixObject& lix, const LixRefreshChoice (&choices)[N])
{
    CMenu menu;
    menu.CreatePopupMenu();
    for (const LixRefreshChoice& choice : choices)
        menu.AppendMenu(MF_STRING, choice.command,
                        choice.translated ? lix.GetTradText(lix.GetLanguage(), choice.text, choice.text)
                                          : CString(choice.text));
    return menu.Detach();
}

// Checks the choice of the period and clears the others.
template <std::size_t N>
void CheckRefreshChoice(CMenu* menu, const LixRefreshChoice (&choices)[N], int period)
{
    for (const LixRefreshChoice& choice : choices)
        menu->CheckMenuItem(choice.command, MF_BYCOMMAND | (period == choice.period ? MF_CHECKED : MF_UNCHECKED));
}

// The period of a command of the table, or the fallback for another command.
template <std::size_t N>
int RefreshChoicePeriod(const LixRefreshChoice (&choices)[N], UINT command, int fallback)
{
    for (const LixRefreshChoice& choice : choices)
        if (choice.command == command) return choice.period;
    return fallback;
}

// A period read from an instance file: none (0) when not above 0, and never below the shortest
// period the menu offers, so that an edited or hostile file cannot make a widget fetch at every
// tick of its timer.
template <std::size_t N>
int FloorRefreshPeriod(const LixRefreshChoice (&choices)[N], int period)
{
    if (period <= 0) return 0;
    int shortest = 0;
    for (const LixRefreshChoice& choice : choices)
        if (choice.period > 0 && (shortest == 0 || choice.period < shortest)) shortest = choice.period;
    return period < shortest ? shortest : period;
}
