// Small readers of entity lists that the bubble reader shares: the type,
// groups by code, XData applications and their items.
#pragma once

#include <vector>

#include "gcge/GcGePoint2d.h"
#include "resbuf/resbuf16.h"

namespace bubbleEntities {

// Group 0 of the list ("" without one).
const char* typeOf(const resbuf_16* list);
bool isType(const resbuf_16* list, const char* type);
// The first node of the code, null without one.
const resbuf_16* group(const resbuf_16* list, int code);
// The text of the first node of the code, null without one.
const char* text(const resbuf_16* list, int code);
double real(const resbuf_16* list, int code, double fallback);
bool point(const resbuf_16* list, int code, GcGePoint2d& out);
// The 1001 node of the XData application (its name compared without
// case), null without one.
const resbuf_16* application(const resbuf_16* list, const char* name);
// The nodes of an application's XData, up to the next application.
std::vector<const resbuf_16*> items(const resbuf_16* app);
// The first 1000 text of the application's items, null without one.
const char* firstText(const resbuf_16* app);
// The two ends of a LINE (10, 11) or a LEADER (its first and last vertex);
// false when the list has no start.
bool ends(const resbuf_16* list, GcGePoint2d& start, GcGePoint2d& end);

}  // namespace bubbleEntities
