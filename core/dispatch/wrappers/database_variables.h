// Direct accessors of the working database's variables. Without a working
// database the getters give 0 (false) and the setters false.
#pragma once

#include "gcdb/gds.h"

double util_getUserR1();
bool util_setUserR1(double value);
double util_getUserR5();
bool util_setUserR5(double value);
int util_getUserI1();
bool util_setUserI1(int value);
double util_getCeltscale();
bool util_setCeltscale(double value);
double util_getDimscale();
double util_getDimtxt();
double util_getDimexo();
double util_getDimdle();
double util_getDimexe();
double util_getDimgap();
double util_getDimasz();
bool util_getDimse1();
bool util_getDimse2();
double util_getPdsize();
double util_getTextsize();
bool util_setTextsize(double value);
bool util_getTilemode();
int util_getCecolor();
int util_getCurrentColorIndex();

// The current layer's name into the current layer buffer (code page 1250
// with escapes, at most 32 bytes); false, the buffer unchanged, when the
// current layer cannot be read.
bool util_getClayer();
inline constexpr int kCurrentLayerBytes = 33;
const char* util_currentLayerName();

// The layer's lineweight code; -1 when the layer table lacks the name or
// cannot be opened.
int util_getLayerLineweight(const char* layerName);

// The factor from one insertion-units code to another; 0 stands for the
// drawing's INSUNITSDEFSOURCE / INSUNITSDEFTARGET. 1 when no factor is known.
double util_unitsConversion(int sourceUnits, int targetUnits);
