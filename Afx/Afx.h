#pragma once
// The framework layer in one include.
#include <windows.h>
#include "CObject.h"
#include "CString.h"
#include "CPoint.h"
#include "CSize.h"
#include "CRect.h"
#include "POSITION.h"
#include "CPtrList.h"
#include "CObList.h"
#include "CPtrArray.h"
#include "CFileException.h"
#include "CFile.h"
#include "CStdioFile.h"
#include "COleDateTime.h"
