// The settings of a pipe route run: the defaults read at construction (the
// function table, kvz.ini, the resource module), the options of
// pipe_draw.ini and the host value KVZ_OFFSET.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "piping/route/route_data.h"
#include "piping/route/route_part.h"
#include "piping/route/route_piece.h"
#include "piping/route/route_strings.h"
#include "platform/profile.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"
#include "table/result_codes.h"

namespace {

constexpr const char* kDescSection = "DESC";
constexpr int kProfilePathSize = 4096;
constexpr int kDescValueSize = 1024;
constexpr double kSmallest = 0.001;  // sizes below it take their defaults

// The user data root without its trailing separators; empty without the
// table or its slot.
CString dataRoot(const Export2D* table) {
  CString folder;
  if (table && table->GetProfilePath) {
    std::vector<char> buffer(kProfilePathSize, 0);
    if (const char* path = table->GetProfilePath(0, buffer.data(), kProfilePathSize))
      folder = path;
  }
  while (!folder.IsEmpty() && (folder.Right(1) == "\\" || folder.Right(1) == "/"))
    folder.Delete(folder.GetLength() - 1);
  return folder;
}

// A system variable read as a real, or the fallback.
double realVariable(const Export2D* table, const char* name, double fallback) {
  if (!table || !table->GetVarRb)
    return fallback;
  const resbuf_16* value = table->GetVarRb(name, RTREAL);
  return value && value->restype == RTREAL ? value->resval.rreal : fallback;
}

CString currentLayer(const Export2D* table) {
  const char* layer = table && table->GetVarString ? table->GetVarString("CLAYER") : nullptr;
  return layer ? CString(layer) : CString("0");
}

class descReader {
 public:
  descReader(const CString& file, const Export2D* table) : file_(file), table_(table) {}

  CString text(const char* key, const char* fallback) const {
    char value[kDescValueSize] = {};
    GetPrivateProfileStringA(kDescSection, key, fallback, value, kDescValueSize, file_);
    return value;
  }
  // A height or a width factor: below 0.001 the default.
  double size(const char* key, const char* fallback, double smallValue) const {
    double value = std::atof(text(key, fallback));
    return value < kSmallest ? smallValue : value;
  }
  // A bubble diameter as its radius: below 0.001 the radius 2.5.
  double radius(const char* key) const {
    double diameter = std::atof(text(key, "5.0"));
    return diameter >= kSmallest ? diameter / 2.0 : 2.5;
  }
  CString layer(const char* key, const char* fallback) const {
    CString value = text(key, fallback);
    return value == "*" ? currentLayer(table_) : value;
  }
  bool flag(const char* key) const { return std::atol(text(key, "1")) != 0; }

 private:
  CString file_;
  const Export2D* table_;
};

bool statusRead(int status) { return status == vl::store_ok || status == vl::store_trailing_text; }

}  // namespace

void pipeDrawData::loadDefaults() {
  const Export2D* table = findExport2D();
  eraseSource = false;
  branchDescDraw = true;
  riserDescDraw = true;

  elements.clear();
  elements.read(profession, nullptr);

  CString root = dataRoot(table);
  iniPath = root + "\\DAT\\pipe_draw.ini";
  descIniPath = root + "\\DAT\\kvz.ini";

  unitsPerMetre = static_cast<std::uint32_t>(export2d::getDrawingUnits(table));
  drawingScale = table && table->GetDrawingScale ? table->GetDrawingScale() : 0.0;

  reductionReady_ = false;
  reductionOffset = 10.0;

  ltScale = realVariable(table, "LTSCALE", unitsPerMetre * 0.01);
  celtScale = realVariable(table, "CELTSCALE", 1.0);

  long offset = 0;
  if (table && table->GetEnvString) {
    char* value = table->GetEnvString("KVZ_OFFSET");
    offset = value ? std::atol(value) : 0;
    delete[] value;
  }
  if (offset <= 0)
    offset = 100;
  pipeSpacing = double(offset) / (1000.0 / double(unitsPerMetre));

  variesText.LoadString(kRouteVariesString);
  branchStyle.bubbleLayer.LoadString(kRouteBubbleLayerString);
  branchStyle.widthFactor = 0.8;

  // Millimetres on paper to drawing units.
  double k = double(unitsPerMetre) * drawingScale / 1000.0;
  descReader desc(descIniPath, table);
  branchStyle.textHeight = desc.size("HEIGHT_BRANCH", "2.5", 2.5);
  branchStyle.widthFactor = desc.size("SCFACTOR_BRANCH", "0.8", 0.8);
  branchStyle.textLayer = desc.layer("LAYER_BRANCH", "0");
  branchStyle.bubbleRadius = desc.radius("BUBBLE_DIAMETER");
  branchStyle.bubble = desc.flag("BUBBLE_BRANCH");
  branchStyle.textHeight *= k;
  branchStyle.bubbleRadius *= k;

  riserStyle = branchStyle;
  riserStyle.textHeight = desc.size("RISER_TEXT_HEIGHT", "2.5", 2.5);
  riserStyle.widthFactor = desc.size("SCFACTOR_BRANCH", "0.8", 0.8);
  riserStyle.textLayer = desc.layer("RISER_LAYER", "*");
  riserStyle.bubbleRadius = desc.radius("RISER_BUBBLE_DIA");
  riserStyle.bubble = desc.flag("RISER_BUBBLE");
  riserStyle.textHeight *= k;
  riserStyle.bubbleRadius *= k;

  clearPipes();
  clearTemplatePieces();
  bundle.removeAll();
  sourceChains.removeAll();
  partChains.removeAll();
  clearParts();
  markedCrossings.removeAll();
}

void pipeDrawData::loadOptions() {
  prf_store2* options = iniStore(optionsSection);
  if (!options)
    return;
  int value = 0;
  if (statusRead(options->getInt("ERASE_SOURCE", &value)))
    eraseSource = value != 0;
  if (statusRead(options->getInt("BRANCH_DESC_DRAW", &value)))
    branchDescDraw = value != 0;
  if (statusRead(options->getInt("RISER_DESC_DRAW", &value)))
    riserDescDraw = value != 0;
  options->getString("NBRANCH_DESC", &nbranchDesc);
  options->getDouble("REDUCTION_OFFSET", &reductionOffset);
  if (statusRead(options->getInt("REDUCTION_PAINT", &value)))
    reductionPaint = value != 0;
}

void pipeDrawData::saveOptions() {
  if (prf_store2* options = iniStore(optionsSection)) {
    std::vector<int> rows(bundle.begin(), bundle.end());
    options->setIntArray("USED_PIPE_TYPES", &rows);
    options->setInt("ERASE_SOURCE", eraseSource ? 1 : 0);
    options->setInt("BRANCH_DESC_DRAW", branchDescDraw ? 1 : 0);
    options->setInt("RISER_DESC_DRAW", riserDescDraw ? 1 : 0);
    options->setString("NBRANCH_DESC", nbranchDesc);
    options->setDouble("REDUCTION_OFFSET", reductionOffset);
    options->setInt("REDUCTION_PAINT", reductionPaint ? 1 : 0);
  }

  const Export2D* table = findExport2D();
  if (!table || !table->WriteEnvString)
    return;
  // Back to millimetres, to the nearest one: the quotient of two doubles
  // lands just below a whole number as often as on it. Without units (a
  // spacing that is no number) the value is left as it was.
  double millimetres = std::round(pipeSpacing * (1000.0 / double(unitsPerMetre)));
  if (!std::isfinite(millimetres) || millimetres < std::numeric_limits<int>::min() ||
      millimetres > std::numeric_limits<int>::max())
    return;
  char text[16];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(millimetres));
  table->WriteEnvString("KVZ_OFFSET", text);
}
