#pragma once
// A widget kind's own items of its context menu, as a table: each item where it goes, its kind
// (a command, a label, a separator or a submenu) with its state, and its text. The framework
// appends its items after OnBuildMenu, so a kind's table there fills the top of the menu from
// position 0; a table given in OnAppendMenu can place items after the framework's commands.
#include <cstddef>
#include "LixObject.h"

// Where an item goes: at a position (past the end: at the end), or right after the item of a
// command (at the end when the menu has no such item).
struct LixMenuPlace
{
    int position;
    UINT after;  // 0: the position holds
};

constexpr LixMenuPlace MenuAt(int position) { return { position, 0 }; }
constexpr LixMenuPlace MenuAfter(UINT command) { return { 0, command }; }

// A submenu's handle as the command of an MF_POPUP item; the menu then owns the submenu.
inline UINT_PTR SubMenuCommand(HMENU subMenu) { return reinterpret_cast<UINT_PTR>(subMenu); }

struct LixMenuItem
{
    LixMenuPlace place;
    UINT flags;            // MF_STRING, MF_SEPARATOR or MF_POPUP, with MF_GRAYED or MF_CHECKED
    UINT_PTR command;      // 0 for a separator or a label; SubMenuCommand for MF_POPUP
    const char* textKey;   // the translation key of the text; nullptr: `text` as it stands
    const char* text;      // the text when the translation lacks the key (nullptr: the key)
};

void InsertLixMenuItem(CLixObject& lix, CMenu& menu, const LixMenuItem& item);

// The items in the order of the table, each placed in the menu as the earlier ones left it.
template <std::size_t N>
void InsertLixMenuItems(CLixObject& lix, CMenu& menu, const LixMenuItem (&items)[N])
{
    for (const LixMenuItem& item : items) InsertLixMenuItem(lix, menu, item);
}
