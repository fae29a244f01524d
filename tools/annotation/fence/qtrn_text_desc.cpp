#include "annotation/fence/qtrn_text_desc.h"

#include <cstdlib>
#include <string>

#include "annotation/fence/fence_strings.h"
#include "annotation/fence/qtrn_entities.h"
#include "annotation/fence/qtrn_num_dlg.h"
#include "app/ucs_matrices.h"
#include "app/vmx_app.h"
#include "resbuf/chain.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"
#include "stores/narrow_stores.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr char kNumFile[] = "DAT\\QTRN.ini";
constexpr char kNumSection[] = "NUM";
constexpr char kDescFile[] = "DAT\\KVZ.INI";

// The chain of the fence points as the user gave them, for the selection.
class pointChain {
 public:
  ~pointChain() { freeResbufA(head_, false); }
  bool append(const double point[3]) {
    resbuf_16* rb = newResbufA();
    if (!rb) return false;
    rb->restype = RT3DPOINT;
    for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = point[i];
    *tail_ = rb;
    tail_ = &rb->rbnext;
    return true;
  }
  const resbuf_16* head() const { return head_; }

 private:
  resbuf_16* head_ = nullptr;
  resbuf_16** tail_ = &head_;
};

GcGePoint2d toWorld(const double point[3]) {
  GcGePoint2d world(point[0], point[1]);
  return world.transformBy(ucsToWcsMatrix());
}

// The fence: points until Enter, a point equal to the last one ignored.
// RTNORM with at least the first point; RTCAN, or the first prompt's
// answer when it gave no point.
int readFence(const Export2D* table, pointChain& chain, GcGePoint2dArray& fence) {
  double last[3];
  int rc = export2d::getPoint(table, nullptr, fenceStrings::load(fenceStrings::kFirstPoint), last);
  if (rc != RTNORM) return rc == RTCAN ? RTCAN : RTERROR;
  if (!chain.append(last)) return RTERROR;
  fence.append(toWorld(last));
  CString second = fenceStrings::load(fenceStrings::kSecondPoint);
  CString later = fenceStrings::load(fenceStrings::kNextPoint);
  for (bool first = true;; first = false) {
    double point[3];
    rc = export2d::getPoint(table, last, first ? second : later, point);
    if (rc == RTCAN) return RTCAN;
    if (rc != RTNORM) return RTNORM;
    GcGePoint2d world = toWorld(point);
    if (world.isEqualTo(fence.last())) continue;
    if (!chain.append(point)) return RTERROR;
    fence.append(world);
    for (int i = 0; i < 3; ++i) last[i] = point[i];
  }
}

struct numSettings {
  int start = 0;
  int step = 1;
  int direction = 1;
  double gap = 0.5;
  int digits = 2;
};

struct descSettings {
  double height = 2.5;
  double widthFactor = 0.8;
  int layerFromEntity = 0;
  int color = 256;
  CString layer;   // the resource string 383 when the file names none
  CString suffix;
};

CString readString(prf_store& store, const char* key, const CString& fallback) {
  char* value = nullptr;
  if (!store.getString(key, &value, nullptr) || !value) return fallback;
  CString text(value);
  std::free(value);
  return text;
}

descSettings readDescSettings(const Export2D* table) {
  descSettings s;
  CString file = CVMXApp::getUserFile(kDescFile, table);
  prf_store desc;
  s.layer = fenceStrings::load(fenceStrings::kCurrentLayer);
  if (desc.open(file, "DESC")) {
    desc.getDouble("HEIGHT", &s.height);
    desc.getDouble("SCFACTOR", &s.widthFactor);
    desc.getInt("READLAYFROMENT", &s.layerFromEntity);
    desc.getInt("TEXT_BEHIND_COLOR", &s.color);
    s.layer = readString(desc, "LAYER", s.layer);
  }
  prf_store behind;
  if (behind.open(file, "TEXT_BEHIND")) s.suffix = readString(behind, "HISTORY0", CString());
  return s;
}

// The dialog over the remembered values; false when it was not confirmed.
bool askNumbering(const Export2D* table, prf_store2& store, numSettings& s) {
  store.getInt("START", &s.start);
  store.getInt("STEP", &s.step);
  store.getInt("DIRECTION", &s.direction);
  store.getDouble("SPACE", &s.gap);
  store.getInt("NUM", &s.digits);
  qtrnNumDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)));
  dialog.start = s.start;
  dialog.step = s.step;
  dialog.direction = s.direction;
  dialog.gap = s.gap;
  dialog.digits = s.digits;
  dialog.store = &store;
  if (dialog.DoModal() != IDOK) return false;
  s.start = dialog.start;
  s.step = dialog.step;
  s.direction = dialog.direction;
  s.gap = dialog.gap;
  s.digits = dialog.digits;
  store.setInt("START", s.start);
  store.setInt("STEP", s.step);
  store.setInt("DIRECTION", s.direction);
  store.setDouble("SPACE", s.gap);
  store.setInt("NUM", s.digits);
  return true;
}

}  // namespace

int numberedTextDescriptions(const Export2D* table) {
  if (!table) return -1;
  updateUcsMatrices(table);
  int units = export2d::getDrawingUnits(table);
  geTolScope tolerances(units > 0 ? units : 1);

  pointChain chain;
  qtrnEntityList list;
  if (readFence(table, chain, list.fence()) != RTNORM) return -1;
  if (export2d::selectEntities(table, chain.head(), 8, 0) != RTNORM) return -1;
  if (export2d::selectEntities(table, "", 0, 4) != RTNORM) return -1;

  export2d::DXF_HEADER_BIN(table);
  if (list.collect(table) == 0 || list.intersect(table) == 0) {
    export2d::DXF_EOF_BIN(table, 1);
    return 0;
  }

  prf_store2 numStore(CVMXApp::getUserFile(kNumFile, table), kNumSection);
  numSettings num;
  if (!askNumbering(table, numStore, num)) {
    export2d::DXF_EOF_BIN(table, -1);
    return 0;
  }

  descSettings desc = readDescSettings(table);
  std::string layer;
  if (!desc.layerFromEntity) {
    layer = desc.layer.GetString();
    if (desc.layer == "*" || desc.layer.CompareNoCase(fenceStrings::load(fenceStrings::kCurrentLayer)) == 0) {
      const char* current = export2d::getVarString(table, "CLAYER");
      layer = current ? current : "0";
    }
  }
  const char* textStyle = export2d::getVarString(table, "TEXTSTYLE");
  std::string style = textStyle ? textStyle : "STANDARD";

  double paperFactor = units * export2d::getDrawingScale(table) * 0.001;
  qtrnTextSteps steps = qtrnSteps(desc.height, desc.widthFactor, num.gap, paperFactor, ucsToWcsMatrix());
  list.number(num.start, num.direction ? num.step : -static_cast<long long>(num.step), num.digits);
  list.cutGaps(table, steps);

  qtrnTextStyle text;
  text.layer = desc.layerFromEntity ? nullptr : layer.c_str();
  text.suffix = desc.layerFromEntity ? desc.suffix.GetString() : "";
  text.color = desc.color;
  text.style = style.c_str();
  text.height = desc.height * paperFactor;
  text.widthFactor = desc.widthFactor;
  list.writeTexts(table, text, steps);

  export2d::DXF_EOF_BIN(table, 1);
  return 0;
}
