// The application object of a library that needs nothing beyond CLixApp. A library with an
// application class of its own defines LixApp() and its object itself, and the linker then
// leaves this file out.
#include "LixApp.h"

namespace {
CLixApp theLixApp;
}

CLixApp& LixApp() { return theLixApp; }
