// The builder slots of the module function table.
#pragma once

#include "table/export2d.h"

// Slots 14-19, 23, 24, 47-49, 54, 111, 114 and 126.
void fillBuilderSlots(Export2D& t);
// The walk of the selection buffer: slots 13, 22, 25, 26, 112 and 113.
void fillSelectionWalkSlots(Export2D& t);
