// XData blocks of one application in entity data.
#pragma once

#include "resbuf/resbuf16.h"

// The group is the 1001 group naming the application (case ignored).
bool isXDataApplication(const resbuf_16* rb, const char* application);

// The first 1001 group of the application from the second group on; null
// when there is none.
resbuf_16* findXDataBlock(resbuf_16* data, const char* application);

// The entity data without any XData block of the application (from the
// second group on: its 1001 group, case ignored, and everything up to the
// next 1001 group of another application). Takes the chain, gives it back.
resbuf_16* removeXDataBlock(resbuf_16* data, const char* application);

