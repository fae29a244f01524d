// The route items a pipe bounce is made of, as the bounce dialog offers
// them: the straight pipes and the elbows of one producer, material and
// dimension, with the angle each elbow turns, and the choices the dialog's
// lists make of them.
#pragma once

#include <vector>

#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"
#include "kvzdbase/kvz_database.h"
#include "platform/afx/collections.h"
#include "platform/afx/cstring.h"

// One route item that can serve in a bounce (the dialog's IPBitem).
struct bounceRouteItem {
  int itemIndex = 0;  // the numeric id in the database
  int itemType = 0;   // 387 a straight pipe, else an elbow
  int angle = 0;      // whole degrees, signed
  GcGePoint2d pointA, pointB;
  GcGeVector2d directionA, directionB;
  CString name;
};
using bounceRouteItems = CArray<bounceRouteItem>;

namespace bounce {

// Route item types: straight pipes, and the items serving as elbows.
inline constexpr int kStraightPipe = 387;
inline constexpr int kElbow = 899;
// The flag of a route item's record that a straight pipe has and an elbow
// must not have.
inline constexpr unsigned kBounceFlag = 0x8000000;

// The route enumeration's callback: keeps, in the bounceRouteItems of the
// item's user pointer, the straight pipes flagged kBounceFlag and the
// elbows not flagged that turn by 1 to 90 degrees either way, each with
// connections A and B (the connection letter starts the fourth line of a
// point record's text). An elbow's angle is 180 degrees less the turn from
// its direction A to its direction B, rounded half away from zero. Always
// 1: the enumeration goes on.
int routeItemCallback(const kvzDatabase::TRouteItem* item);

// The bounce angles the elbows make, 90 at most: every multiple of an
// elbow's angle up to 90, from the largest down.
std::vector<int> bounceAngles(const bounceRouteItems& items);

// The elbows making the angle: the positions of the elbows whose angle
// divides it, in item order.
std::vector<int> elbowsFor(const bounceRouteItems& items, int angle);

// The elbow list's text of an elbow making the angle, e.g. 4x 15° "name"
// (the degree sign in code page 1250).
CString elbowText(const bounceRouteItem& elbow, int angle);

// The dimension to select for the wanted text: an entry equal to it
// without regard to case wins; until one is met, the entry of the smallest
// number not below the wanted number; else 0. -1 for an empty list.
int chooseDimension(const CStringArray& dimensions, const char* wanted);

}  // namespace bounce
