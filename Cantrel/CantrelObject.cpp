#include "CantrelObject.h"

CCantrelObject::CCantrelObject(CWnd* parent) : CObjectBox(parent, BoxFlavour::Box) {}
