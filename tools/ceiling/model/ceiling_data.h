// The one holder of a ceiling under design: the five type libraries with
// their folder locks, the boundaries and the layout tree, the origin and
// axis of the layout, the dialog and description settings, the units and
// scales of the drawing and the layer properties of the preview. The
// ceiling dialog embeds one for its life; the library editor makes one for
// a single library kind.
//
// Everything runs on the command thread; the function table is fetched
// where it is needed (findExport2D), and without it the stores, paths and
// units stay empty or zero and no lock is taken.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/filling_template.h"
#include "ceiling/library/panel_items.h"
#include "ceiling/model/ceiling_boundary.h"
#include "ceiling/model/description_settings.h"
#include "ceiling/model/library_guard.h"
#include "ceiling/model/position_item.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"
#include "shared/geometry/bnd_builder.h"
#include "stores/narrow_stores.h"

class previewScene;
class T_rb_container;
struct entProps;
struct resbuf_16;
class GcGeEntity2d;

// Selection ids and block ids of the ceiling previews.
namespace ceilingPreviewId {
inline constexpr std::intptr_t kUnselectable = -1;
inline constexpr std::intptr_t kFixed = -2;  // offset loops, outline edges not to select
inline constexpr std::intptr_t kXArrow = -3;
inline constexpr std::intptr_t kFrameMark = -4;
inline constexpr std::intptr_t kYArrow = -5;
inline constexpr std::intptr_t kSpaceCross = -101;
inline constexpr std::intptr_t kXArrowBlock = -102;
inline constexpr std::intptr_t kYArrowBlock = -103;
// Reference curves, ten a block, from -1000 down.
inline constexpr std::intptr_t kFirstReferenceBlock = -1000;
inline constexpr int kMaxReferenceCurves = 10000;
}  // namespace ceilingPreviewId

class ceilingData {
 public:
  // refreshPreview flags.
  static constexpr int kRefreshZoom = 0x01;
  static constexpr int kRefreshItems = 0x02;
  static constexpr int kRefreshRebuild = 0x04;
  static constexpr int kRefreshOffsetLoops = 0x08;
  static constexpr int kRefreshSelectableEdges = 0x10;
  static constexpr int kRefreshFrameMarks = 0x20;
  static constexpr int kRefreshUnselectable = 0x40;
  static constexpr int kRefreshYArrow = 0x80;

  // modeFlags bits.
  static constexpr std::uint32_t kPanelsMode = 1;
  static constexpr std::uint32_t kBeamsMode = 2;
  static constexpr std::uint32_t kSaveLibraries = 4;

  // settingsBits.
  static constexpr std::uint32_t kActiveBeamLibraryMask = 0x0F;   // 0 precast, 1 steel
  static constexpr std::uint32_t kActivePanelViewMask = 0xF0;     // 0..2
  static constexpr std::uint32_t kFillingLongerInterval = 1u << 8;
  static constexpr std::uint32_t kPanelsLongerInterval = 1u << 9;
  static constexpr std::uint32_t kPanelsTrimMask = 3u << 10;
  static constexpr std::uint32_t kBeamsPreviewFull = 1u << 12;

  // Layer properties as the layer map gives them.
  struct key_properties {
    std::string lineType;
    int colour = 256;
    int lineWeight = 1;
  };

  // The output run: stamp, group serial, item serial.
  struct runWords {
    std::uint32_t stamp = 0;
    std::uint32_t group = 0;
    std::uint32_t item = 0;
  };

  // Constructs the stores, roots and guards, registers the item classes,
  // loads (and locks) the libraries of the active kinds and resets.
  ceilingData(bool panelsMode, bool beamsMode, int libType = -1);
  // Saves the libraries, resets, releases the locks.
  ~ceilingData();
  ceilingData(const ceilingData&) = delete;
  ceilingData& operator=(const ceilingData&) = delete;

  // Whether the kind 16..20 is loaded and saved by this holder.
  bool isActiveKind(int kind) const;
  ceilingLibraryGuard& guard(int kind);
  const ceilingLibraryGuard& guard(int kind) const;
  ceilingLibRoot& libraryRoot(int kind);

  // The INI store over the settings file with the section; null when it
  // cannot be opened.
  prf_store* openIniStore(const char* section);
  // The settings store with its file and section; null when either is empty.
  prf_store2* openSettingsStore(const char* section);

  // The dialog settings and the three description records (false at once
  // for a null store; see the callers for the result).
  bool loadSettings(prf_store2* store);
  bool saveSettings(prf_store2* store);

  // Reads the libraries of the active kinds (locking their folders first);
  // one message box names those that did not read.
  void loadLibraries();
  // Writes the libraries held exclusively (when kSaveLibraries is set); one
  // message box names those that could not be written; releases the locks.
  void saveLibraries();
  // One message box naming the active libraries held read-only.
  void warnReadOnlyLibraries();

  // A new ceiling: paths, templates, no boundaries, default origin and
  // settings, units and scales of the drawing, first panel action active.
  void reset();
  // The origin at the lower-left corner of the boundaries' box, the X axis
  // its width; true.
  bool fitOriginToBoundaries();
  // Before output: the application block in the stand-alone host, the
  // arrow blocks, dimension and text styles.
  void prepareDrawing();

  // ---- boundaries --------------------------------------------------------------

  // The box of every record's offset loop (or outline).
  ceilingBox boundaryExtents(bool useOffsetLoops) const;
  // The offset shared by the listed outline edges: true when at least one
  // has an offset and all are equal.
  bool commonEdgeOffset(const std::vector<const GcGeCurve2d*>& edges, double& value) const;
  // Sets and clears tag bits of the listed outline edges (or of all).
  bool setEdgeTags(const std::vector<const GcGeCurve2d*>& edges, std::uint32_t set,
                   std::uint32_t cleared, bool allEdges);
  // boundaryNest from the offset loops; false when one was refused.
  bool rebuildWorkingRegion();
  // The pieces of the working region in the strip at the base point with
  // the direction (its length the strip's width): each region in
  // millimetres in a frame whose X axis is the direction, with its origin
  // in drawing coordinates. False without a working region.
  bool stripRegions(const GcGePoint2d& basePoint, const GcGeVector2d& direction,
                    std::vector<std::unique_ptr<bndBuilder>>& regions,
                    std::vector<GcGePoint2d>& origins) const;
  void copyBoundaries(ceilingBoundaryList& into) const;
  void pushBoundarySnapshot();
  bool restoreBoundaries(const ceilingBoundaryList& snapshot);
  void undoBoundaries();
  void dropLastSnapshot();
  bool canUndoBoundaries() const { return !boundarySnapshots.empty(); }
  void clearBoundaryUndo();

  // The intervals of the strip at the base point (width in drawing units,
  // towards the left of the direction, or the right with axisReversed),
  // two points each on the strip's first edge: in the longer-interval mode
  // where either edge lies inside, else where both do; against the
  // outlines, or the working region with the tags of the outline edges.
  void stripIntervals(const GcGePoint2d& basePoint, const GcGeVector2d& direction, double width,
                      std::vector<GcGePoint2d>& points, bool longerIntervals,
                      bool useWorkingRegion, std::vector<std::uint32_t>* tags = nullptr) const;
  // Mode 0 joins intervals whose gap is shorter than the length, mode 1
  // drops intervals shorter than it.
  static void closeShortGaps(std::vector<GcGePoint2d>& points, double length, int mode);
  // Adds a closed boundary: 0 done (or cancelled by the user), 1 a record or
  // the working region did not rebuild, 2 not closed, 4 refused.
  int setBoundary(const GcGeCompositeCurve2d& curve);
  // The offset of the listed outline edges (or all); on failure every
  // offset goes back to 0 and the answer is false.
  bool setEdgeOffset(const std::vector<const GcGeCurve2d*>& edges, double offset, bool allEdges);

  // The cached layer properties of a layer (from the layer map on first
  // use; "CONTINUOUS", 256 and 1 when the map does not know it).
  const key_properties& layerPropertiesOf(const std::string& layer);

  // ---- the layout tree -------------------------------------------------------

  // True when no frame under the root has a row.
  bool isLayoutEmpty() const;
  // Where a new row goes: its predecessor (or null), start point and direction.
  void rowInsertPoint(const ceilingPosItem* selected, ceilingPosItem*& predecessor,
                      GcGePoint2d& point, GcGeVector2d& direction) const;
  // Links a laid row: before the row of the selected position (2 without
  // one), or as the last row of the frame at the current origin and axis
  // (made when missing); then lays rows again (from the new row with
  // relayout, else from the selected row). A code unlinks the row again.
  int insertRow(ceilingPosItem* row, ceilingPosItem* selected, bool relayout);
  // The filling type and template for every selected filling element of
  // the tree, later ones first (other positions are skipped): 0, 13 when an
  // element had the type already (the others still take it), or the first
  // other code, which stops.
  int assignFilling(dbItem* type, const std::vector<ceilingPosItem*>& selection, int templateIndex);
  // Deletes the selected elements and rows, later ones first, laying the
  // following rows again where widths change; a code puts back what was
  // being removed.
  int removePositions(const std::vector<ceilingPosItem*>& selection);
  // ---- panels mode (panel_layout.cpp, panel_matching.cpp) ----------------------

  // Puts a laid row into the space row of the target (split so that the
  // rest stays a space), or without a target after the last row of the
  // frame at the current origin and axis: 0, or 3 (no row at the target),
  // 4 (the target is no space), 5 (the row is wider), 6 (the rest could
  // not be laid). A code leaves the tree as it was.
  int placePanelRow(ceilingPosItem* row, ceilingPosItem* target);
  // Deletes the selected panels and rows, later ones first; a row's place
  // becomes a space joined with the spaces beside it, so no row moves. 6
  // (the space could not be laid) puts back what was being removed.
  int removePanelPositions(const std::vector<ceilingPosItem*>& selection);
  // The mark of a panel number: 0, or 1 for 0 or a number with more digits
  // than the panel description allows (text untouched).
  int formatPanelNumber(unsigned number, std::string& text) const;
  // The first mark from the start number on (wrapping to 1) that no panel
  // of the active action has: 0, 1 none free or no number can be
  // formatted, 2 no active action.
  int nextFreePanelName(unsigned start, std::string& text) const;
  // 1 when a panel of the active action has the mark, 0 when none has, 2
  // without an active action.
  int panelNameTaken(const std::string& mark) const;
  // Matches each own panel record with a panel of the active action or
  // makes it a new one with the next free mark: per panel the record to
  // use, the turn (0 or pi) and a flag (0 found, 1 made). 0, 2 (no active
  // action), 7 (a record that is no panel) or the code of
  // nextFreePanelName; a code takes back the records it made and leaves
  // the out lists empty.
  int matchPanelActions(unsigned start, const std::vector<panelsItem*>& ownPanels,
                        std::vector<panelsItem*>& replacements, std::vector<double>& turns,
                        std::vector<int>& flags, bool automatic);

  // Lays the rows from `first` on again, the first from the given start and
  // direction (null: from its predecessor or its frame).
  int relayoutRows(ceilingPosItem* first, const GcGePoint2d* start,
                   const GcGeVector2d* direction) const;

  // Starts an output run (the current time, serials 0) and paints the whole
  // tree: into the scene, or with the table as drawing entities
  // (tools/ceiling/output/).
  int emitPositions(previewScene* scene, const Export2D* table);
  // The VL_CEILING record of a description dimension (kind 4 beams, 2
  // fillings).
  T_rb_container& makeDescriptionXData(T_rb_container& out, int kind, int role) const;
  // A curve into the scene in the properties of the record, by-layer values
  // resolved through the layer map; the scene's answer.
  bool paintCurve(previewScene& scene, const entProps& props, GcGeEntity2d* curve,
                  std::intptr_t owner, bool intoBlock, bool copy);
  // An entity chain into the scene by its kind; false for a kind it does
  // not know.
  bool paintEntity(previewScene& scene, const resbuf_16* entity, bool intoBlock, bool copy);
  // The beam and filling descriptions and the panel marks of the ceiling,
  // in the open builder cycle; nothing with a scene.
  void outputDescriptions(previewScene* scene, const Export2D* table);
  // Rebuilds the preview scene by the kRefresh flags (without
  // kRefreshRebuild only the zoom is honoured); always true.
  bool refreshPreview(previewScene& scene, int flags);
  // The description of the selected positions into the scene's notes:
  // false (and nothing shown) for an empty selection, a first position
  // without lines, or positions that differ.
  bool selectionInfo(previewScene& scene, const std::vector<ceilingPosItem*>& selection) const;

  // ---- members ---------------------------------------------------------------

  prf_store iniFile;
  prf_store2 settingsFile;
  bool paintUnselectable = false;
  std::unordered_map<std::string, key_properties> layerProperties;
  runWords outputRun;
  prefaRootBeam prefaRoot;
  steelRootBeam steelRoot;
  fillingRootItem fillingRoot;
  panelsRootItem panelsRoot;
  panelsAcRootItem panelActionsRoot;
  std::uint32_t modeFlags = 0;
  int libType = -1;
  // Kinds 16, 17, 18, 19, 20.
  ceilingLibraryGuard guards[5];
  ceilingPosItem positions;
  std::string iniPath;
  std::string templatePath;
  ceilingBoundaryList boundaries;
  bndBuilder boundaryNest;
  std::vector<ceilingBoundaryList> boundarySnapshots;
  GcGePoint2d origin{0, 0};
  GcGeVector2d xAxis{1, 0};
  bool axisReversed = false;
  std::uint32_t settingsBits = 0;
  std::string lastFillingTemplate;
  ceilingLibItem* activePanelAction = nullptr;
  double unitsPerMm = 0;
  double drawingScale = 0;
  double ltScale = 0;
  double celtScale = 1;
  double weightFactor = 2.5e-6;
  double panelLengthTolerance = 500;
  int drawingUnits = 0;
  panelDescSettings panelDesc;
  beamDescSettings beamDesc;
  fillingDescSettings fillingDesc;
  std::vector<ceilingFillingTemplate> fillingTemplates;
  int referenceCurveCount = 0;
};

// Resource strings of the library messages.
namespace ceilingDataText {
inline constexpr unsigned kReadOnlyLibraries = 232;
inline constexpr unsigned kPrefaLibrary = 233;
inline constexpr unsigned kSteelLibrary = 234;
inline constexpr unsigned kFillingLibrary = 235;
inline constexpr unsigned kLoadFailed = 236;
inline constexpr unsigned kSaveFailed = 237;
inline constexpr unsigned kPanelsLibrary = 266;
inline constexpr unsigned kActionsLibrary = 267;
}  // namespace ceilingDataText
