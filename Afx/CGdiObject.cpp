#include "CGdiObject.h"

CGdiObject::~CGdiObject() { DeleteObject(); }

