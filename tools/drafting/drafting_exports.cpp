// The command exports of the construction drafting tools.
#include <cstdlib>

#include "app/command_entry.h"
#include "drafting/entity_lengths.h"
#include "drafting/entity_viewer.h"
#include "drafting/general/construction_line_length.h"
#include "drafting/general/explode_attributes.h"
#include "drafting/general/domes.h"
#include "drafting/general/geometry_edits.h"
#include "drafting/general/layer_isolation.h"
#include "drafting/general/library_commands.h"
#include "drafting/general/nested_block_tags.h"
#include "drafting/general/sibling_launchers.h"
#include "drafting/general/special_lines.h"
#include "drafting/general/stair_line.h"
#include "drafting/general/text_conversion.h"
#include "drafting/points/point_commands.h"
#include "table/find_export2d.h"
#include "drafting/support_lines.h"

VLTOOLS_COMMAND(ceilingSuppLines) {
  commandEntry entry(argc, argv);
  return drawSupportLines(entry.table());
}

VLTOOLS_COMMAND(entLen) {
  commandEntry entry(argc, argv);
  return listEntityLengths(entry.table());
}

VLTOOLS_COMMAND(dxfEditor) {
  commandEntry entry(argc, argv);
  return showEntityData(entry.table());
}

// The kind of line comes from the command's first fixed argument.
VLTOOLS_COMMAND(lineDraw) {
  commandEntry entry(argc, argv);
  int kind = specialLineKind(entry.argumentCount() > 0 ? entry.argument(0) : nullptr);
  return drawSpecialLine(entry.table(), kind);
}

VLTOOLS_COMMAND(makeDome) {
  commandEntry entry(argc, argv);
  return drawDome(entry.table());
}

VLTOOLS_COMMAND(descDome) {
  commandEntry entry(argc, argv);
  return describeDome(entry.table());
}

VLTOOLS_COMMAND(kvzNestedBlockDefine) {
  commandEntry entry(argc, argv);
  return defineNestedBlock(entry.table());
}

VLTOOLS_COMMAND(pointImportFunction) {
  commandEntry entry(argc, argv);
  return importPoints(entry.table());
}

VLTOOLS_COMMAND(pointInsertFunction) {
  commandEntry entry(argc, argv);
  return insertPoints(entry.table());
}

VLTOOLS_COMMAND(pointRefreshFunction) {
  commandEntry entry(argc, argv);
  return refreshPoints(entry.table());
}

VLTOOLS_COMMAND(stairsOutputLineByCurves) {
  commandEntry entry(argc, argv);
  return stairsLineByCurves(entry.table());
}

VLTOOLS_COMMAND(stairsOutputLineByPoints) {
  commandEntry entry(argc, argv);
  return stairsLineByPoints(entry.table());
}

VLTOOLS_COMMAND(textToMtext) {
  commandEntry entry(argc, argv);
  return mergeTextsToMtext(entry.table());
}

VLTOOLS_COMMAND(attribToTextExplode) {
  commandEntry entry(argc, argv);
  return explodeWithAttributeTexts(entry.table(), 0);
}

VLTOOLS_COMMAND(kvzExplode) {
  commandEntry entry(argc, argv);
  return explodeWithAttributeTexts(entry.table(), 1);
}

VLTOOLS_COMMAND(DIM_ALIGN) {
  commandEntry entry(argc, argv);
  return alignDimensions(entry.table());
}

VLTOOLS_COMMAND(updateDimBaseECS) {
  commandEntry entry(argc, argv);
  return updateDimensionBase(entry.table());
}

VLTOOLS_COMMAND(reverseDirection) {
  commandEntry entry(argc, argv);
  return reverseCurves(entry.table());
}

// For other modules: the solid hatch of boundary curves. The chain stays
// this module's until the next call.
VL_EXPORT resbuf_16* create_solid_hatch(resbuf_16** chains, unsigned int count) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return solidHatchOfChains(findExport2D(), chains, count);
}

VLTOOLS_COMMAND(clinelength) {
  commandEntry entry(argc, argv);
  return setConstructionLineLength(entry.table());
}

VLTOOLS_COMMAND(layer_state_control) {
  commandEntry entry(argc, argv);
  return layerStateControl(entry.table(), entry.argumentCount(), argv);
}

VLTOOLS_COMMAND(VlPurge) {
  commandEntry entry(argc, argv);
  return purgeByBlockLibrary(entry.table());
}

VLTOOLS_COMMAND(DCNavigate) {
  commandEntry entry(argc, argv);
  return navigateDesignCenter(entry.table(), entry.argumentCount(), argv);
}

// The opening kind comes from the first fixed argument; a door, window or
// niche whose module answers 4 is asked for again at once.
VLTOOLS_COMMAND(HolesEntry) {
  commandEntry entry(argc, argv);
  int kind = entry.argumentCount() > 0 && entry.argument(0) ? std::atoi(entry.argument(0)) : 0;
  while (holesEntryOnce(entry.table(), kind) == 4) {
  }
  return 0;
}

VLTOOLS_COMMAND(FacingInputCurves) {
  commandEntry entry(argc, argv);
  return facingInputCurves(entry.table());
}

VLTOOLS_COMMAND(vlNews) {
  commandEntry entry(argc, argv);
  startBulletin(entry.table());
  return 0;
}

VLTOOLS_COMMAND(QTRN_HELP) {
  commandEntry entry(argc, argv);
  openQuickHelp(entry.table());
  return 0;
}

// An export without effect.
VLTOOLS_COMMAND(testFun) {
  commandEntry entry(argc, argv);
  return 0;
}
