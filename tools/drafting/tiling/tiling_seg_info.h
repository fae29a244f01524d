// The segment of a tiling (facing): one line segment or circular arc of a
// boundary with the tiling properties that belong to it. Segments that
// follow one another form a chain through prev and next (never circular:
// a closed boundary gives a chain whose tail ends where its head starts);
// one chain becomes one drawn tiling line.
//
// A segment is an item of the item tree (registered as
// "tilingSegmentInformation") so that the tiling dialog's list shows and
// edits it. Its chain links are its own: the item tree's sibling links are
// dbItem::next() and dbItem::prev(), which the chain fields hide.
#pragma once

#include <string>

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGePoint2d.h"
#include "resbuf/resbuf16.h"
#include "shared/entities/ent_props.h"
#include "shared/items/db_item.h"
#include "shared/rb/rb_container.h"
#include "table/export2d.h"
#include "table/find_export2d.h"

class tilingSegInfo;
using tilingSegArray = GcArray<tilingSegInfo*>;

// The label modes of a segment (property 3).
enum tilingLabelMode { kTilingNoLabel = 0, kTilingLabel = 1, kTilingLeaderLabel = 2 };

class tilingSegInfo : public dbItem {
 public:
  static constexpr char className[] = "tilingSegmentInformation";
  // The properties of the item.
  enum { kPropNumber = 0, kPropTop = 1, kPropBottom = 2, kPropLabelMode = 3, kPropEndClosing = 4 };
  // The largest height the drawing keeps (a 16-bit XData group), and the
  // largest type number likewise.
  static constexpr int kMaxHeight = 32767;
  static constexpr int kMaxTypeId = 32767;

  // A default segment: no curve, range 0 to 1200, the label "(1200)".
  tilingSegInfo();
  // Deletes the curve and lets go of the source data; neighbours that
  // still point at the segment lose the link.
  ~tilingSegInfo() override;

  // Registers the class (a default segment) under its type name; false
  // when the name is taken. The module registers it when it loads.
  static bool registerClass();

  // --- The item
  // 4: the generic walks cover number, top, bottom and label mode; the end
  // closing (4) is served by get and set all the same.
  int propertyCount() const override;
  bool getProperty(int index, dbValue& value) const override;
  // Refused: the number; a height below 0 or above kMaxHeight; a label
  // mode other than 0 to 2; the end closing of a segment with both
  // neighbours; a value that is no integer.
  bool setProperty(int index, const dbValue& value) override;
  // Label modes 0 to 2: strings 431 to 433. End closing of a segment with
  // a free end: 0 string 462, 1 string 461; of a segment with both
  // neighbours: 0 an empty text. Anything else has no caption.
  bool valueCaption(int index, int value, std::string* caption) const override;
  // A new default segment with this one's number, range and label flags.
  dbItem* newCopy() const override;
  const char* typeName() const override;

  // --- Range and label
  // "(top)" when bottom is 0, else "(top - bottom)(bottom)".
  static std::string makeLabel(int bottom, int top);
  std::string makeLabel() const { return makeLabel(bottom, top); }
  // bottom := the smaller, top := the larger value; label := makeLabel().
  void setRange(int a, int b);
  // 0 no label, 1 label, 2 label with leader (leader without labelOn reads 0).
  int labelMode() const;
  // False, nothing changed, for a mode outside 0 to 2.
  bool setLabelMode(int mode);

  // --- The chain of this segment
  tilingSegInfo* chainHead();
  tilingSegInfo* chainTail();
  const tilingSegInfo* chainHead() const;
  const tilingSegInfo* chainTail() const;
  void setChainOffset(double value);
  void setChainTypeName(const char* name);
  void setChainTypeId(int id);
  // Every "%%U" (underline code) is removed from the id first.
  void setChainRoom(const char* id);
  bool chainContains(const tilingSegInfo* segment) const;
  // Turns the chain round: every curve reversed, its ends and its links
  // swapped; the old tail becomes the head.
  void reverseChain();
  // The segment has no neighbour on one side at least.
  bool hasFreeEnd() const { return !prev || !next; }

  // Deletes every segment of the array (each taken out of an item tree
  // first) and empties it.
  static void deleteSegments(tilingSegArray& segments);

  // --- Segments read from the drawing (tiling_readers.cpp)
  // The segments of one curve (a composite gives one per piece, linked into
  // one chain), with the tiling data of the entity's XData when it has
  // them. isTiling tells whether the XData hold a tiling's records. False,
  // nothing appended, when a piece is no line segment or circular arc.
  static bool fromCurve(const GcGeCurve2d& curve, const resbuf_16* xdata, tilingSegArray& out,
                        bool* isTiling = nullptr);
  // The segments of an entity: LINE, ARC, LWPOLYLINE (of segments and
  // arcs) and CIRCLE (two half arcs in one chain); each keeps the entity
  // data as its sourceData. False, nothing appended, for any other entity.
  static bool load(const resbuf_16* data, tilingSegArray& out, bool* isTiling = nullptr);
  // One single-segment chain per pair of consecutive points.
  static bool fromPoints(const GcGePoint2dArray& points, tilingSegArray& out);

  // --- Layout (tiling_layout.cpp)
  // Joins chains whose free ends meet, reversing chains where needed; the
  // list's order changes. Every segment of every chain must be in the list.
  static void rebuild_connected(tilingSegArray& segments);
  // Lays out every chain of the list at the distance from its curves (0:
  // the curves themselves): end closings, labels and the tiling line with
  // its XData go to `output` in creation order. With probe only turns the
  // chains so that a positive distance shortens their contour. False, and
  // *error set, when the offset of a chain failed (that chain gives
  // nothing). The table gives the dimension and text style.
  static bool save(tilingSegArray& segments, double distance, double textHeight,
                   double widthFactor, GcArray<T_rb_container>& output,
                   const entProps& lineProps, bool isNew, bool probe, bool* error = nullptr,
                   const Export2D* table = findExport2D());

  // --- Fields
  GcGeCurve2d* curve = nullptr;  // owned: a line segment or a circular arc
  bool labelOn = false;
  bool leader = false;
  int bottom = 0;
  int top = 1200;
  std::string label;             // code page 1250
  std::string roomId;            // empty: not linked to a room
  double offset = 0.0;           // distance of the tiling line, drawing units
  GcGePoint2d startPoint;        // the ends of curve in its direction
  GcGePoint2d endPoint;
  tilingSegInfo* prev = nullptr;  // chain neighbours, not owned
  tilingSegInfo* next = nullptr;
  std::string tilingTypeName;    // name of the tiling type (the item's typeName() is its class)
  int typeId = 0;                // tile library id; 0 and 1 mean no type
  T_rb_container sourceData;     // the entity data the segment was read from
  int endClosing = 0;            // 1: an open end of the chain is closed back to the boundary
  int number = 0;                // 1-based position in the command's list
};
