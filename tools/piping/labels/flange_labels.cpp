#include "piping/labels/flange_labels.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

#include "app/host_caption.h"
#include "app/ucs_matrices.h"
#include "app/vmx_app.h"
#include "gcge/GcGeLineSeg2d.h"
#include "piping/partdb/kvz_xdata.h"
#include "platform/afx/afx.h"
#include "shared/controls/message_box_res.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/tol_scope.h"
#include "shared/ltent/lt_ent.h"
#include "shared/ltent/lt_insert.h"
#include "shared/ltent/lt_text.h"
#include "shared/rb/rb_chain.h"
#include "stores/narrow_stores.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

enum : UINT {
  kPromptPart = 309,
  kPromptSecondPoint = 311,
  kNoConnection = 382,
  kCurrentLayer = 383,
};

constexpr char kDescFile[] = "DAT\\KVZ.INI";
constexpr char kSetFile[] = "DAT\\KVZ_SET.DAT";

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

struct ownedEnts {
  ltEnt2DArray ents;
  ownedEnts() = default;
  ownedEnts(const ownedEnts&) = delete;
  ownedEnts& operator=(const ownedEnts&) = delete;
  ~ownedEnts() { deleteLtEnts(ents); }
};

// The settings of one pass, the lengths scaled to the drawing.
struct labelSettings {
  double height = 2.5;
  double widthFactor = 0.8;
  double spacing = 0.0;
  double distance = 0.0;
  double oblique = 5.0;
  int lineColor = 256;
  int textColor = 256;
  std::string layer;
  std::string style;
};

bool readText(prf_store& store, const char* key, CString& out) {
  char* value = nullptr;
  if (!store.getString(key, &value, nullptr) || !value)
    return false;
  out = value;
  std::free(value);
  return true;
}

labelSettings readSettings(const Export2D* table, const resbuf_16* part) {
  labelSettings s;
  const double f = export2d::getDrawingScale(table) * export2d::getDrawingUnits(table) * 0.001;
  CString descFile = CVMXApp::getUserFile(kDescFile, table);
  prf_store desc;
  bool haveDesc = desc.open(descFile, "DESC");
  int layerFromPart = 0;
  CString layer = resourceString(kCurrentLayer);
  bool layerInFile = false;
  if (haveDesc) {
    desc.getDouble("HEIGHT", &s.height);
    desc.getDouble("SCFACTOR", &s.widthFactor);
    s.spacing = s.height * 0.2;
    desc.getDouble("FLANGE_SPACING", &s.spacing);
    desc.getDouble("FLANGE_DIST", &s.distance);
    desc.getInt("LINECOLORLINDESC", &s.lineColor);
    desc.getInt("READLAYFROMENT", &layerFromPart);
    desc.getInt("TEXT_BEHIND_COLOR", &s.textColor);
    layerInFile = readText(desc, "LAYER", layer);
  } else {
    s.spacing = s.height * 0.2;
  }
  prf_store set;
  if (set.open(CVMXApp::getUserFile(kSetFile, table), "DEFAULTS"))
    set.getDouble("OBLIQUE_LENGTH", &s.oblique);
  s.height *= f;
  s.spacing *= f;
  s.distance *= f;
  s.oblique *= f;

  if (layerFromPart) {
    entProps props;
    props.fromData(part);
    s.layer = props.layer ? props.layer : "0";
    CString suffix;
    prf_store behind;
    if (behind.open(descFile, "TEXT_BEHIND") && readText(behind, "HISTORY0", suffix) &&
        !suffix.IsEmpty()) {
      char name[512] = {};
      if (table && table->GetLayerName && table->GetLayerName(s.layer.c_str(), name, sizeof name, 0) &&
          *name)
        s.layer = name;
      s.layer += suffix.GetString();
    }
  } else if (layer == "*" || layer.CompareNoCase(resourceString(kCurrentLayer)) == 0) {
    const char* current = export2d::getVarString(table, "CLAYER");
    s.layer = current && *current ? current : "0";
  } else {
    s.layer = layer.GetString();
  }
  if (layerInFile && !layerFromPart)
    s.textColor = 256;
  const char* style = export2d::getVarString(table, "TEXTSTYLE");
  s.style = style && *style ? style : "STANDARD";
  return s;
}

int tellNoConnection(const Export2D* table, int result) {
  messageBoxRes(export2d::getMainWindow(table), MAKEINTRESOURCEA(kNoConnection),
                MB_OK | MB_ICONERROR, hostCaption(table));
  return result;
}

double textWidth(const std::string& text, const labelSettings& s) {
  ltText2D measure;
  measure.setText(text.c_str());
  measure.setHeight(s.height);
  measure.setWidthFactor(s.widthFactor);
  GcGePoint2d origin;
  GcGeVector2d x, y;
  measure.getFrame(origin, x, y);
  return x.length();
}

bool queueLine(const Export2D* table, const GcGePoint2d& from, const GcGePoint2d& to,
               const labelSettings& s) {
  GcGeLineSeg2d segment(from, to);
  GcGeCurve2dPtrArray curves;
  curves.append(&segment);
  entProps props;
  props.layer = s.layer.c_str();
  props.color = s.lineColor;
  ownedEnts lines;
  curvesToLtEnts(curves, props, lines.ents);
  bool queued = true;
  for (int i = 0; i < lines.ents.length(); ++i) {
    resbuf_16* data = lines.ents[i]->buildData();
    queued = queued && data && export2d::alt_entmake_bin(table, data) == 5100;
    rbFree(data);
  }
  return queued;
}

void queueText(const Export2D* table, const std::string& text, const GcGePoint2d& at,
               double rotation, int hAlign, int vAlign, const labelSettings& s) {
  ltText2D label;
  entProps props;
  props.layer = s.layer.c_str();
  props.color = s.textColor;
  label.setProps(props);
  label.setText(text.c_str());
  label.setHeight(s.height);
  label.setWidthFactor(s.widthFactor);
  label.setRotation(rotation);
  label.setStyle(s.style.c_str());
  label.setJustification(hAlign, vAlign);
  label.setPosition(at);
  label.setAlignment(at);
  resbuf_16* data = label.buildData();
  if (data)
    export2d::alt_entmake_bin(table, data);
  rbFree(data);
}

GcGeVector2d turned(GcGeVector2d v, double degrees) {
  return v.rotateBy(degrees * std::numbers::pi / 180.0);
}

// One pass: 0 when a label was written, else the command's result.
int labelOnePass(const Export2D* table, int mode) {
  updateUcsMatrices(table);
  const double u = export2d::getDrawingUnits(table);
  geTolScope tolerances(u > 0 ? u : 1.0);
  CString prompt = resourceString(kPromptPart);
  double first[3] = {0, 0, 0};
  if (export2d::selectEntities(table, prompt.GetString(), 1, 0, first) != RTNORM ||
      export2d::selectEntities(table, prompt.GetString(), 0, 3) != RTNORM)
    return -1;
  double second[3] = {first[0], first[1], first[2]};
  if (mode == 2 || mode == 3) {
    CString secondPrompt = resourceString(kPromptSecondPoint);
    if (export2d::getPoint(table, first, secondPrompt.GetString(), second) != RTNORM)
      return -1;
  }
  if (export2d::ucsToWcs(table, first, 0) != RTNORM)
    return -1;
  if (mode != 0 && export2d::ucsToWcs(table, second, 0) != RTNORM)
    return -1;

  const resbuf_16* chain = export2d::alt_entnext(table, 1);
  std::unique_ptr<ltEnt2D> entity(chain ? ltEnt2D::create(chain) : nullptr);
  if (!entity || entity->kind() != kLtInsert)
    return tellNoConnection(table, 1);
  auto* insert = static_cast<ltInsert2D*>(entity.get());
  GcGeMatrix2d transform;
  insert->getTransform(transform);
  GcGePoint2dArray points;
  GcGeVector2dArray directions;
  pointRecordArray records;
  readConnectionPoints(chain, &points, &directions, &transform);
  parsePointsText(&records, nullptr, chain, nullptr, '\n', '\r');
  if (points.length() == 0 || points.length() != directions.length() ||
      points.length() != records.length())
    return tellNoConnection(table, 1);

  GcGePoint2d pick(first[0], first[1]);
  const GcGePoint2d secondPoint(second[0], second[1]);
  if (mode == 2 || mode == 3) {
    ownedEnts parts;
    if (insert->explode(parts.ents, table)) {
      double best = -1.0;
      GcGePoint2d kept = pick;
      for (int i = 0; i < parts.ents.length(); ++i) {
        GcGePoint2d nearest;
        if (!parts.ents[i]->closestPointTo(pick, nearest))
          continue;
        double distance = nearest.distanceTo(pick);
        if (best < 0.0 || distance < best)
          best = distance, kept = nearest;
      }
      pick = kept;
    }
  }

  int chosen = 0;
  for (int i = 1; i < points.length(); ++i)
    if (points[i].distanceTo(pick) < points[chosen].distanceTo(pick))
      chosen = i;
  GcGeVector2d axis = directions[chosen].perpVector();

  if (mode == 1) {
    bool found = false;
    for (int i = 0; i < points.length() && !found; ++i)
      for (int j = i + 1; j < points.length() && !found; ++j) {
        if (i == chosen || j == chosen || !directions[i].isCodirectionalTo(directions[chosen]) ||
            !directions[j].isCodirectionalTo(directions[chosen]))
          continue;
        const GcGePoint2d c = points[chosen];
        GcGeVector2d along = points[j] - points[i];
        if (along.length() == 0.0)
          continue;
        GcGeVector2d off = c - points[i];
        double across = std::fabs(along.x * off.y - along.y * off.x) / along.length();
        if (across > GcGeContext::gTol.equalPoint())
          continue;
        found = true;
        double t = off.dotProduct(along) / along.dotProduct(along);
        bool between = t >= -1e-12 && t <= 1.0 + 1e-12;
        double di = points[i].distanceTo(secondPoint), dj = points[j].distanceTo(secondPoint);
        if (between) {
          int nearer = di < dj ? i : j;
          int other = nearer == i ? j : i;
          chosen = nearer;
          axis = points[nearer] - points[other];
        } else {
          int farther = di > dj ? i : j;
          axis = c - points[farther];
        }
      }
  }

  labelSettings s = readSettings(table, chain);

  std::string name = records[chosen].name;
  if (name.empty()) {
    for (int i = 0; i < records.length() && name.empty(); ++i)
      if (directions[i].isCodirectionalTo(directions[chosen]) && records[i].name[0])
        name = records[i].name;
    if (name.empty())
      for (int i = records.length() - 1; i >= 0 && name.empty(); --i)
        if (!directions[i].isCodirectionalTo(directions[chosen]) && records[i].name[0])
          name = records[i].name;
  }
  if (name.empty())
    return tellNoConnection(table, 2);
  std::vector<std::string> parts = flangeLabelParts(name);

  double w = 0.0, widest = 0.0;
  for (const std::string& part : parts) {
    w = std::max(w, textWidth(" " + part, s));
    widest = std::max(widest, textWidth(part, s));
  }

  const GcGeVector2d unitAxis = axis.length() > 0.0 ? axis.normal() : GcGeVector2d(1, 0);
  GcGeVector2d t = mode == 3 ? turned(unitAxis, 90.0) : unitAxis;
  GcGeVector2d ucsX(1.0, 0.0);
  ucsX.transformBy(ucsToWcsMatrix());
  if (std::fabs(t.angleTo(turned(ucsX, 5.0))) > std::numbers::pi / 2.0)
    t = -t;
  const GcGeVector2d n = -turned(t, 90.0).normal();
  const double f = export2d::getDrawingScale(table) * u * 0.001;

  export2d::DXF_HEADER_BIN(table);
  const GcGePoint2d c = points[chosen];
  GcGePoint2d anchor = c;
  int hAlign = 0, vAlign = 0;
  bool centred = false;
  if (mode == 0) {
    hAlign = 1;
  } else if (mode == 1) {
    GcGePoint2d from = c + unitAxis * s.distance;
    GcGePoint2d to = from + unitAxis * w;
    queueLine(table, from, to, s);
    anchor = to;
    hAlign = unitAxis.dotProduct(t) > 0.0 ? 2 : 0;
  } else {
    const GcGePoint2d p = pick;
    const GcGePoint2d q = p + unitAxis * (secondPoint - p).dotProduct(unitAxis);
    queueLine(table, p, q, s);
    GcGeVector2d m = turned(t * (s.oblique / 2.0), 225.0);
    queueLine(table, p - m, p + m, s);
    if (mode == 2) {
      anchor = q;
      hAlign = (q - p).dotProduct(t) > 0.0 ? 2 : 0;
    } else {
      double length = parts.size() > 1 ? f * 0.5 + widest : f * 2.5;
      GcGePoint2d end = q + t * length;
      queueLine(table, q, end, s);
      if (parts.size() > 1) {
        anchor = end;
        hAlign = 2;
      } else {
        anchor = end + t * s.spacing;
        hAlign = 0;
        vAlign = 2;
        centred = true;
      }
    }
  }

  if (!centred)
    anchor -= n * s.spacing;
  const double rotation = t.angle();
  if (parts.size() == 2) {
    queueText(table, parts[0], anchor, rotation, hAlign, vAlign, s);
    queueText(table, parts[1], anchor + n * (2.0 * s.spacing), rotation, hAlign, 3, s);
  } else {
    for (const std::string& part : parts) {
      queueText(table, part, anchor, rotation, hAlign, vAlign, s);
      anchor += n * (2.0 * s.spacing + s.height);
    }
  }
  export2d::DXF_EOF_BIN(table, 1);
  return 0;
}

}  // namespace

std::vector<std::string> flangeLabelParts(const std::string& name) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = name.find('/', start);
    parts.push_back(name.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos)
      break;
    start = slash + 1;
  }
  if (parts.size() == 1)
    parts[0] = "%%c" + parts[0];
  for (std::string& part : parts) {
    if (part.find('.') == std::string::npos)
      continue;
    while (!part.empty() && part.back() == '0')
      part.pop_back();
    if (!part.empty() && part.back() == '.')
      part.pop_back();
  }
  return parts;
}

int flangeLabelMode(const char* argument) {
  int mode = argument ? std::atoi(argument) : 0;
  return mode >= 0 && mode <= 3 ? mode : 0;
}

int flangeDimensionsCommand(const Export2D* table, int mode) {
  while (true) {
    int result = labelOnePass(table, mode);
    if (result != 0)
      return result;
  }
}
