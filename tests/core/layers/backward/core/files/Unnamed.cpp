// A file that leaves out the layer of a header of its own folder.
#include "Paths.h"
#include "core/base/Clock.h"
