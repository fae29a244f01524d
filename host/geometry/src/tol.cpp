#include "gcge/GcGeTol.h"

GcGeTol GcGeContext::gTol;
