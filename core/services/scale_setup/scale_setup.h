// Preparing a drawing for the product once: the template drawing's
// definitions brought in, then the variables, limits, environment values
// and dimension styles that depend on the drawing units and the dimension
// scale.
#pragma once

#include "gcdb/GcDbObjectId.h"

class GcDbDatabase;

// Reads the template drawing and inserts it whole into the working drawing;
// the working drawing's "Standard" text style then takes the template's
// font, sizes and flags. False when the file cannot be read or inserted.
bool insertTemplateDrawing(const char16_t* path);

// The drawing's variables for its units (cached for the running command)
// and the dimension scale, in a fixed order; a variable, style or command
// that fails is skipped.
void setupDrawingForScale(double dimensionScale);

// The text style "Standard" of a database; a null id when the table cannot
// be opened or has no such style.
GcDbObjectId findStandardTextStyle(GcDbDatabase* database);

// "x,y": the characters up to the first that is neither a digit nor "."
// give x, the next character is skipped, the following run of digits and
// "." gives y.
void parsePoint2d(const char* text, double& x, double& y);

// The values that differ between a drawing in metres (units 1) and any
// other units (millimetres).
struct scaleSetupParameters {
  const char* lowerLeft;
  const char* upperRight;
  double userR5;
  double lengthFactor;
  double gridAndSnap;
  short insertionUnits;
};
const scaleSetupParameters& scaleSetupParametersFor(int units);

// The resource string printed when the set-up is done.
inline constexpr unsigned kStrSetupDone = 10014;
