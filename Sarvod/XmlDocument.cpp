#include "XmlDocument.h"
#include "MsxmlIds.h"

#include <oleauto.h>
#include <string>

namespace {

// A BSTR of an ANSI text, freed with the object.
class CBstr
{
public:
    explicit CBstr(const char* text)
    {
        int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
        std::wstring wide(length > 0 ? length : 1, L'\0');
        ::MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
        m_bstr = ::SysAllocString(wide.c_str());
    }
    ~CBstr() { ::SysFreeString(m_bstr); }
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;
    operator BSTR() const { return m_bstr; }

private:
    BSTR m_bstr;
};

CString FromBstr(BSTR text)
{
    if (!text) return CString();
    int length = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    CString result;
    if (length > 1) {
        std::string narrow(length, '\0');
        ::WideCharToMultiByte(CP_ACP, 0, text, -1, &narrow[0], length, nullptr, nullptr);
        result = narrow.c_str();
    }
    return result;
}

CString AttributeOf(IXMLDOMNode* node, const char* name)
{
    CComRef<IXMLDOMNamedNodeMap> attributes;
    CComRef<IXMLDOMNode> attribute;
    if (node->get_attributes(attributes.Out()) != S_OK || !attributes) return CString();
    CBstr key(name);
    if (attributes->getNamedItem(key, attribute.Out()) != S_OK || !attribute) return CString();
    VARIANT value;
    ::VariantInit(&value);
    CString text;
    if (attribute->get_nodeValue(&value) == S_OK && ::VariantChangeType(&value, &value, 0, VT_BSTR) == S_OK)
        text = FromBstr(value.bstrVal);
    ::VariantClear(&value);
    return text;
}

} // namespace

CXmlDocument::CXmlDocument() : m_com(::CoInitialize(nullptr)) {}

CXmlDocument::~CXmlDocument()
{
    m_root.Reset();
    m_document.Reset();
    if (SUCCEEDED(m_com)) ::CoUninitialize();
}

BOOL CXmlDocument::Create()
{
    m_root.Reset();
    if (::CoCreateInstance(CLSID_KavriDOMDocument, nullptr, CLSCTX_ALL, IID_KavriIXMLDOMDocument,
                           reinterpret_cast<void**>(m_document.Out())) != S_OK)
        return FALSE;
    m_document->put_async(VARIANT_FALSE);
    m_document->put_validateOnParse(VARIANT_FALSE);
    m_document->put_resolveExternals(VARIANT_FALSE);
    return TRUE;
}

BOOL CXmlDocument::Load(const CString& path)
{
    if (!m_document) return FALSE;
    CBstr file(path);
    VARIANT source;
    ::VariantInit(&source);
    source.vt = VT_BSTR;
    source.bstrVal = file;
    VARIANT_BOOL loaded = VARIANT_FALSE;
    return m_document->load(source, &loaded) == S_OK && loaded == VARIANT_TRUE;
}

IXMLDOMElement* CXmlDocument::GetRoot()
{
    if (!m_root && m_document) m_document->get_documentElement(m_root.Out());
    return m_root.Get();
}

BOOL CXmlDocument::SelectNodes(IXMLDOMNode* node, const char* query, CComRef<IXMLDOMNodeList>& list)
{
    CBstr text(query);
    return node && node->selectNodes(text, list.Out()) == S_OK && list;
}

CString CXmlDocument::ValueOf(IXMLDOMNode* node, const char* query)
{
    CComRef<IXMLDOMNode> found;
    CBstr text(query);
    if (!node || node->selectSingleNode(text, found.Out()) != S_OK || !found) return CString();
    if (query[0] == '@') return AttributeOf(node, query + 1);
    return TextOf(found.Get());
}

CString CXmlDocument::TextOf(IXMLDOMNode* node)
{
    BSTR text = nullptr;
    if (!node || node->get_text(&text) != S_OK) return CString();
    CString result = FromBstr(text);
    ::SysFreeString(text);
    return result;
}
