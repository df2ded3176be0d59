#pragma once
// Base64 (standard alphabet, '=' padding) for instance files and item-id lists kept as text.
// Encoded text is always one continuous line; decoding stops silently at the first '=' or
// at the first character outside the alphabet.
#include "CString.h"

CString Base64Encode(const void* pBytes, unsigned int nCount);
int Base64DecodedLength(const CString& text);
int Base64DecodeToBuffer(const CString& text, void* pBuffer, int nBufferSize);
int Base64DecodeLine(const char* pszText, void* pBuffer, int nBufferSize);
BOOL EncodeFileBase64(const char* pszSourcePath, const char* pszDestinationPath);
BOOL DecodeFileBase64(const char* pszSourcePath, const char* pszDestinationPath);
