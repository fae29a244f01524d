#include "piping/floorheating/floor_heating_description.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/unique_block_name.h"
#include "app/vmx_app.h"
#include "gcge/GcGeLineSeg2d.h"
#include "piping/floorheating/floor_heating_strings.h"
#include "platform/profile.h"
#include "shared/entities/ent_builders.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

constexpr char kDescFile[] = "DAT\\KVZ.ini";
constexpr char kDescSection[] = "DESC";
constexpr char kTextStyle[] = "STANDARD";
constexpr int kBlockFlags = 1;     // anonymous
constexpr int kCentre = 1;         // horizontal justification
constexpr int kMiddle = 2;         // vertical justification
constexpr int kInvisible = 1;      // attribute flag

std::string readText(const char* file, const char* key) {
  char buffer[256] = {};
  GetPrivateProfileStringA(kDescSection, key, "", buffer, sizeof buffer, file);
  return buffer;
}

double readNumber(const char* file, const char* key) { return std::strtod(readText(file, key).c_str(), nullptr); }

std::string readLayer(const char* file, const char* key) {
  std::string layer = readText(file, key);
  return layer.empty() || layer == "*" ? "0" : layer;
}

// One chain into the builder, freed.
void queue(const Export2D* table, resbuf_16* chain) {
  if (!chain) return;
  export2d::alt_entmake_bin(table, chain);
  rbFree(chain);
}

}  // namespace

floorHeatingDescSettings floorHeatingDescSettings::read(const Export2D* table) {
  floorHeatingDescSettings s;
  CString path = CVMXApp::getUserFile(kDescFile, table);
  if (path.IsEmpty()) return s;
  const char* file = path.GetString();
  s.markHeight = readNumber(file, "HEIGHT_BRANCH");
  if (s.markHeight == 0.0) s.markHeight = 3.5;
  s.markWidthFactor = readNumber(file, "SCFACTOR_BRANCH");
  if (s.markWidthFactor <= 0.001) s.markWidthFactor = 0.8;
  s.markLayer = readLayer(file, "LAYER_BRANCH");
  s.textHeight = readNumber(file, "HEIGHT");
  if (s.textHeight == 0.0) s.textHeight = 3.5;
  s.textWidthFactor = readNumber(file, "SCFACTOR");
  if (s.textWidthFactor <= 0.001) s.textWidthFactor = 0.8;
  s.insertLayer = readLayer(file, "LAYER");
  return s;
}

double floorHeatingFrameWidth(double markHeight, double markWidthFactor, int markCharacters) {
  return std::max(2.9 * markHeight, markCharacters * markHeight * markWidthFactor);
}

void queueFloorHeatingDescription(const Export2D* table, const floorHeatingCircuit& circuit,
                                  const floorHeatingDescSettings& settings, double paperFactor,
                                  const GcGePoint2d& anchor, double rotation, const GcGeVector2d& ucsY) {
  const double hA = settings.markHeight * paperFactor, wA = settings.markWidthFactor;
  const double hB = settings.textHeight * paperFactor, wB = settings.textWidthFactor;

  // The frame, in block coordinates around the mark.
  const double halfWidth = floorHeatingFrameWidth(hA, wA, circuit.mark.GetLength()) / 2.0;
  const GcGePoint2d corners[4] = {{-halfWidth, -hA}, {halfWidth, -hA}, {halfWidth, hA}, {-halfWidth, hA}};
  CString frameLayer;
  frameLayer.LoadString(floorHeatingStrings::kFrameLayer);
  entProps frameProps;
  frameProps.layer = frameLayer.GetString();
  char name[kUniqueBlockNameSize] = {};
  uniqueBlockName(name);
  export2d::blkmakeBinBegin(table, name, kBlockFlags, 0.0, 0.0, 0.0);
  for (int i = 0; i < 4; ++i) {
    resbuf_16* side = entBuilder2D::line(frameProps, GcGeLineSeg2d(corners[i], corners[(i + 1) % 4]));
    if (!side) continue;
    export2d::blkmakeBinEntity(table, side);
    rbFree(side);
  }
  export2d::blkmakeBinEnd(table, name);

  entProps insertProps;
  insertProps.layer = settings.insertLayer.c_str();
  const double scale[3] = {1.0, 1.0, 1.0};
  resbuf_16* insert = entBuilder2D::insertEx(insertProps, &anchor, name, scale, &rotation, 0, 0, nullptr, true);
  if (insert) *rbTail(&insert) = rbList(nullptr, 1001, kFloorHeatingApp, kRbEnd);
  queue(table, insert);

  entProps markProps;
  markProps.layer = settings.markLayer.c_str();
  const entProps textProps(true);
  const double oblique = 0.0;
  GcGePoint2d at = anchor;
  auto attribute = [&](const entProps& props, const char* tag, const char* value, double height,
                       double widthFactor, int flags) {
    queue(table, entBuilder2D::attrib(props, &at, &height, tag, value, &rotation, &widthFactor, &oblique,
                                      kTextStyle, 0, kCentre, &at, kMiddle, flags));
  };
  CString text;
  attribute(markProps, "MARK", circuit.mark, hA, wA, 0);
  at -= ucsY * (1.5 * hB + hA);
  text.Format("S=%.2fm2", circuit.area);
  attribute(textProps, "S", text, hB, wB, 0);
  at -= ucsY * (1.5 * hB);
  text.Format("L=%.2fm", circuit.length);
  attribute(textProps, "L", text, hB, wB, 0);
  at -= ucsY * (1.5 * hB);
  text.Format("R=%.0fmm", circuit.spacing);
  attribute(textProps, "R", text, hB, wB, 0);
  at -= ucsY * (1.5 * hB);
  text.Format("Q=%.2f L/min", circuit.flow);
  attribute(textProps, "Q", text, hB, wB, 0);
  at -= ucsY * (1.5 * hB);
  attribute(textProps, "M", circuit.textM, hB, wB, kInvisible);
  at -= ucsY * (1.5 * hB);
  attribute(textProps, "D", circuit.textD, hB, wB, kInvisible);
  queue(table, entBuilder2D::seqend());
}
