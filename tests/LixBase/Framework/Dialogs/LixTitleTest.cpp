// The title dialog run modally: initial text and focus, edits read back on Enter, Escape keeping
// the title, texts of any length, translated texts.
#include <gtest/gtest.h>
#include <string>
#include "Afx.h"
#include "LixResource.h"
#include "LixTitle.h"
#include "ModalDriver.h"
#include "TradFileFixture.h"

namespace {

class LixTitleTest : public TradFileFixture
{
protected:
    // Runs the dialog: the script notes what it opened with, types the text when one is given,
    // and ends the run with the key.
    INT_PTR Run(CLixTitle& dialog, UINT closingKey, const char* typed = nullptr)
    {
        ModalDriver driver([&](HWND window) {
            HWND edit = ::GetDlgItem(window, IDC_TITLE_TEXT);
            // Keyboard focus exists only in the active window; under a loaded parallel run
            // another test process may hold the activation.
            m_active = ::GetActiveWindow() == window;
            m_focusOnEdit = ::GetFocus() == edit;
            m_shownText = ModalDriver::TextOf(edit);
            m_caption = ModalDriver::TextOf(window);
            m_ok = ModalDriver::TextOf(::GetDlgItem(window, IDOK));
            m_cancel = ModalDriver::TextOf(::GetDlgItem(window, IDCANCEL));
            if (typed != nullptr) ::SetWindowTextA(edit, typed);
            ModalDriver::PressKey(window, closingKey);
        });
        INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(driver.Ran());
        EXPECT_FALSE(driver.WasForcedClosed());
        return result;
    }

    bool m_active = false;
    bool m_focusOnEdit = false;
    CString m_shownText, m_caption, m_ok, m_cancel;
};

TEST_F(LixTitleTest, OpensWithTheTitleFocusedAndEnterTakesTheEdit)
{
    CLixTitle dialog(0, MissingTrad(), "My clock");
    EXPECT_EQ(IDOK, Run(dialog, VK_RETURN, "Kitchen clock"));

    if (m_active) {
        EXPECT_TRUE(m_focusOnEdit);
    }
    EXPECT_STREQ("My clock", m_shownText);
    EXPECT_STREQ("Kitchen clock", dialog.GetText());
}

TEST_F(LixTitleTest, EscapeKeepsTheTitle)
{
    CLixTitle dialog(0, MissingTrad(), "My clock");
    EXPECT_EQ(IDCANCEL, Run(dialog, VK_ESCAPE, "Kitchen clock"));
    EXPECT_STREQ("My clock", dialog.GetText());
}

// The title has no length limit of its own: long texts go both ways whole.
TEST_F(LixTitleTest, LongTextsPassWhole)
{
    std::string initial(600, 'a');
    std::string typed(1500, 'b');
    CLixTitle dialog(0, MissingTrad(), initial.c_str());
    EXPECT_EQ(IDOK, Run(dialog, VK_RETURN, typed.c_str()));
    EXPECT_EQ(initial, std::string(m_shownText));
    EXPECT_EQ(typed, std::string(dialog.GetText()));
}

TEST_F(LixTitleTest, TextsComeFromTheLanguageSectionWithTheAlarmCaptionAsDefault)
{
    CString trad = WriteTrad(
        "[EN]\n"
        "BtnOK=NULL\n"
        "[FR]\n"
        "DlgTitle=Titre\n"
        "BtnOK=Valider\n"
        "BtnCancel=Annuler\n");
    struct Case
    {
        int language;
        CString file;
        const char *caption, *ok, *cancel;
    } cases[] = {
        {1, trad, "Titre", "Valider", "Annuler"},
        {0, trad, "Lix Alarm", "", "Cancel"},
        {0, MissingTrad(), "Lix Alarm", "OK", "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        CLixTitle dialog(c.language, c.file, "");
        EXPECT_EQ(IDCANCEL, Run(dialog, VK_ESCAPE));
        EXPECT_STREQ(c.caption, m_caption);
        EXPECT_STREQ(c.ok, m_ok);
        EXPECT_STREQ(c.cancel, m_cancel);
    }
}

} // namespace
