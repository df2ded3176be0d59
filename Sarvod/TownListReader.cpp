#include "TownListReader.h"
#include "ForecastText.h"
#include "XmlDocument.h"

namespace {

// More towns than any search finds; an answer listing more is cut there.
const size_t kMostTowns = 1000;

} // namespace

void CTownListReader::Read(const CString& file)
{
    CXmlDocument document;
    if (!document.Create()) {
        m_outcome = kNoDocumentObject;
        return;
    }
    CComRef<IXMLDOMNodeList> towns;
    if (!document.Load(file) || !CXmlDocument::SelectNodes(document.GetRoot(), "//loc", towns)) {
        m_outcome = kNotXml;
        return;
    }
    CComRef<IXMLDOMNode> node;
    while (m_towns.size() < kMostTowns && towns->nextNode(node.Out()) == S_OK && node) {
        Town town = { CXmlDocument::TextOf(node.Get()), CXmlDocument::ValueOf(node.Get(), "@id") };
        // A name or code longer than any real one is no town: it would only burden the list.
        if (!ForecastText::IsWithinBound(town.name) || !ForecastText::IsWithinBound(town.code)) continue;
        if (!ForecastText::IsSafeCode(town.code)) town.code.Empty();
        m_towns.push_back(town);
    }
    m_outcome = kRead;
}
