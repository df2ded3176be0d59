#pragma once
// The framework layer in one include.
#include <windows.h>
#include "CObject.h"
#include "CString.h"
#include "CPoint.h"
#include "CSize.h"
#include "CRect.h"
#include "CCmdTarget.h"
#include "CGdiObject.h"
#include "CBitmap.h"
#include "CDC.h"
#include "CWnd.h"
#include "CWinApp.h"
#include "CDataExchange.h"
#include "CDialog.h"
