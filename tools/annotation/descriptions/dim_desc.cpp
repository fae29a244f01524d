#include "annotation/descriptions/dim_desc.h"

#include <algorithm>

#include "annotation/descriptions/descriptions_strings.h"
#include "annotation/descriptions/dim_desc_line.h"
#include "annotation/descriptions/dim_desc_output.h"
#include "annotation/descriptions/dim_desc_settings.h"
#include "annotation/descriptions/dim_desc_tally.h"
#include "app/sibling_module.h"
#include "platform/modules.h"
#include "table/export_cast.h"
#include "app/ucs_matrices.h"
#include "shared/geometry/tol_scope.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"
#include "table/result_codes.h"

namespace {

constexpr int kCancelled = -2;
constexpr int kNothing = -1;
constexpr int kModeList = 0;
constexpr int kModeSingle = 1;
constexpr int kModeSilent = 2;

kvzinfo::FormatItemDescProc g_rowFormatter = nullptr;

std::string maskWithLineFeeds(std::string mask) {
  std::replace(mask.begin(), mask.end(), '\\', '\n');
  return mask;
}

}  // namespace

kvzinfo::FormatItemDescProc kvzInfoRowFormatter() {
  if (!g_rowFormatter)
    if (HMODULE module = loadSiblingModule(kvzinfo::kModuleName))
      g_rowFormatter =
          vl::exportAs<kvzinfo::FormatItemDescProc>(GetProcAddress(module, kvzinfo::kFormatItemDesc));
  return g_rowFormatter;
}

int dimDescRun(int mode, int letter) {
  const Export2D* table = findExport2D();
  updateUcsMatrices(table);
  int units = export2d::getDrawingUnits(table);
  geTolScope tolerances((units > 0 ? units : 1) * 1e-6 / 1000.0, 1e-6);

  GcGePoint2d picked(0.0, 0.0);
  if (mode != kModeSilent) {
    if (export2d::selectEntities(table, static_cast<const char*>(descStrings::load(descStrings::kSelectRoutes)), 2,
                                 0) != RTNORM ||
        export2d::selectEntities(table, nullptr, 0, 3) != RTNORM)
      return kCancelled;
    if (mode == kModeList || mode == kModeSingle) {
      double point[3] = {0.0, 0.0, 0.0};
      if (export2d::getPoint(table, nullptr, descStrings::load(descStrings::kLinePoint), point) != RTNORM)
        return kCancelled;
      picked = GcGePoint2d(point[0], point[1]).transformBy(ucsToWcsMatrix());
    }
  }

  dimDescSettings settings;
  settings.read(table);
  settings.scale(units * export2d::getDrawingScale(table) * 0.001);

  dimDescTextMode textMode;
  textMode.onlyNumber = settings.onlyNumber;
  textMode.mask = maskWithLineFeeds(settings.mask);
  if (textMode.onlyNumber == 4)
    textMode.formatRow = kvzInfoRowFormatter();
  dimDescItemList list;
  if (list.collect(table, textMode) == 0)
    return kNothing;
  if (mode != kModeList && mode != kModeSingle)
    return kNothing;

  std::vector<dimDescItem>& items = list.items;
  GcGeVector2d across;
  GcGePoint2d projected;
  if (!findDimDescCrossings(items, picked, settings.angleZero != 0, ucsToWcsMatrix(), projected, across))
    return kNothing;
  std::erase_if(items, [](const dimDescItem& item) { return !item.crossed; });
  if (items.empty())
    return kNothing;
  dimDescLine line;
  if (!chooseDimDescProfession(items, char(letter), line.profession))
    return kNothing;
  placeDimDescEnds(items, projected, across, settings, line);

  dimDescTally tally;
  for (const dimDescItem& item : items) {
    for (const std::string& text : item.texts)
      tally.addText(text);
    for (const std::string& text : item.underlines)
      tally.addUnderline(text);
  }
  const char* textStyle = export2d::getVarString(table, "TEXTSTYLE");
  std::string style = textStyle ? textStyle : "STANDARD";
  std::string layer = dimDescLayer(settings.layer, table);
  dimDescOutput output(settings, line, layer, style, table);
  bool drawn = mode == kModeList ? output.listLabels(items, tally) : output.singleText(items, tally);
  if (!drawn)
    return kCancelled;
  output.draw();
  return 0;
}

int dimDescCommand(int mode, int letter) {
  if (mode == kModeSilent) {
    dimDescRun(mode, letter);
    return kCancelled;
  }
  while (dimDescRun(mode, letter) != kCancelled) {
  }
  return kCancelled;
}
