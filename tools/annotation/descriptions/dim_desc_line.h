// Where the description line of a dimension description runs: the routes
// it crosses, the profession it describes and its two ends. All geometry
// in world coordinates.
#pragma once

#include "annotation/descriptions/dim_desc_items.h"
#include "annotation/descriptions/dim_desc_settings.h"
#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGeVector2d.h"

struct dimDescLine {
  GcGePoint2d free;      // the free end (the picked point, moved as the rules say)
  GcGePoint2d far;       // the far end, beyond the last crossing
  GcGePoint2d first;     // A: the crossing nearest the free end
  GcGePoint2d last;      // B: the crossing farthest from it
  GcGeVector2d along;    // W: unit vector from the routes towards the free end
  GcGeVector2d across;   // R: the line's direction as first found
  char profession = 0;   // the letter of the run (0: none known)
};

// The crossings of the line through the picked point with the routes: the
// direction is the normal of the first route at its point nearest to the
// picked point (with `angleZero`, the user Y axis where the routes are
// oblique to both user axes). Every item gets its crossing (the one
// nearest the point) or stays uncrossed. False when no route gives a
// nearest point. `ucsToWcs` gives the user axes.
bool findDimDescCrossings(std::vector<dimDescItem>& items, const GcGePoint2d& picked, bool angleZero,
                          const GcGeMatrix2d& ucsToWcs, GcGePoint2d& projected, GcGeVector2d& across);

// Keeps the crossed routes of the command's profession: with routes of two
// or more professions the command letter must be one of them (false
// otherwise); routes without a description stay. The run's profession.
bool chooseDimDescProfession(std::vector<dimDescItem>& items, char commandLetter, char& profession);

// Orders the crossed items from the picked point on and places both ends.
void placeDimDescEnds(std::vector<dimDescItem>& items, const GcGePoint2d& picked,
                      const GcGeVector2d& across, const dimDescSettings& settings, dimDescLine& line);
