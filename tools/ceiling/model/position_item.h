// The layout tree of a ceiling: the root (kind posNone), frames (one per
// origin and X axis), rows that follow each other across the ceiling, and
// the elements of a row (beams, filling pieces, panels).
//
// Points are drawing coordinates; widths, lengths and bearings are
// millimetres. The `across` and `along` vectors of rows and elements are
// unit directions times the drawing units per millimetre, so a length in
// millimetres times a vector is a drawing vector; a frame's vectors are
// unit vectors.
//
// Library items are shared with the type libraries: each pointer of a
// position to a precast or steel beam, a filling or a library panel counts
// one use of the item. A position's own panel record counts one use too;
// an own record that no library holds (not resident) is deleted with its
// last use.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"
#include "shared/items/db_item.h"

class ceilingData;
class ceilingLibElement;
class panelsItem;
class previewScene;
class T_rb_container;
struct Export2D;
struct ceilingDescRecord;

enum PositionKind : std::int32_t {
  posNone = 0,
  posFrame = 1,
  posSpace = 2,
  posBeamRow = 3,
  posFillingRow = 4,
  posBeam = 5,
  posFilling = 6,
  posPanelRow = 7,
  posPanel = 8,
};

// Run stamp, group serial and item serial of the output run in which a
// position was last painted.
using ceilingOutputId = std::array<std::uint32_t, 3>;

class ceilingPosItem : public dbItem {
 public:
  static constexpr char className[] = "ceilingPosItem";
  // Answer of the bearing operations for a beam type of another class, and
  // of checkPositionTree for a tree that is not all positions.
  static constexpr int kInconsistent = 27;
  // Answers of assignFilling: the type is no filling, the element has it.
  static constexpr int kNotAFilling = 11;
  static constexpr int kSameFilling = 13;

  ceilingPosItem() = default;
  ~ceilingPosItem() override;

  static dbItem* create();
  // Registers the class under its type name (kept when taken already).
  static bool registerClass();

  // The base dump, then "item type %08X" with the kind.
  void dump(std::string& out, int depth) const override;
  // A new position filled by copyFrom (children are not copied).
  dbItem* newCopy() const override;
  const char* typeName() const override { return className; }

  ceilingPosItem* parentPos() const;
  ceilingPosItem* firstChildPos() const;
  ceilingPosItem* nextPos() const;
  ceilingPosItem* prevPos() const;

  // ---- fields ---------------------------------------------------------------

  PositionKind kind = posNone;
  GcGePoint2d basePoint{0, 0};
  GcGePoint2d startPoint{0, 0};
  GcGePoint2d endPoint{0, 0};
  GcGeVector2d across{1, 0};
  GcGeVector2d along{0, 1};
  ceilingOutputId outputId{};

  // Payload by kind. Interval points (rows, root, frames: two per
  // interval) or clip points (a space).
  std::vector<GcGePoint2d> points;
  double spaceWidth = 0;  // posSpace
  // posBeam: bearings are meaningful only with the override flag.
  bool bearingOverride = false;
  double bearingAtStart = 0;
  double bearingAtEnd = 0;
  double beamLength = 0;
  int templateIndex = -1;  // posFilling, into ceilingData::fillingTemplates
  double turn = 0;         // posPanel: 0, or pi for a half turn

  ceilingLibElement* beamType() const { return beamType_; }
  ceilingLibElement* fillingType() const { return fillingType_; }
  panelsItem* libraryPanel() const { return libraryPanel_; }
  // The own panel record of a posPanel, else null.
  panelsItem* ownPanel() const;

  // Each drops the former reference and counts the new one (a beam counts
  // when it is a prefaBeam or steelBeam, a filling when a fillingItem, a
  // panel when a panelsItem).
  void setBeamType(ceilingLibElement* type);
  void setFillingType(ceilingLibElement* type);
  void setLibraryPanel(ceilingLibElement* panel);
  void setOwnPanel(panelsItem* panel);

  // ---- queries --------------------------------------------------------------

  // Millimetres: a space its width, a beam, filling or panel its type's (or
  // own panel's) width, a row of kind 3, 4 or 7 its widest element (0
  // without elements), any other 0.
  double width() const;
  // A filling its type's bearing width; a beam or filling row the largest
  // of its elements; others 0.
  double fillingBearing() const;
  // Where the following row starts: basePoint + across * width.
  void nextStart(GcGePoint2d& point, GcGeVector2d& direction) const;
  void getFrame(GcGePoint2d& point, GcGeVector2d& direction) const;
  // This position when it is a row, else the nearest row above it.
  ceilingPosItem* rowOf() const;
  bool isFrameAt(const GcGePoint2d& point, const GcGeVector2d& xAxis) const;
  // The axis of a beam (with its bearings), filling or panel: 0, or -1 for
  // another kind (or a beam type of another class).
  int axisEnds(GcGePoint2d& start, GcGePoint2d& end) const;
  // The axis length in millimetres; 0 when there is none.
  double axisLength(double unitsPerMm) const;
  // The bearing of the beam end nearer to the point (the start on a tie):
  // 0, -1 not a beam, 27 a beam type of another class.
  int endBearing(const GcGePoint2d& point, double& bearing, GcGePoint2d& endPoint,
                   bool& isStart) const;
  // endBearing plus half the span's excess over the interval.
  int shownBearing(const GcGePoint2d& point, double& bearing, bool& isStart) const;
  double panelArea() const;
  bool sameIntervals(const ceilingPosItem& other) const;
  bool sameVectors(const ceilingPosItem& other) const;
  // The signed distance in millimetres between two rows; -1 when they are
  // not parallel.
  double rowDistance(const ceilingData& data, const ceilingPosItem& other) const;
  // The description lines of the position (resource texts).
  void infoLines(const ceilingData& data, std::vector<std::string>& lines) const;

  // ---- changes --------------------------------------------------------------

  // Back to posNone: default points and vectors, payload and children
  // dropped; links and outputId stay.
  void clear();
  // clear, then the other's points, vectors, outputId and payload (arrays
  // copied, library and own panel shared), then its kind.
  void copyFrom(const ceilingPosItem& other);
  void setFrame(const GcGePoint2d& point, const GcGeVector2d& xAxis);
  // Rows of kind 3, 4, 7: moves the row and its elements' base points to
  // the other's base point.
  void shiftRowTo(const ceilingPosItem& other);
  // A beam end's bearing (-1 not a beam, 27 another class); the first edit
  // copies the library bearing into both ends.
  int setEndBearing(const GcGePoint2d& point, double value);
  int setShownBearing(const GcGePoint2d& point, double value);
  // A panel's own record renamed, its type name emptied, its thickness
  // set; the library panel dropped; the weight updated. -1 without one.
  int resetPanel(const ceilingData& data, const std::string& name, double thickness);
  // The own panel's weight from the library panel or its own size; -1
  // when there is no own panel. A zero divisor gives weight 0.
  int updatePanelWeight(const ceilingData& data);

  // ---- row layout -----------------------------------------------------------
  // Each clears the item and fills it as a row laid in the strip at the
  // start point (in: where the row starts, out: where the next one does)
  // with the row direction; 0 or a layout code (positionErrorText).

  int laySpace(const ceilingData& data, const ceilingPosItem* predecessor,
               GcGePoint2d& start, const GcGeVector2d& direction, double width);
  int layFillingRow(const ceilingData& data, const ceilingPosItem* predecessor,
                    GcGePoint2d& start, const GcGeVector2d& direction, dbItem* fillingType,
                    int templateIndex);
  // A precast beam (fixed, or its group by the smallest sufficient span), a
  // precast group, a steel group (its first beam) or a steel beam.
  int layBeamRow(const ceilingData& data, const ceilingPosItem* predecessor,
                 GcGePoint2d& start, const GcGeVector2d& direction, dbItem* beamType,
                 bool fixedType);
  // Lays this row and every following row of its frame again; on a code
  // every row is as it was.
  int relayoutFrom(const ceilingData& data);
  // A space's new width (merging into, or splitting off, a next space when a
  // panel row follows); 17 when it cannot grow there.
  int setSpaceWidth(const ceilingData& data, double width);
  // A filling moved along its row, a beam shifted along its axis by its
  // bearings (millimetres).
  int moveAlong(double distance);
  // The offset of a filling element from the nearest end of its row's
  // intervals (see the layout notes); -1 for another kind.
  int fillingOffset(const GcGePoint2d* point, double& offset, double& sign,
                    GcGePoint2d& nearEnd, GcGePoint2d& projected) const;
  // One library item at a point with two directions: 0, or 2.
  int placeSingle(const ceilingData& data, const GcGePoint2d& point, const GcGeVector2d& first,
                  const GcGeVector2d& second, dbItem* item);
  // A filling element takes another filling type (a fillingItem, else 11;
  // 13 when it has it already) and the template; the rows after its row are
  // laid again when the row's width or bearing changed, and a code of that
  // leaves the element as it was. Use counts follow the type.
  int assignFilling(const ceilingData& data, dbItem* type, int templateIndex);
  // A one-piece filling row in local coordinates for a preview: 0, 11, 12.
  int fillingSample(const ceilingData& data, dbItem* fillingType, int templateIndex);

  // ---- panel rows (panel_layout.cpp) -------------------------------------------
  // The same start and results as the rows above; each appends the own
  // panel records it made to ownPanels, in row order.

  // Automatic panels of the width, one per strip interval: 0, 20, 21.
  int layPanelRowByWidth(const ceilingData& data, const ceilingPosItem* predecessor,
                         GcGePoint2d& start, const GcGeVector2d& direction,
                         const std::string& name, const std::string& typeName, double width,
                         double thickness, std::vector<panelsItem*>& ownPanels);
  // Library panels (a panel, or its group chosen by length) per strip
  // interval: 0, 20, 22, 23, 24.
  int layPanelRowByStrips(const ceilingData& data, const ceilingPosItem* predecessor,
                          GcGePoint2d& start, const GcGeVector2d& direction, dbItem* panel,
                          std::vector<panelsItem*>& ownPanels);
  // One free-form panel per piece of the working region in the strip:
  // 0, 20, 21, 22.
  int layPanelRowByRegions(const ceilingData& data, const ceilingPosItem* predecessor,
                           GcGePoint2d& start, const GcGeVector2d& direction,
                           const std::string& name, const std::string& typeName, double width,
                           double thickness, std::vector<panelsItem*>& ownPanels);
  // The pieces of the strip with library panels assigned by length:
  // 0, 20, 21, 22, 23, 24.
  int layPanelRowFromLibrary(const ceilingData& data, const ceilingPosItem* predecessor,
                             GcGePoint2d& start, const GcGeVector2d& direction, dbItem* panel,
                             std::vector<panelsItem*>& ownPanels);
  // Every panel of this row whose own record is ownPanels[i] takes
  // replacements[i] (when it differs) and turns[i], staying centred on its
  // interval. -1 when the lists differ in length.
  int replaceOwnPanels(const std::vector<panelsItem*>& ownPanels,
                       const std::vector<panelsItem*>& replacements,
                       const std::vector<double>& turns);
  // A posPanel takes a library panel of its length (within the length
  // tolerance) and width: 0, 23 (width), 24 (length), -1 (no own record).
  int assignLibraryPanel(const ceilingData& data, panelsItem* panel);

  // ---- output (tools/ceiling/output/) ----------------------------------------

  // The VL_CEILING record of a beam, filling or panel for an entity of the
  // role (0 main, 1 further, 2 description, 3 description that scales);
  // empty for other kinds or without axis ends.
  T_rb_container& makeCeilingXData(T_rb_container& out, int role, const ceilingData& data) const;
  // Paints this position and its children: with a scene into the preview,
  // with a table (and no scene) as drawing entities queued in the open
  // builder cycle; modes 1 and 2 draw the in-place edit indicators. 0, the
  // axis code, or 27.
  int paintItem(ceilingData& data, previewScene* scene, const Export2D* table, int mode,
                GcGePoint2d* points);
  // The indicators of the in-place edits (point mode 1, or 2 for the shown
  // bearing of a beam end); -1 for another kind.
  int paintMoveMarks(ceilingData& data, previewScene& scene, GcGePoint2d points[3]);
  int paintBeamEnd(ceilingData& data, previewScene& scene, GcGePoint2d& point, bool shownBearing);
  int paintSpaceMark(ceilingData& data, previewScene& scene, GcGePoint2d& point);
  // The description records of this position and its descendants.
  int collectDescriptions(const ceilingData& data, std::vector<ceilingDescRecord>& out) const;

 private:
  // The common start of a row operation.
  void startRow(const ceilingData& data, const GcGeVector2d& direction);
  // The span and the default bearing of a beam; false for another class.
  bool beamSpan(double& span, double& defaultBearing) const;
  void dropReferences();

  ceilingLibElement* beamType_ = nullptr;
  ceilingLibElement* fillingType_ = nullptr;
  panelsItem* libraryPanel_ = nullptr;
  panelsItem* ownPanel_ = nullptr;
};

// 27 when the item is null or a node reached from it through next-sibling
// and first-child links is not a position; else 0.
int checkPositionTree(const dbItem* item);
// The order of two positions in the tree: 0 for the same, -1 when b comes
// after a, else 1; positions without a common parent are ordered by their
// frames (0 when either has none).
int comparePositions(const ceilingPosItem* a, const ceilingPosItem* b);

// Removes every entry that is neither the item nor below it.
void keepInSubtree(std::vector<ceilingPosItem*>& selection, const ceilingPosItem* item);
// Every entry replaced by its row; entries without one and repeats removed
// (the first kept).
void selectionToRows(std::vector<ceilingPosItem*>& selection);

// The message of a layout result code and of a panel placement code.
std::string positionErrorText(int code);
std::string panelPlaceErrorText(int code);

// Resource strings of the tree's messages that other parts show.
inline constexpr unsigned kPositionTreeInconsistentText = 4210;
