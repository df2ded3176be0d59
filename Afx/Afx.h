#pragma once
// The framework layer in one include.
#include <windows.h>
#include "CObject.h"
#include "CString.h"
#include "CPoint.h"
#include "CSize.h"
#include "CRect.h"
