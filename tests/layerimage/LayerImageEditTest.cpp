#include "LayerImageFixture.h"
