#pragma once
// The host's own texts, read from <App>\Kavri.Trad in the section of the language. They have no
// built-in wording: a missing key gives the empty text. A message longer than one value holds
// goes on in a second key (its advice, "<Key>Advice"), joined to it as a paragraph of its own.
#include "CString.h"

class CHostTexts
{
public:
    enum Id
    {
        DlgControlPanel,
        MenuNewLix, MenuShowAll, MenuHideAll, MenuControlPanel, MenuLoadAtStartup, MenuAbout, MenuExit,
        MenuActivate, MenuUnActivate, MenuLoadLix, MenuUnLoadLix, MenuDelete, MenuShow, MenuHide,
        ListRef, ListName, ListVersion, ListNbLix, ListLoaded, ListLixID, ListTitle, ListHide, ListAlarm,
        MsgPackLoadedOK, MsgPackLoadedKO, MsgBadFileName, MsgUnloadLixBeforeInstall, MsgPackBusy,
        MsgSettingsMissing, MsgSettingsDamaged, MsgSettingsNotWritten, MsgSettingsInUse,
        MsgWidgetsNotStaged, MsgWidgetsUnreadable,
        MsgSaveFailed,
        MsgPackFinished, MsgPackRolledBack, MsgPackUnresolved, MsgPackIncomplete, MsgPackMoreMissing, MsgPackSetAside,
        MsgPackNotUndone,
        About,  // "MsgAbout1" to "MsgAbout5" joined
        kCount
    };

    // Reads every text again; the title's "%VERSION%" becomes the host's version.
    void Load(const CString& applicationFolder, int language);
    const CString& Get(Id id) const { return m_texts[id]; }

    // One lookup; "NULL" in any letter case gives the empty text.
    static CString Read(const CString& applicationFolder, int language, const char* key,
                        const char* defaultText = "");

private:
    CString m_texts[kCount];
};
