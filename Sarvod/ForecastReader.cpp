#include "ForecastReader.h"
#include "ForecastText.h"
#include "XmlDocument.h"

namespace {

// More days than any provider forecasts; a feed listing more is cut there.
const long kMostDays = 1000;

// A value of a node, or false when it is longer than any real one.
bool TakeValue(IXMLDOMNode* node, const char* query, CString& value)
{
    value = CXmlDocument::ValueOf(node, query);
    return ForecastText::IsWithinBound(value);
}

bool ReadToday(IXMLDOMNode* node, ForecastToday& today)
{
    return TakeValue(node, "tmp", today.temperature) && TakeValue(node, "obst", today.place) &&
           TakeValue(node, "icon", today.icon);
}

bool ReadDay(IXMLDOMNode* node, ForecastDay& day)
{
    return TakeValue(node, "@t", day.weekday) && TakeValue(node, "hi", day.high) &&
           TakeValue(node, "part[@p=\"d\"]/icon", day.icon);
}

} // namespace

void CForecastReader::Read(const CString& file)
{
    CXmlDocument document;
    if (!document.Create()) {
        m_outcome = kNoDocumentObject;
        return;
    }
    IXMLDOMElement* root = document.Load(file) ? document.GetRoot() : nullptr;
    if (!root) {
        m_outcome = kNotXml;
        return;
    }
    CComRef<IXMLDOMNodeList> list;
    CComRef<IXMLDOMNode> node;
    if (CXmlDocument::SelectNodes(root, "//cc", list) && list->nextNode(node.Out()) == S_OK && node)
        m_forecast.hasToday = ReadToday(node.Get(), m_forecast.today);
    if (CXmlDocument::SelectNodes(root, "//dayf/day", list)) {
        list->nextNode(node.Out());  // the first day is today
        for (long read = 0; read < kMostDays && list->nextNode(node.Out()) == S_OK && node; ++read) {
            ForecastDay day;
            if (ReadDay(node.Get(), day)) m_forecast.days.push_back(day);
        }
    }
    m_outcome = kRead;
}
