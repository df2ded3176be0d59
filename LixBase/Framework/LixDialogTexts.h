#pragma once
// The translated texts of the framework's small dialogs: each dialog names, per control, the key
// it reads from the widget library's translation file and the English text it falls back to.
#include <cstddef>
#include "CString.h"

class CWnd;

// One text of a dialog; control id 0 stands for the window caption.
struct LixDialogText
{
    int controlId;
    const char* key;
    const char* defaultText;
};

class CLixDialogTexts
{
public:
    // Reads section "FR" for language 1 and "EN" otherwise; "NULL" empties the control.
    CLixDialogTexts(const CString& tradFile, int language);

    CString Lookup(const char* key, const char* defaultText) const;

    template <std::size_t N>
    void Apply(CWnd& dialog, const LixDialogText (&texts)[N]) const
    {
        for (const LixDialogText& text : texts) ApplyOne(dialog, text);
    }

private:
    void ApplyOne(CWnd& dialog, const LixDialogText& text) const;

    CString m_tradFile;
    int m_language;
};
