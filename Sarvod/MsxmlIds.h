#pragma once
// The class and interface ids of MSXML's document object, which the MinGW import libraries lack.
#include <windows.h>

extern const CLSID CLSID_KavriDOMDocument;
extern const IID IID_KavriIXMLDOMDocument;
