// The data of one run of a pipe route command: what the route command, its
// dialog and the route drawing share for one profession (E electrical,
// T heating, V air, Z plumbing).
//
// The command makes one object on its stack with the profession letter;
// construction reads the profession's settings (the settings file
// "DAT\pipe_draw.ini", the description styles of "DAT\kvz.ini", the drawing's
// scale, units and linetype scales, the host value KVZ_OFFSET) and the
// linear element table of the profession; destruction writes the options
// and KVZ_OFFSET back, whether the run ended with OK or with cancel.
//
// The object is also the layer-properties cache of the route preview (the
// map it derives from: layer name -> linetype, colour, lineweight).
//
// Lists of pieces and parts hold pointers; pipes, templatePieces, risers and
// branchParts own what they point at (the clear operations delete it),
// conflicts and the pieces of a part do not. Every length the user sets in
// millimetres on paper is held in drawing units.
#pragma once

#include <cstdint>
#include <vector>

#include "gcge/GcArray.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"
#include "piping/partdb/lin_element_table.h"
#include "piping/partdb/part_insert.h"
#include "platform/afx/collections.h"
#include "platform/afx/cstring.h"
#include "shared/rb/rb_container.h"
#include "stores/narrow_stores.h"
#include "table/export2d.h"

// The answers of the route operations.
enum routeStatus : int {
  kRouteOk = 0,
  kRouteNoSolution = 2,    // no corner join
  kRouteBadCurve = 3,      // neither a line segment nor a circular arc
  kRouteEmpty = 4,         // an empty list
  kRouteNotFound = 5,      // the piece is not on the route
  kRouteNotOneRun = 6,     // a branch that is not one continuous run
  kRouteRiserNumbers = 10, // two risers with the same riser number
  kRouteBranchLabels = 11, // two branch parts with the same room and object label
};

// The id a preview entity carries for a piece or a curve: its address, at
// the platform's pointer width.
using routeObjectId = std::intptr_t;
using routeObjectIdList = GcArray<routeObjectId>;

// One layer's properties as the preview caches them.
struct pipeDrawDataKeyProperties {
  CString linetype;
  int colour = 256;
  int lineweight = 1;  // hundredths of a millimetre
};

class CCheckListBox;
class branchTree;
class previewScene;

class pipeDrawData
    : public CMap<CString, const char*, pipeDrawDataKeyProperties, pipeDrawDataKeyProperties&> {
 public:
  using key_properties = pipeDrawDataKeyProperties;
  class piece;
  class routePart;
  struct node;  // route_geometry.h
  using pieceList = GcArray<piece*>;
  using routePartList = GcArray<routePart*>;

  // The settings of branch or riser descriptions, in drawing units.
  struct descStyle {
    CString bubbleLayer;  // the layer of the circle around a description
    CString textLayer;    // the layer of the description text
    double bubbleRadius = 0.0;
    double textHeight = 0.0;
    double widthFactor = 0.0;
    bool bubble = false;  // a circle is drawn
  };

  // Reads the settings (loadDefaults, loadOptions) and makes the run id.
  explicit pipeDrawData(char letter);
  // Writes the options (saveOptions), then deletes the pieces and parts the
  // lists still own.
  ~pipeDrawData();
  pipeDrawData(const pipeDrawData&) = delete;
  pipeDrawData& operator=(const pipeDrawData&) = delete;

  // --- Settings ------------------------------------------------------------
  // The defaults of the profession, the drawing's values and the
  // description styles; empties the route.
  void loadDefaults();
  // The options of the profession's section of pipe_draw.ini.
  void loadOptions();
  // Writes the options and the host value KVZ_OFFSET.
  void saveOptions();

  // The second store bound to pipe_draw.ini and the section; null when the
  // path or the section is empty.
  prf_store2* iniStore(const char* section);
  // The first store opened on pipe_draw.ini and the section; null when it
  // cannot be opened.
  prf_store* optionStore(const char* section);
  // The third store bound to kvz.ini and "DIM_DESC_" with the letter; null
  // when the path is empty.
  prf_store2* dimDescStore();

  // --- Lists and parts -----------------------------------------------------
  // Delete every piece of the list and empty it.
  void clearPipes();
  void clearTemplatePieces();
  // Deletes every riser and branch part and empties both lists and the
  // part chains.
  void clearParts();
  // The source curves are not made again (they stay erased).
  void dropSourceChains();
  // Queues the kept chains again (slot 15): the source chains, the other
  // chains and, withParts, the part chains, in list order.
  void emitKeptChains(const Export2D* table, bool withParts);
  // Puts every kept source chain on the layer: a name, or the id of a
  // string of the resource module when its value is below 0x10000 (as
  // MAKEINTRESOURCE makes it). A shared chain is copied first. A chain
  // without a layer is reported as an internal failure; the next one is
  // still changed.
  void changeTemplateInputLayer(const char* layer);
  void changeTemplateInputLayer(unsigned stringId);
  // Empties out, then appends every riser (risersList) or branch part whose
  // pieces hold the piece; firstOnly examines the list's first part only.
  void collectParts(const piece* p, routePartList& out, bool risersList, bool firstOnly) const;
  // Empties out, then appends collectParts of every piece (duplicates kept).
  void collectPartsOf(const pieceList& list, routePartList& out, bool risersList,
                      bool firstOnly) const;
  bool hasParts() const { return !risers.isEmpty() || !branchParts.isEmpty(); }
  void clearPartChains() { partChains.removeAll(); }

  // --- Bundle --------------------------------------------------------------
  // Appends the element row; false for a row outside the table or already
  // in the bundle.
  bool addUsedType(int row);
  bool addUsedTypeByName(const char* name);
  // Removes the row's first occurrence; false when absent.
  bool removeUsedType(int row);
  bool removeUsedTypeByName(const char* name);
  void usedTypes(GcArray<int>& out) const { out = bundle; }
  void clearUsedTypes() { bundle.removeAll(); }

  // --- Pipe type list (route_type_list.cpp) -------------------------------
  // One item per element row in row order (its name, the row index as item
  // data), ticked when the row is in the bundle; the column as wide as the
  // widest name plus 20 pixels.
  void fillTypeList(CCheckListBox& list);
  // The bundle from the ticked items in list order (names the table lacks
  // and repeats skipped); a longer bundle empties the conflicts. True when
  // the bundle changed; otherwise the crossings are emptied and false.
  bool readTypeList(CCheckListBox& list);
  // Moves the item one place down or up together with its element row in
  // the table (which writes itself back); the moved item stays selected and
  // keeps its tick. False when the item has no row or the table refuses.
  bool moveType(CCheckListBox& list, int index, bool down);

  double& getReductionOffset() { return reductionOffset; }
  bool& getReductionPaint() { return reductionPaint; }
  CString& getNbranchDesc() { return nbranchDesc; }

  // --- Pieces (route_piece.h) ---------------------------------------------
  // applyToList on the pipes, or on the template pieces when there are no
  // pipes; 0.
  int applyToPieces(const piece& values, const CString& varies, int ignored,
                    const double& realMarker);
  // Appends the pipes of the type name.
  void piecesOfType(pieceList& out, const char* name);
  // For every picked id in order, the first of the template pieces, then
  // the pipes, that is the object (appended to pieces) or holds it as a
  // curve (appended to curves); ids that match nothing are dropped.
  void findPieces(const routeObjectIdList& picked, pieceList& pieces,
                  GcGeCurve2dPtrArray& curves) const;
  // Gives every new piece the properties of the old piece it overlaps most
  // (by the template curves they share, weighted by length); with
  // keepTypeAndDimension a new piece keeps a pipe type and dimension of its
  // own. 0.
  int inheritProperties(pieceList& newPieces, const pieceList& oldPieces,
                        bool keepTypeAndDimension);
  // Merges the pieces of each branch (name and flow side) of the source
  // (the template pieces when null) into one new piece, appended to groups
  // (the caller deletes them); for every member the pair (its group, the
  // member) is appended to groupOf and memberOf. 0, or 6 as soon as a
  // branch's curves are not one chain (the groups made so far are in
  // groups).
  int groupBranches(pieceList& groups, pieceList& groupOf, pieceList& memberOf,
                    const pieceList* source = nullptr);
  // The heating route check: fills conflicts; 0, 6 (name: the branch), 10
  // (two risers of one number; name: the number) or 11 (two branch parts of
  // one label; name: the label).
  int checkRoute(CString& name);
  // Takes every riser and branch part that carries the piece out of the
  // conflicts (each of its entries); how many entries went.
  int clearConflictsOf(const piece* p);

  // --- Preview tests -------------------------------------------------------
  // Only while conflicts are highlighted: the part is a conflict.
  bool isConflict(const routePart* part) const;
  // Radius 0: the point is a marked crossing (exactly). Otherwise the point
  // lies inside the circle of |2 radius| around a marked crossing.
  bool isNearMarkedCrossing(double radius, const GcGePoint2d& point) const;

  // --- Reductions ----------------------------------------------------------
  // The reduction part is ready and reductions are drawn.
  bool reductionReady() const { return reductionReady_ && reductionPaint; }
  void setReductionReady(bool ready) { reductionReady_ = ready; }
  bool isReductionPartReady() const { return reductionReady_; }
  // The reduction part of the profession ("TAP0000-0014" T, "VCS0000-0048"
  // V, "ZAV0000-0010" Z, none for E), or null.
  static const char* reductionItemId(char letter);
  // Loads and generates the reduction part anew; when that works and it has
  // a connection A, the part is ready. Its block is defined by the first
  // placeReduction after this call, into the builder run that is open then,
  // and later reductions of that run share it: a later builder run prepares
  // the part again before it places reductions. False when not made ready
  // (the ready flag is then left as it was).
  bool prepareReduction(const Export2D* table);
  // Places the reduction part with its connection A at the point, facing
  // the direction, with the text as its property 3, and queues its insert:
  // the part's insert status (0, or 3 when it has no geometry or the builder
  // does not take it).
  int placeReduction(const GcGePoint2d& point, const GcGeVector2d& direction, const char* text,
                     const Export2D* table);

  // --- Parallel pipes (route_pipes.cpp) ------------------------------------
  // Replaces the pipes by the template offset once per bundle row, spaced
  // pipeSpacing apart and symmetric about the axis: corners closed, cut
  // where the pipes cross (not near a marked crossing), one piece per
  // curve with the row's names and layer (a curve that repeats one of the
  // pipe's pieces dropped), joined, with the template's properties. The
  // flag (may be null) is set when a pipe has another piece or node count
  // than the template. 0.
  int buildPipes(bool* changedTopology);
  // Joins pieces of the list that meet at a node of exactly two curves:
  // the curves move into the piece that comes first; emptied pieces are
  // deleted and leave the list. Nothing changes while joinPiecesEnabled
  // (route_pipes.h) is clear. 0.
  static int joinPieces(pieceList& list);

  // --- Input (route_selection.cpp) -----------------------------------------
  // Reads the selection buffer: the template from its lines, arcs, circles
  // and polylines (cut at their crossings except at the marked ones, the
  // point appended to them when given), each piece with the defaults'
  // properties that do not vary; in heating the risers and branch parts
  // (when the first object was one) attached to the template and the
  // risers numbered; everything else held to be written back. 0 with a
  // template, else 4.
  int readSelection(const Export2D* table, const piece& defaults, const GcGePoint2d* crossing);
  // Every selected piece's straight run (findStraightRun) into out, a piece
  // already there not walked again; 0.
  int extendToStraightRuns(const pieceList& selected, pieceList& out);
  // Appends the pieces of the piece's straight run (pipes and template
  // pieces of its type name joined end to end along one direction, through
  // crossings, up to a bend or a free end) that out lacks; 0, or 5 when the
  // piece is not one chain of its type or has not two ends.
  int findStraightRun(const piece* p, pieceList& out);

  // --- Heating network (route_network.cpp) --------------------------------
  // The connections of the template: every piece one chain (else 6), at
  // most three curves at a node, each piece an end piece (at a part) or a
  // through piece (between pieces, ends shared) whose description and flow
  // side an end piece carries; 7 or 8 for a fault. 0 without parts.
  int checkHeatingNetwork();
  // The flow sides from the picked part (the first riser, or branch part):
  // the start pieces split into two sides, a tree of pieces grown from
  // each side's far point, numbered and lettered; the start pieces "A".
  // side: 1 puts a single start on the second side (mode 1); mode 1 gives
  // both trees that side. 0, 5 (no shared end), 7 / 8 (a piece with fewer
  // / more than two free ends), 12 (more than two starts), 13 (none).
  int assignFlowSides(int side, int mode);
  // Grows the node: every free piece with a free end at its point becomes
  // a child (taken, its other end the child's point) and is grown in turn.
  void buildBranchTree(branchTree& node, const std::vector<GcGePoint2dArray>& ends,
                       std::vector<int>& used);

  // --- Drawing (route_draw.cpp) --------------------------------------------
  // Flags of draw.
  enum drawFlags : int {
    kDrawZoom = 1,       // the preview zoomed to its extents
    kDrawEntities = 2,   // the preview's entities rebuilt
    kDrawOverlay = 4,    // the direction arrows rebuilt
    kDrawConflicts = 8,  // conflicts shown
  };
  // With a scene: the preview blocks defined again and the conflict flag
  // taken from the flags. With a table: the route written (reduction part,
  // keys of risers and branch parts, the parts, the pipes). With a scene
  // and the flags: the entities (junction markers of a template without
  // pipes, the parts, the pieces), the arrows and the zoom.
  void draw(previewScene* scene, const Export2D* table, int flags);
  // The preview after a failed route check: entities, arrows, conflicts.
  void repaintAfterCheck(previewScene* scene) {
    draw(scene, nullptr, kDrawEntities | kDrawOverlay | kDrawConflicts);
  }

  // --- Output (route_xdata.cpp) --------------------------------------------
  // Flags the end of every pipe that touches a pipe of a larger dimension
  // and gives it the text "small/large"; both flags are cleared first. 0.
  int markReductions();
  // With riserDescDraw: the riser number of every riser as a text beside
  // its outline, on the side away from its first piece (with a circle when
  // the riser style has one).
  void drawRiserDescriptions(const Export2D* table);
  // One text (and a circle with the bubble) at one end of every run of
  // pieces sharing a type, a description and a flow side: the pipes, or
  // with parts the template pieces, where "A" is not written. A null table
  // computes and writes nothing.
  void drawBranchDescriptions(const Export2D* table);

  // --- Fields --------------------------------------------------------------
  double drawingScale = 0.0;       // slot 32 (100 at 1:100)
  double ltScale = 0.0;            // LTSCALE
  double celtScale = 1.0;          // CELTSCALE
  double pipeSpacing = 0.0;        // KVZ_OFFSET in drawing units
  std::uint32_t unitsPerMetre = 0; // slot 33
  char profession = 0;
  CString iniPath;         // ...\DAT\pipe_draw.ini
  CString optionsSection;  // "pipeDrawData_" and the letter
  CString riserPrefix;
  CString nbranchDesc;
  CString descIniPath;     // ...\DAT\kvz.ini
  prf_store store;
  linElementTable elements;
  pieceList pipes;
  pieceList templatePieces;
  bool eraseSource = false;
  bool branchDescDraw = true;
  bool riserDescDraw = true;
  GcArray<int> bundle;  // element rows drawn side by side
  bool startsAtRiser = false;
  CString variesText;
  double reductionOffset = 10.0;  // millimetres on paper
  bool reductionPaint = false;
  routePartList conflicts;  // not owned
  partInsert reductionPart;
  GcGePoint2dArray crossings;
  GcGePoint2dArray markedCrossings;
  CString runId;
  bool highlightConflicts = false;
  std::int32_t riserPosition = 0;
  rbContainerArray sourceChains;
  rbContainerArray otherChains;
  rbContainerArray partChains;
  routePartList branchParts;
  routePartList risers;
  descStyle branchStyle;
  descStyle riserStyle;

 private:
  prf_store2 iniStore_;
  prf_store2 dimDescStore_;
  bool reductionReady_ = false;
};

// The run id of a time in seconds: its low 32 bits, then its high 32 bits,
// each as eight upper-case hexadecimal digits.
CString makeRunId(std::int64_t seconds);
// The clock of the run ids (seconds since 1970); null restores the system's.
using runIdClock = std::int64_t (*)();
void setRunIdClock(runIdClock clock);
