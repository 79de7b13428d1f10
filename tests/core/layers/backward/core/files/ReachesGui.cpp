// The headless core reaching a window.
#include "gui/form/CNorvaneForm.h"
