// The pipe connection command pipeConnect: two picked pipes drawn as
// database parts are joined, straight into one pipe when they lie on one
// line, else with an elbow fitting from the part database to which both
// pipes are shortened or lengthened. A picked part that is no pipe keeps
// its place and gets a new pipe piece at its connection, which joins in its
// stead. After an angled join the command asks for the next pair.
#pragma once

#include <string>

#include "piping/partdb/part_insert.h"
#include "table/export2d.h"

// Two connection parameter values match when both are decimal numbers that,
// scaled by the larger of their powers of ten, lie within 0.5 of each other,
// or else when both exist and are equal byte for byte.
bool connectValuesMatch(const char* a, const char* b);

// The elbow fitting of the join: one id, or two for the user to choose
// from; fixed[i] keeps the fitting's angle as the database gives it.
struct elbowFittingChoice {
  const char* ids[2] = {nullptr, nullptr};
  bool fixed[2] = {false, false};
  int count = 0;
};
// The fitting by pipe A's item id (its first and third character), the
// number of joint parameters, the bend angle (degrees) and whether the
// first parameters differ (a reducing elbow). count 0 when there is none.
elbowFittingChoice elbowFittingFor(const char* itemId, int parameterCount, double bend,
                                   bool reducing);

// 0 after a straight join or a cancelled choice or dialog of the fitting,
// -1 when a pick is cancelled, a negative code after a failure (told, the
// picked entities put back).
int pipeConnectCommand(const Export2D* table);

// Marks connection B of a picked part with a POINT; 0.
int markConnectionB(const Export2D* table);
