#pragma once
// Reads a downloaded town-search answer into its towns, on the download job's worker.
#include <vector>
#include "CString.h"

struct Town
{
    CString name;
    CString code;  // empty when the answer's code is no plain name
};

class CTownListReader
{
public:
    enum Outcome { kNotRead, kNoDocumentObject, kNotXml, kRead };

    void Read(const CString& file);

    Outcome GetOutcome() const { return m_outcome; }
    const std::vector<Town>& GetTowns() const { return m_towns; }

private:
    Outcome m_outcome = kNotRead;
    std::vector<Town> m_towns;
};
