#pragma once
// The staging folders of pack installations: each a folder of its own right under Temp, named as
// GetTempFileName names a file ("kvp", hexadecimal digits, ".tmp"), so that no staged file meets
// a file of the pack, and a start finds every one that a cut installation left.
#include "CString.h"

// A name under <base>Temp reserved by an empty file of that name, relative to the base folder
// (which ends with a backslash); empty when none could be. madeTemp: whether Temp was made.
CString ReservePackStaging(const CString& baseFolder, BOOL& madeTemp);

// The reserved name becomes the staging folder.
BOOL MakePackStaging(const CString& baseFolder, const CString& staging);

// One installation's staging folder or reserved name, with what it holds.
void RemovePackStaging(const CString& baseFolder, const CString& staging);

// Every staging folder and reserved name under Temp, with what they hold: what installations cut
// short left once nothing records them any more.
void RemoveEveryPackStaging(const CString& baseFolder);

// Whether a path relative to the base folder ("\" or "/" between its parts, one or more) is a
// staging folder's name, or lies inside one.
BOOL IsInPackStaging(const CString& relativePath);
