#include "HostTexts.h"
#include "HostFiles.h"
#include "ProfileReader.h"

namespace {

// In the order of CHostTexts::Id, up to the joined about text.
const char* const kKeys[CHostTexts::About] = {
    "DlgControlPanel",
    "MenuNewLix", "MenuShowAll", "MenuHideAll", "MenuControlPanel", "MenuLoadAtStartup", "MenuAbout", "MenuExit",
    "MenuActivate", "MenuUnActivate", "MenuLoadLix", "MenuUnLoadLix", "MenuDelete", "MenuShow", "MenuHide",
    "ListRef", "ListName", "ListVersion", "ListNbLix", "ListLoaded", "ListLixID", "ListTitle", "ListHide", "ListAlarm",
    "MsgPackLoadedOK", "MsgPackLoadedKO", "MsgBadFileName", "MsgUnloadLixBeforeInstall", "MsgPackBusy",
    "MsgSettingsMissing", "MsgSettingsDamaged", "MsgSettingsNotWritten", "MsgSettingsInUse",
    "MsgWidgetsNotStaged", "MsgWidgetsUnreadable",
    "MsgSaveFailed",
    "MsgPackFinished", "MsgPackRolledBack", "MsgPackUnresolved", "MsgPackIncomplete", "MsgPackMoreMissing", "MsgPackSetAside",
    "MsgPackNotUndone",
};

const char* const kAboutKeys[] = { "MsgAbout1", "MsgAbout2", "MsgAbout3", "MsgAbout4", "MsgAbout5" };

// The messages that say what happened in their own key and what to do in their advice key.
const struct
{
    CHostTexts::Id id;
    const char* key;
} kAdviceKeys[] = {
    { CHostTexts::MsgSettingsInUse, "MsgSettingsInUseAdvice" },
    { CHostTexts::MsgPackUnresolved, "MsgPackUnresolvedAdvice" },
    { CHostTexts::MsgPackSetAside, "MsgPackSetAsideAdvice" },
    { CHostTexts::MsgPackNotUndone, "MsgPackNotUndoneAdvice" },
};

void AppendParagraph(CString& text, const CString& paragraph)
{
    if (paragraph.IsEmpty()) return;
    if (!text.IsEmpty()) text += "\n\n";
    text += paragraph;
}

} // namespace

CString CHostTexts::Read(const CString& applicationFolder, int language, const char* key, const char* defaultText)
{
    return CProfileReader::ReadText(applicationFolder + HostFiles::kTradFile, CProfileReader::TradSection(language),
                                    key, defaultText, CProfileReader::kNullAnyCase);
}

void CHostTexts::Load(const CString& applicationFolder, int language)
{
    for (int id = 0; id < About; ++id) m_texts[id] = Read(applicationFolder, language, kKeys[id]);
    for (const auto& advice : kAdviceKeys) AppendParagraph(m_texts[advice.id], Read(applicationFolder, language, advice.key));
    m_texts[DlgControlPanel].Replace("%VERSION%", HostFiles::kVersion);
    m_texts[About].Empty();
    for (const char* key : kAboutKeys) m_texts[About] += Read(applicationFolder, language, key);
}
