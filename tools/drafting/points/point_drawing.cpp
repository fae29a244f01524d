// Drawing a point table: point entities or block references, their labels
// and their XData.
#include "drafting/points/point_drawing.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "gcge/GcGeVector3d.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_props.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

// The buffer of a block definition's name.
constexpr int kBlockNameBuffer = 4096;

// The low 16 bits of the coordinate truncated toward zero.
unsigned int idPart(double coordinate) {
  double whole = std::trunc(coordinate);
  if (!(std::fabs(whole) < 9.2e18)) return 0;
  return static_cast<unsigned int>(static_cast<unsigned long long>(static_cast<long long>(whole)) & 0xFFFFu);
}

// "%.*f" of the value (the C locale's decimal point).
std::string fixed(double value, int decimals) {
  int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string text(std::size_t(size > 0 ? size : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
  return text;
}

// Every '.' of the text replaced by the separator.
std::string withSeparator(const std::string& text, const char* separator) {
  std::string out;
  for (char c : text)
    if (c == '.')
      out += separator;
    else
      out += c;
  return out;
}

bool blockExists(const Export2D* table, const char* name) {
  if (table->isLtHost) return export2d::tableSearch(table, "BLOCK_RECORD", name) != nullptr;
  char handle[64] = {};
  return export2d::getBlockHandleByName(table, name, handle);
}

// The block mark's definition: its entity lists without their handles,
// each from its group 0 entry on.
void defineBlock(const Export2D* table, const pointImportSettings& settings) {
  char name[kBlockNameBuffer] = {};
  std::strncpy(name, settings.blockName, sizeof name - 1);
  export2d::blkmakeBinBegin(table, name, 0, 0.0, 0.0, 0.0);
  for (const T_rb_container& list : settings.blockEntities) {
    resbuf_16* copy = rbRemoveCode(rbCopy(list.head()), 5);
    const resbuf_16* from = copy;
    while (from && from->restype != 0) from = from->rbnext;
    if (from) export2d::blkmakeBinEntity(table, from);
    rbFree(copy);
  }
  char back[kBlockNameBuffer] = {};
  std::strncpy(back, settings.blockName, sizeof back - 1);
  export2d::blkmakeBinEnd(table, back);
}

// One drawing run: the settings' frame and properties.
class pointRun {
 public:
  pointRun(pointImportSettings& settings, const Export2D* table, unsigned int runTime)
      : s_(settings), table_(table), runTime_(runTime), keep_(pointKeepText()) {
    refresh_ = s_.mode == kPointModeRefresh;
    pf_ = s_.drawingUnits * s_.drawingScale * 0.001;
    double u = std::floor(double(s_.descUnits) * 1000000.0 + 0.5) / 1000000.0;
    df_ = 1.0 / (u * s_.drawingUnits);
    double axes[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    if (table_->UcsToWcs)
      for (int i = 0; i < 4; ++i) table_->UcsToWcs(axes[i], i < 3 ? 1 : 0);
    ux_.set(axes[0][0], axes[0][1], axes[0][2]);
    uy_.set(axes[1][0], axes[1][1], axes[1][2]);
    uz_.set(axes[2][0], axes[2][1], axes[2][2]);
    origin_.set(axes[3][0], axes[3][1], axes[3][2]);
    numberOffset_ = (ux_ * s_.numberDistX + uy_ * s_.numberDistY) * pf_;
    codeOffset_ = (ux_ * s_.codeDistX + uy_ * s_.codeDistY) * pf_;
    descOffset_ = (ux_ * s_.descDistX + uy_ * s_.descDistY) * pf_;
    insertRotation_ = entBuilder3D::planeAngle(uz_, ux_);
  }

  void draw(const pointData& point, int index) {
    CString id = pointId(runTime_, point.position, s_.mode == kPointModeInsert ? -1 : index);
    const GcGePoint3d& kept = refresh_ && !s_.descUpdate ? point.storedPoint : point.position;
    const double keptValue[3] = {kept.x, kept.y, kept.z};
    resbuf_16* xdata = rbList(nullptr, 1001, kPointXDataApp, 1000, id.GetString(), 1000, point.number.GetString(),
                              1000, point.code.GetString(), 1010, keptValue, kRbEnd);
    const GcGePoint3d p = toWorld(point.position);
    const char* pointLayer = s_.pointLayerName;
    if (refresh_ && s_.pointLayerName == keep_)
      pointLayer = point.mainLayer.IsEmpty() ? point.insertLayer : point.mainLayer;

    resbuf_16* entity = nullptr;
    if (s_.blockEnable != 0) entity = blockReference(point, p, xdata);
    if (!entity) {
      entProps props;
      props.layer = pointLayer;
      props.extra = xdata;
      const double normal[3] = {uz_.x, uz_.y, uz_.z};
      resbuf_16* source = rbList(nullptr, 210, normal, kRbEnd);
      entity = entBuilder3D::point(p, props, source);
      rbFree(source);
    }
    queue(entity);
    rbFree(xdata);

    if (s_.numberEnable && s_.numberReadEnable && !point.number.IsEmpty())
      valueLabel(kPointLabelNumber, point.numberLabel, point.number, p + numberOffset_, s_.numberLayerName,
                 s_.keepNumberDistX, s_.keepNumberDistY, pointLayer, id);
    if (s_.codeEnable && s_.codeReadEnable && !point.code.IsEmpty())
      valueLabel(kPointLabelCode, point.codeLabel, point.code, p + codeOffset_, s_.codeLayerName, s_.keepCodeDistX,
                 s_.keepCodeDistY, pointLayer, id);
    if (s_.descEnable) description(point, p, pointLayer, id);
  }

 private:
  GcGePoint3d toWorld(const GcGePoint3d& q) const { return origin_ + ux_ * q.x + uy_ * q.y + uz_ * q.z; }

  resbuf_16* blockReference(const pointData& point, const GcGePoint3d& p, resbuf_16* xdata) const {
    const char* layer = s_.blockLayerName;
    if (refresh_ && s_.blockLayerName == keep_)
      layer = point.insertLayer.IsEmpty() ? point.mainLayer : point.insertLayer;
    double scale[3] = {s_.blockScale * pf_, s_.blockScale * pf_, s_.blockScale * pf_};
    if (refresh_ && s_.keepBlockScale)
      for (int i = 0; i < 3; ++i) scale[i] = point.blockScale[i] * pf_;
    const char* name = refresh_ && s_.keepBlockName ? point.blockName : s_.blockName;
    if (s_.blockEnable == 2 && point.blockName.IsEmpty()) name = "";
    if (!*name) return nullptr;
    entProps props;
    props.layer = layer;
    props.extra = xdata;
    return entBuilder3D::insert(props, p, uz_, name, scale, insertRotation_);
  }

  // The label's height, width factor and layer: the settings', or in
  // refresh mode the kept values of the point's label.
  struct labelLook {
    double height;
    double widthFactor;
    const char* layer;
  };
  labelLook look(const pointLabel& label, const CString& layerSetting, const char* pointLayer) const {
    labelLook l{s_.textSize * pf_, s_.textFactor, layerSetting};
    bool kept = refresh_ && label.present;
    if (kept && s_.keepTextSize) l.height = label.height;
    if (kept && s_.keepTextFactor) l.widthFactor = label.widthFactor;
    if (layerSetting == keep_) l.layer = kept ? label.layer.GetString() : pointLayer;
    return l;
  }

  void valueLabel(int kind, const pointLabel& label, const char* text, GcGePoint3d q, const CString& layerSetting,
                  bool keepX, bool keepY, const char* pointLayer, const CString& id) {
    if (refresh_ && label.present) {
      if (keepX) q.x = label.position.x;
      if (keepY) q.y = label.position.y;
    }
    labelLook l = look(label, layerSetting, pointLayer);
    text3d(kind, l, text, q, 1, 2, id);
  }

  void description(const pointData& point, const GcGePoint3d& p, const char* pointLayer, const CString& id) {
    labelLook l = look(point.descLabel, s_.descLayerName, pointLayer);
    const GcGePoint3d& v = refresh_ && !s_.descUpdate ? point.storedPoint : point.position;
    const int decimals = s_.descPrecision > 0 ? s_.descPrecision : 0;
    if (s_.descType == 0) {
      // The height rounded to the decimals, then cut at the decimal point:
      // the point itself stands for it.
      std::string height = fixed(v.z * df_, decimals);
      std::size_t dot = height.find('.');
      std::string whole = height.substr(0, dot);
      double length = ux_.length();
      GcGeVector3d d = length > 0.0 ? ux_ * (s_.textSize * pf_ / 4.0 / length) : GcGeVector3d();
      text3d(kPointLabelDescription, l, whole.c_str(), p - d, 2, 0, id);
      if (decimals != 0 && dot != std::string::npos)
        text3d(kPointLabelDescription, l, height.c_str() + dot + 1, p + d, 0, 0, id);
      return;
    }
    std::string text;
    if (s_.descType == 1)
      text = fixed(v.x * df_, decimals) + "/" + fixed(v.y * df_, decimals) + "/" + fixed(v.z * df_, decimals);
    else if (s_.descType == 2)
      text = fixed(v.x * df_, decimals) + "/" + fixed(v.y * df_, decimals);
    else
      return;
    text = withSeparator(text, s_.descDelim);
    GcGePoint3d q = p + descOffset_;
    if (refresh_ && point.descLabel.present) {
      if (s_.keepDescDistX) q.x = point.descLabel.position.x;
      if (s_.keepDescDistY) q.y = point.descLabel.position.y;
    }
    text3d(kPointLabelDescription, l, text.c_str(), q, 1, 2, id);
  }

  void text3d(int kind, const labelLook& l, const char* text, const GcGePoint3d& at, int hAlign, int vAlign,
              const CString& id) {
    resbuf_16* xdata = rbList(nullptr, 1001, kPointXDataApp, 1000, id.GetString(), 1070, kind, kRbEnd);
    entProps props;
    props.layer = l.layer;
    queue(entBuilder3D::text(props, at, uz_, l.height, text, ux_, l.widthFactor, 0.0, s_.textStyle, 0, hAlign, at,
                             vAlign, xdata));
    rbFree(xdata);
  }

  void queue(resbuf_16* entity) {
    if (!entity) return;
    export2d::alt_entmake_bin(table_, entity);
    rbFree(entity);
  }

  pointImportSettings& s_;
  const Export2D* table_;
  unsigned int runTime_;
  CString keep_;
  bool refresh_ = false;
  double pf_ = 0.0;
  double df_ = 0.0;
  GcGeVector3d ux_, uy_, uz_;
  GcGePoint3d origin_;
  GcGeVector3d numberOffset_, codeOffset_, descOffset_;
  double insertRotation_ = 0.0;
};

const resbuf_16* findApp(const resbuf_16* entity) {
  if (!entity) return nullptr;
  for (const resbuf_16* rb = entity->rbnext; rb; rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring && std::strcmp(rb->resval.rstring, kPointXDataApp) == 0)
      return rb;
  return nullptr;
}

}  // namespace

const resbuf_16* findPointXData(const resbuf_16* entity) { return findApp(entity); }
resbuf_16* findPointXData(resbuf_16* entity) { return const_cast<resbuf_16*>(findApp(entity)); }

CString pointId(unsigned int runTime, const GcGePoint3d& position, int index) {
  char text[96];
  if (index < 0)
    std::snprintf(text, sizeof text, "%u_%u,%u,%u", runTime, idPart(position.x), idPart(position.y),
                  idPart(position.z));
  else
    std::snprintf(text, sizeof text, "%u_%u,%u,%u_%i", runTime, idPart(position.x), idPart(position.y),
                  idPart(position.z), index);
  return CString(text);
}

void drawPoints(pointImportSettings& settings, const pointTable& points, const Export2D* table) {
  drawPoints(settings, points, table, static_cast<unsigned int>(static_cast<unsigned long long>(std::time(nullptr))));
}

void drawPoints(pointImportSettings& settings, const pointTable& points, const Export2D* table,
                unsigned int runTime) {
  if (!table) return;
  const bool refresh = settings.mode == kPointModeRefresh;
  if (!refresh) export2d::DXF_HEADER_BIN(table);
  if (settings.blockEnable != 0 && (!refresh || !settings.keepBlockName)) {
    if (settings.blockName.IsEmpty() || settings.blockEntities.length() == 0)
      settings.blockEnable = 0;
    else if (!blockExists(table, settings.blockName))
      defineBlock(table, settings);
  }
  pointRun run(settings, table, runTime);
  for (int i = 0; i < points.length(); ++i) run.draw(points[i], i);
  export2d::DXF_EOF_BIN(table, 1);
}
