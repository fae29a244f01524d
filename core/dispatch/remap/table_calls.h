// Two calls into the module function table that vlcore makes for itself.
#pragma once

struct Export2D;

// The point converted in place from user to world coordinates as a
// displacement (slot 35); the slot's result, -1 without the table or slot.
int callUcsToWcs(const Export2D* table, double point[3]);
// The product caption (slot 94); "ERROR" without the table or slot.
const char* getAppCaption();
