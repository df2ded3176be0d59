#pragma once
// The one typed path to skin, data and translation files: private-profile reads with the
// system's rules. The files are parsed once into the module's shared cache (CProfileCache) and
// parsed again when they change on disk, so edits and a newly chosen skin are seen by the next
// lookup.
#include "CString.h"

class CProfileReader
{
public:
    // A string value holds at most 257 characters (read into 258 with the terminator).
    static const int kValueBufferSize = 258;

    // The integer of the key, or the default for a missing file, section or key, or for a
    // number past the coordinates of the system's windows (CNumberText).
    static int ReadInt(const CString& file, const CString& section, const CString& key, int nDefault);
    // A skin's integer: as ReadInt, a measure kept to what a screen can show (CSkinMeasure).
    static int ReadSkinInt(const CString& file, const CString& section, const CString& key, int nDefault);

    // How the value "NULL", which stands for the empty text, is recognised: widgets compare it
    // exactly, the host in any letter case.
    enum NullRule { kNullExact, kNullAnyCase };

    // The text of the key, or the default, with "NULL" read as the empty text.
    static CString ReadText(const CString& file, const CString& section, const CString& key,
                            const CString& strDefault, NullRule rule = kNullExact);

    // As ReadText, without the "NULL" rule.
    static CString ReadRawText(const CString& file, const CString& section, const CString& key,
                               const CString& strDefault);

    // Translation sections: "FR" for language 1, "EN" for any other value.
    static const char* TradSection(int language) { return language == 1 ? "FR" : "EN"; }
};
