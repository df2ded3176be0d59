#pragma once
// A downloaded file read with the system's XML document object (MSXML's DOMDocument), and the
// two ways the weather library reads it: a node list of a query, and one value under a node
// (the text of a child, or an attribute named "@name").
#include <windows.h>
#include <msxml2.h>
#include "CString.h"

// A COM interface pointer that releases what it holds.
template <class T>
class CComRef
{
public:
    CComRef() = default;
    ~CComRef() { Reset(); }
    CComRef(const CComRef&) = delete;
    CComRef& operator=(const CComRef&) = delete;

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // Where a call writes the pointer it hands out; what was held is released first.
    T** Out()
    {
        Reset();
        return &m_p;
    }
    void Reset()
    {
        if (m_p) m_p->Release();
        m_p = nullptr;
    }

private:
    T* m_p = nullptr;
};

class CXmlDocument
{
public:
    // The calling thread's COM stays initialised as long as the object lives.
    CXmlDocument();
    ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // A new, empty document object; FALSE when the system cannot make one.
    BOOL Create();
    // Reads the file; FALSE when it is no readable XML. Nothing named inside the file (a
    // document type, an external entity) is fetched.
    BOOL Load(const CString& path);
    // The document element, or null.
    IXMLDOMElement* GetRoot();

    // The nodes that a query finds under a node; FALSE when the query gives no list.
    static BOOL SelectNodes(IXMLDOMNode* node, const char* query, CComRef<IXMLDOMNodeList>& list);
    // The text of the first node a relative query finds, or, for "@name", the attribute's value;
    // empty when nothing is found.
    static CString ValueOf(IXMLDOMNode* node, const char* query);
    // The text of a node itself.
    static CString TextOf(IXMLDOMNode* node);

private:
    HRESULT m_com;
    CComRef<IXMLDOMDocument> m_document;
    CComRef<IXMLDOMElement> m_root;
};
