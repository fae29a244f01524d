// Small readers and writers of drawing variables that the drawing set-up
// and the built-in cases pass to tool modules. All go through the variable
// wrappers.
#pragma once

// AREA and PERIMETER as reals, 0 when they do not read as reals.
double queryArea();
double queryPerimeter();
// Any real variable, 0 when it does not read as a real.
double getRealVariable(const char* name);
void setRealVariable(double value, const char* name);
// A variable read as a real and truncated, or an integer variable as it is;
// 0 when it reads as neither.
int getIntegerVariable(const char* name);
// OSMODE as a 16- or 32-bit integer, else 0; written back as a 16-bit one.
int saveOsmode();
void restoreOsmode(int value);
// VIEWCTR (z = 0) in world coordinates, in a process-wide buffer of three
// doubles that keeps its last value when VIEWCTR cannot be read.
const double* queryViewCenter();
// The host environment value TBL_TYPE as an integer (C conversion), 0 when
// absent.
long getTableType();
