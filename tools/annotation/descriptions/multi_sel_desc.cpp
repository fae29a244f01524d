#include "annotation/descriptions/multi_sel_desc.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "annotation/descriptions/descriptions_strings.h"
#include "app/sibling_module.h"
#include "platform/modules.h"
#include "table/export_cast.h"
#include "app/ucs_matrices.h"
#include "app/vmx_app.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "kvzdesc/description_entries.h"
#include "shared/controls/assert_failed.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/curve_array.h"
#include "shared/layers/layer_info.h"
#include "shared/ltent/lt_insert.h"
#include "shared/rb/rb_chain.h"
#include "stores/narrow_stores.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"
#include "table/result_codes.h"

namespace {

constexpr char kDescFile[] = "DAT\\KVZ_DESC.DAT";
constexpr char kFallbackFile[] = "DAT\\KVZ.INI";
constexpr char kFallbackSection[] = "DESC";
constexpr double kPi = 3.14159265358979323846;
constexpr char kReporter[] = "multiSelDescA";

// KVZ_DESC.VMX, loaded once and kept.
HMODULE descriptionModule() {
  static HMODULE module = nullptr;
  if (!module)
    module = loadSiblingModule(kvzdesc::kModuleName);
  return module;
}

std::string fixed1(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string readString(def_store& store, const char* key, const std::string& fallback) {
  char* value = nullptr;
  if (!store.getString(key, &value, nullptr) || !value)
    return fallback;
  std::string text = value;
  std::free(value);
  return text;
}

void report() { VL_ASSERT_REPORT_NARROW(kReporter); }

// The centre of the extents of the reference's block entities in the user
// coordinate system, as a world point.
bool insertAnchor(const ltInsert2D& reference, const Export2D* table, ltBlockCache& blocks,
                  GcGePoint2dArray& anchors) {
  ltEnt2DArray parts;
  if (!reference.explode(parts, table, &blocks)) {
    deleteLtEnts(parts);
    return false;
  }
  GcGeCurve2dPtrArray curves;
  ltEntsToCurves(parts, curves);
  deleteLtEnts(parts);
  transformCurves(curves, wcsToUcsMatrix());
  GcGeBoundBlock2d box;
  bool bounded = curvesBoundBlock(curves, box);
  deleteCurves(curves);
  if (!bounded)
    return false;
  GcGePoint2d low, high;
  box.getMinMaxPoints(low, high);
  GcGePoint2d centre = low + (high - low) * 0.5;
  anchors.append(centre.transformBy(ucsToWcsMatrix()));
  return true;
}

void segmentAnchors(const GcGeCompositeCurve2d& route, GcGePoint2dArray& anchors) {
  GcGeCurve2dPtrArray pieces;
  pieces.append(route.copy());
  explodeCurves(pieces);
  for (int i = 0; i < pieces.length(); ++i) {
    GcGeInterval range;
    pieces[i]->getInterval(range);
    if (!range.isBounded()) {
      report();
      continue;
    }
    anchors.append(pieces[i]->evalPoint((range.lowerBound() + range.upperBound()) * 0.5));
  }
  deleteCurves(pieces);
}

}  // namespace

void multiDescSettings::read(char letter, const Export2D* table) {
  char section[16];
  std::snprintf(section, sizeof section, "DESC_%c", std::toupper(static_cast<unsigned char>(letter)));
  CString user = CVMXApp::getUserFile(kDescFile, table);
  CString fallback = CVMXApp::getUserFile(kFallbackFile, table);
  default_store both;
  both.setFiles(user, nullptr, fallback);
  both.getString(section, kFallbackSection, "TEXT_HEIGHT", "HEIGHT", fixed1(2.5).c_str(), &height);
  layerFromElement = both.getInt(section, kFallbackSection, "TEXT_LAYER_BY_ELEM", "READLAYFROMENT", 0);
  both.getString(section, kFallbackSection, "TEXT_LAYER_SUFFIX", "LAST_LAYERTEXT", "", &suffix);
  both.getString(section, kFallbackSection, "TEXT_LAYER", "LAYER", "Hladina1", &layer);

  const char* drawingStyle = export2d::getVarString(table, "TEXTSTYLE");
  std::string defaultStyle = drawingStyle ? drawingStyle : "STANDARD";
  def_store own(user, section, nullptr, nullptr);
  offsetX = std::atof(readString(own, "TEXT_OFFSETX", fixed1(0.0)).c_str());
  offsetY = std::atof(readString(own, "TEXT_OFFSETY", fixed1(0.0)).c_str());
  rotation = std::atof(readString(own, "TEXT_ROTATE", fixed1(0.0)).c_str());
  style = readString(own, "TEXT_STYLE", defaultStyle);
  width = readString(own, "TEXT_WIDTH", "1.0");
  own.getInt("TEXT_BY_COLOR", &color);
}

std::string multiDescText(const char* description, const std::string& width) {
  std::string text = description ? description : "";
  if (text.find_first_not_of('\\') == std::string::npos)
    return {};
  for (char& c : text)
    if (c == '\\')
      c = '\n';
  if (std::atof(width.c_str()) != 1.0)
    text = "\\W" + width + ";" + text;
  return text;
}

int multiSelDescA(int letter, int rawLetter) {
  const char commandLetter = char(std::tolower(static_cast<unsigned char>(letter)));
  HMODULE module = descriptionModule();
  auto formatItem = module ? vl::exportAs<kvzdesc::FormatItemDescProc>(GetProcAddress(module, kvzdesc::kFormatItemDesc))
                           : nullptr;
  if (!formatItem)
    return -1;
  const Export2D* table = findExport2D();
  updateUcsMatrices(table);

  multiDescSettings settings;
  settings.read(commandLetter, table);
  std::string textLayer = settings.layer;
  if (!settings.layerFromElement &&
      (textLayer == "*" || CString(textLayer.c_str()).CompareNoCase(descStrings::load(descStrings::kCurrentLayer)) == 0)) {
    const char* current = export2d::getVarString(table, "CLAYER");
    textLayer = current ? current : "0";
  }

  const double units = export2d::getDrawingUnits(table);
  const double factor = export2d::getDrawingScale(table) * units * 0.001;
  const double height = std::atof(settings.height.c_str()) * factor;
  GcGeVector2d offset(settings.offsetX * units * 0.001, settings.offsetY * units * 0.001);
  offset.transformBy(ucsToWcsMatrix());
  const double rotation =
      settings.rotation * kPi / 180.0 + GcGeVector2d(1.0, 0.0).transformBy(ucsToWcsMatrix()).angle();
  const char* style = settings.style.empty() ? nullptr : settings.style.c_str();

  layerInfo locks;
  ltBlockCache blocks;
  export2d::DXF_HEADER_BIN(table);
  for (resbuf_16* entity = export2d::alt_entnext(table, 1); entity; entity = export2d::alt_entnext(table, 0)) {
    const resbuf_16* layerNode = rbAssoc(static_cast<const resbuf_16*>(entity), 8);
    if (layerNode && locks.isLayerLocked(layerNode->resval.rstring, false))
      continue;
    const resbuf_16* type = rbAssoc(static_cast<const resbuf_16*>(entity), 0);
    if (!type || !type->resval.rstring) {
      report();
      continue;
    }
    char description[kvzdesc::kDescriptionSize] = "";
    char itemLetter = 0;
    auto described = [&] {
      description[0] = '\0';
      bool ok = formatItem(description, entity, &itemLetter, rawLetter);
      description[sizeof description - 1] = '\0';
      return ok && description[0] &&
             std::tolower(static_cast<unsigned char>(itemLetter)) == static_cast<unsigned char>(commandLetter);
    };
    GcGePoint2dArray anchors;
    std::string itemLayer;
    std::string typeName = type->resval.rstring;
    if (typeName == "INSERT") {
      ltInsert2D reference;
      if (reference.setData(entity) != kLtReadOk) {
        report();
        continue;
      }
      if (!described())
        continue;
      if (!insertAnchor(reference, table, blocks, anchors)) {
        report();
        continue;
      }
      itemLayer = reference.props().layer ? reference.props().layer : "0";
    } else if (typeName == "LWPOLYLINE") {
      GcGeCompositeCurve2d route;
      entProps routeProps;
      if (!polylineFromData(route, entity, &routeProps)) {
        report();
        continue;
      }
      if (!described())
        continue;
      segmentAnchors(route, anchors);
      itemLayer = routeProps.layer ? routeProps.layer : "0";
    } else {
      continue;
    }

    std::string layer = textLayer;
    if (settings.layerFromElement) {
      layer = itemLayer;
      if (!settings.suffix.empty()) {
        char name[1024] = "";
        if (table && table->GetLayerName && table->GetLayerName(layer.c_str(), name, sizeof name, 0))
          layer = name;
        layer += settings.suffix;
      }
    }
    entProps props;
    props.color = settings.color;
    props.layer = layer.c_str();
    std::string text = multiDescText(description, settings.width);
    if (text.empty())
      continue;
    for (int i = 0; i < anchors.length(); ++i) {
      GcGePoint2d position = anchors[i] + offset;
      resbuf_16* chain = entBuilder2D::mtext(props, position, height, 0.0, 5, 0, text.c_str(), style, rotation, 1, 1.0);
      if (!chain)
        continue;
      export2d::alt_entmake_bin(table, chain);
      rbFree(chain);
    }
  }
  export2d::DXF_EOF_BIN(table, 1);
  return 0;
}

int multiSelDescCommand(int letter, int rawLetter) {
  HMODULE module = descriptionModule();
  auto settingsStep =
      module ? vl::exportAs<kvzdesc::MDescSetProc>(GetProcAddress(module, kvzdesc::kMDescSet)) : nullptr;
  if (!settingsStep)
    return -1;
  const Export2D* table = findExport2D();
  if (!table || !table->SelectEntities)
    return 0;
  CString prompt = descStrings::load(descStrings::kSelectItems);
  for (;;) {
    int rc = export2d::selectEntities(table, static_cast<const char*>(prompt), 2, 0);
    if (rc == RTCAN)
      return 0;
    if (rc == RTERROR) {
      if (settingsStep(rawLetter) == 1)
        continue;
      export2d::selectEntities(table, nullptr, 0, 3);
      return 0;
    }
    if (rc == RTNONE)
      continue;
    if (export2d::selectEntities(table, nullptr, 0, 3) != RTNORM)
      return 0;
    if (multiSelDescA(letter, rawLetter) != 0)
      return 1;
  }
}
