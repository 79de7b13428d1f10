#pragma once

// A base header that reaches the claim document: a back include.
#include "core/claim/CNorvaneDoc.h"
