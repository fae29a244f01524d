// The XData of building-services objects in a narrow entity-data chain.
//
// KVZ_DATA: 1001 "KVZ_DATA" (application name without regard to case), 1000
// item id (its first character the profession letter; an id of the table
// form "E@" n "x" m is followed by n·m 1000 table values), then 1000 key and
// 1000 value pairs. The pairs end at the first node that is not a 1000 or
// whose follower is not a 1000.
//
// KVZ_INSPT (database part inserts): 1001 "KVZ_INSPT", 1070 variant, then
// per connection point a pair of 1010 points: the point and the point plus
// the connection's direction, in block coordinates relative to the base
// point (the connection at which the part was inserted lies at the origin).
//
// The connection point text (the "_PTS" value, and the item's text in the
// part database): fields separated by line feeds, a carriage return at the
// end of a field dropped; the number of points N, then per point its name
// (at most 124 characters kept), two decimal numbers (8 bits each) and the
// connection letter (the field's first character).
//
// None of the functions frees or copies the caller's chain unless said.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"
#include "piping/partdb/part_records.h"
#include "resbuf/resbuf16.h"

inline constexpr char kKvzDataApp[] = "KVZ_DATA";
inline constexpr char kKvzInsPtApp[] = "KVZ_INSPT";

// The "_TYPE" of straight pipe pieces, tested exactly.
inline constexpr int kKvzTypePipePiece = 387;

// The first node after the item id of the chain's KVZ_DATA section (after
// its table values for an id of the table form), or null: no section, the
// node after the application name is not a 1000, the table form is
// malformed ("E@" not followed by a decimal n, "x" and a decimal m, or a
// count that overflows) or the chain ends before its n·m values. The item
// id (null for an id node without text, which leaves *itemId as it was) is
// given whenever the section has an id node, even when no pair follows.
const resbuf_16* findKvzData(const resbuf_16* chain, const char** itemId = nullptr);
resbuf_16* findKvzData(resbuf_16* chain, const char** itemId = nullptr);

// The value of the first pair from `firstPair` on (a node as findKvzData
// gives) whose key equals the key exactly, case included; null when none.
const char* getDataValue(const char* key, const resbuf_16* firstPair);
// The same with the keys compared without regard to (ASCII) case.
const char* getDataValueNoCase(const char* key, const resbuf_16* firstPair);

// True for an INSERT (entity type in either case) with a KVZ_DATA item id
// whose first character, upper-cased, equals the letter upper-cased (any
// letter for 0). *itemId is set once the letter matched; *type to the
// "_TYPE" value when there is one. A required type (non-zero) must be
// contained in "_TYPE" as a mask, or equal it when `exact`; without "_TYPE"
// only an insert for which no type is required passes.
bool isKvzInsert(const resbuf_16* chain, char letter, int requiredType, const char** itemId,
                 int* type, bool exact);
// isKvzInsert with the exact test.
bool isKvzInsertOfType(const resbuf_16* chain, char letter, int requiredType, const char** itemId,
                       int* type);
// isKvzInsertOfType under the name the route and connection code use: an
// INSERT part of the letter (any for 0) whose "_TYPE" equals the type.
inline bool isPartOfType(const resbuf_16* chain, char letter, int type,
                         const char** itemId = nullptr, int* typeOut = nullptr) {
  return isKvzInsertOfType(chain, letter, type, itemId, typeOut);
}

// Sets, adds or removes one KVZ_DATA pair, the key found as getDataValue
// finds it:
//   found, value given     the value text replaced            1
//   found, null            key and value nodes freed          1
//   not found, null        nothing (also without a section)   2
//   not found, value       a new pair after the section's last pair (after
//                          the id and its table values when there is none),
//                          before whatever node follows        2
//   value given, no section (or a malformed table form)       0
int setDataValue(const char* key, const char* value, resbuf_16* chain);

// The connection points of KVZ_INSPT: for each pair the first point is
// appended to `points` and the second minus the first to `directions`
// (either may be null), both points transformed by the matrix first when
// one is given. False without the section or when a 1001 or the end of the
// chain comes before its first 1010.
bool readConnectionPoints(const resbuf_16* chain, GcGePoint2dArray* points,
                          GcGeVector2dArray* directions, const GcGeMatrix2d* matrix);

// Sets the point and the direction of connection i from the i-th KVZ_INSPT
// pair, for as many pairs and connections as there are. Expects exactly one
// node (the 1070) between the application name and the first pair. True.
bool fillConnectionPoints(partConnectionArray& connections, const resbuf_16* chain);

// The placement of a part insert. The position is group 10 (false without
// one when it is asked for); the direction starts as the X axis turned by
// group 50. KVZ_INSPT is required: its 1070 gives the variant, and the last
// pair whose first point lies at the origin (every coordinate below 1e-10)
// gives the current connection index (0 when none) and, by its second
// point, the connection's direction, by whose angle the direction is then
// turned. The current index and the direction are asked for together.
bool readInsertPlacement(const resbuf_16* chain, int* variant, int* currentIndex,
                         GcGePoint2d* position, GcGeVector2d* direction);

// A new chain 1001 "KVZ_INSPT", 1070 variant, then per point 1010 (point −
// base) and 1010 (point − base + direction); the caller frees it with rbFree.
resbuf_16* makeConnectionPointsData(const GcGePoint2dArray& points,
                                    const GcGeVector2dArray& directions, int variant,
                                    const GcGePoint2d& basePoint);

// Reads one set of points of a connection point text into point records and
// connections (either may be null); both are emptied first. The text is
// *cursor, which is left where the set ended; without one (null cursor or
// null *cursor) it is the chain's "_PTS" value (key without regard to case;
// false when absent). False when the text holds no count. Reading stops
// after N points or at the end of the text; a connection's index is its
// position. With connections and a chain, the chain's KVZ_INSPT then gives
// their points and directions (fillConnectionPoints).
bool parsePointsText(pointRecordArray* records, partConnectionArray* connections,
                     const resbuf_16* chain, const char** cursor, char separator, char trim);

// The index of the first record with the connection letter, or -1.
int findPointRecord(const pointRecordArray& records, char letter);

// One field of a text: false at the end of the text. Otherwise the
// characters up to the separator (at most size − 1 of them) go into the
// buffer, NUL-terminated and without trailing trim characters, and the
// cursor moves past the separator (to the end when there is none).
bool nextToken(const char** cursor, char* buffer, int size, char separator, char trim);
