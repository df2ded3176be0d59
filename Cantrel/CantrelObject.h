#pragma once
// The box widget: a box of shortcuts on the desktop that holds only the object box. The user
// fills it by dropping files, folders, shell items and text on it, then renames, re-icons,
// reorders and removes the objects through their menu. A new box is empty.
#include "ObjectBox.h"

class CCantrelObject : public CObjectBox
{
public:
    explicit CCantrelObject(CWnd* parent);
};
