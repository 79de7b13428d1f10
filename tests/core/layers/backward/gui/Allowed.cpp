// Forward includes only: the check has nothing to say about this file.
#include "core/claim/CNorvaneDoc.h"
#include "render/PageRenderer.h"
#include "ui_Allowed.h"
