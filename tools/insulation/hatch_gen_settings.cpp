// The generator dialog's settings record and its keys in VLTOOLS.INI.
#include <algorithm>
#include <cmath>

#include "insulation/hatch_gen_dlg.h"

namespace {

// Every write is made; the first failure is remembered.
struct writer {
  prf_store2& store;
  bool ok = true;
  void put(const char* key, int value) { ok = store.setInt(key, value) == vl::store_ok && ok; }
  void put(const char* key, double value) { ok = store.setDouble(key, value) == vl::store_ok && ok; }
  void put(const char* key, const CString& value) { ok = store.setString(key, value) == vl::store_ok && ok; }
};

}  // namespace

void hatchGenDlg::settings::normalise() {
  genQuality = std::clamp(genQuality, 1, 100);
  crvQuality = std::clamp(crvQuality, 1, 100);
  rows = std::clamp(genQuality * 40 / 100, 1, 40);
  resolution = genQuality;
  chordLength = 2.0 * std::hypot(extentX, extentY) / crvQuality;
  curveApprox = 1;
}

void hatchGenDlg::settings::load(prf_store2& store) {
  *this = settings();
  store.getInt("GEN_QUALITY", &genQuality);
  store.getInt("CRV_QUALITY", &crvQuality);
  normalise();
  store.getDouble("SCALE_FACTOR", &scaleFactor);
  store.getDouble("HATCH_SCALE_X", &scaleX);
  store.getDouble("HATCH_SCALE_Y", &scaleY);
  store.getDouble("HATCH_ANGLE_Y", &angleY);
  store.getDouble("HATCH_ANGLE_Z", &angleZ);
  store.getString("HATCH_NAME", &name);
  store.getString("HATCH_DESC", &description);
  store.getString("FILE_NAME", &file);
  store.getDouble("BASE_PNT_X", &baseX);
  store.getDouble("BASE_PNT_Y", &baseY);
  store.getDouble("EXTENT_VEC_X", &extentX);
  store.getDouble("EXTENT_VEC_Y", &extentY);
  store.getDouble("MOVEMENT_VEC_X", &movementX);
  store.getDouble("MOVEMENT_VEC_Y", &movementY);
  store.getInt("CURVE_APPROX_ENABLED", &curveApprox);
  store.getInt("FILE_APPEND", &append);
  store.getInt("MOVEMENT_ADD_HATCH_ANGLE", &movementAddsAngle);
  int folded = collapsed ? 1 : 0;
  store.getInt("DLG_COLLAPSED", &folded);
  collapsed = folded != 0;
}

bool hatchGenDlg::settings::save(prf_store2& store) const {
  writer w{store};
  w.put("GEN_QUALITY", genQuality);
  w.put("CRV_QUALITY", crvQuality);
  w.put("SCALE_FACTOR", scaleFactor);
  w.put("HATCH_SCALE_X", scaleX);
  w.put("HATCH_SCALE_Y", scaleY);
  w.put("HATCH_ANGLE_Y", angleY);
  w.put("HATCH_ANGLE_Z", angleZ);
  w.put("HATCH_NAME", name);
  w.put("HATCH_DESC", description);
  w.put("FILE_NAME", file);
  w.put("BASE_PNT_X", baseX);
  w.put("BASE_PNT_Y", baseY);
  w.put("EXTENT_VEC_X", extentX);
  w.put("EXTENT_VEC_Y", extentY);
  w.put("MOVEMENT_VEC_X", movementX);
  w.put("MOVEMENT_VEC_Y", movementY);
  w.put("CURVE_APPROX_ENABLED", curveApprox);
  w.put("FILE_APPEND", append);
  w.put("MOVEMENT_ADD_HATCH_ANGLE", movementAddsAngle);
  w.put("DLG_COLLAPSED", collapsed ? 1 : 0);
  return w.ok;
}

insulation::hatchGenValues hatchGenDlg::settings::values() const {
  insulation::hatchGenValues v;
  v.extentX = extentX;
  v.extentY = extentY;
  v.movementX = movementX;
  v.movementY = movementY;
  v.basePoint = GcGePoint2d(baseX, baseY);
  v.scaleX = scaleX;
  v.scaleY = scaleY;
  v.angleY = angleY;
  v.angleZ = angleZ;
  v.movementAddsAngle = movementAddsAngle != 0;
  v.genQuality = unsigned(resolution);
  v.crvQuality = crvQuality;
  return v;
}
