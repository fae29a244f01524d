// The insulation settings record and its file Insulation.DAT.
#include <cstdlib>
#include <optional>
#include <utility>

#include "app/vmx_app.h"
#include "insulation/insulation_dlg.h"
#include "shared/controls/assert_failed.h"

namespace {

// Resource string of the default insulation layer.
constexpr UINT kDefaultInsulationLayerId = 108;

const char kCurrentLayer[] = "*";
const char kBoundLayer[] = "**";
const char kPathLayer[] = "***";

// Where the internal failures of reverseBounds are reported from.
const char kReportSource[] = "insulationDlg";
const char kReportFunction[] = "insulationDlg::settings::reverseBounds";

int readInt(ini_store& store, const char* key, int fallback) {
  int value = fallback;
  store.getInt(key, &value);
  return value;
}

double readDouble(ini_store& store, const char* key, double fallback) {
  double value = fallback;
  store.getDouble(key, &value);
  return value;
}

CString readString(ini_store& store, const char* key, const CString& fallback) {
  char* value = nullptr;
  if (!store.getString(key, &value, nullptr) || !value) return fallback;
  CString text(value);
  std::free(value);
  return text;
}

int within(int value, int low, int high, int fallback) { return value < low || value > high ? fallback : value; }

void reportUnexpectedFlag(int line) {
  assertFailed(kReportSource, line, __TIMESTAMP__, __TIME__, __DATE__, kReportFunction, 1600);
}

}  // namespace

void insulationDlg::settings::assign(const settings& other) {
  if (this != &other) *this = other;
}

void insulationDlg::settings::load(ini_store& values, ini_store& lists, const Export2D* table) {
  variant = 0;
  sizeLocks = 0;
  patternIndex = readInt(values, "TYPE", 0);
  ySize = readDouble(values, "Y_SIZE", 50.0);
  xFactor = readDouble(values, "X_FACTOR", 1.0);
  pathFlags = within(readInt(values, "PATH_FLAGS", 2), 1, 4, 2);
  boundFlags = within(readInt(values, "BOUND_FLAGS", 2), 1, 4, 2);
  blockSegments = readInt(values, "BLOCK_SEGMENTS", 1);
  pathLayer = readString(values, "PATH_LAYER", kCurrentLayer);
  boundLayer = readString(values, "BOUND_LAYER", kCurrentLayer);
  endCloseLayer = readString(values, "END_CLOSE_LAYER", kCurrentLayer);
  CString defaultInsulationLayer;
  defaultInsulationLayer.LoadString(kDefaultInsulationLayerId);
  insulLayer = readString(values, "INSUL_LAYER", defaultInsulationLayer);
  endClose = readInt(values, "END_CLOSE", 0) != 0 ? 1 : 0;
  repeat = readInt(values, "REPEAT", 0) != 0 ? 1 : 0;

  // The current layer is asked for once, when a setting first needs it.
  std::optional<CString> current;
  auto currentLayer = [&]() -> const CString& {
    if (!current) {
      const char* name = table && table->GetVarString ? table->GetVarString("CLAYER") : nullptr;
      current = CString(name ? name : "");
    }
    return *current;
  };
  auto resolve = [&](const CString& setting) { return setting == kCurrentLayer ? currentLayer() : setting; };
  pathLayerName = resolve(pathLayer);
  boundLayerName = resolve(boundLayer);
  if (endCloseLayer == kPathLayer)
    endCloseLayerName = pathLayerName;
  else if (endCloseLayer == kBoundLayer)
    endCloseLayerName = boundLayerName;
  else
    endCloseLayerName = resolve(endCloseLayer);
  insulLayerName = resolve(insulLayer);

  ltypeIndex = readInt(values, "LTYPE_INDEX", 0);
  ltypeFlags = within(readInt(values, "LTYPE_FLAGS", 1), 1, 3, 1);
  ltypeNamesUsed.RemoveAll();
  lists.getStringList("LTYPE_NAME_USED", ltypeNamesUsed);
  pathLocks = 0;
  boundLocks = 0;
}

void insulationDlg::settings::save(ini_store& values, ini_store& lists) const {
  values.setInt("TYPE", patternIndex);
  values.setDouble("Y_SIZE", ySize);
  values.setDouble("X_FACTOR", xFactor);
  values.setInt("PATH_FLAGS", pathFlags);
  values.setInt("BOUND_FLAGS", boundFlags);
  values.setString("PATH_LAYER", pathLayer);
  values.setString("BOUND_LAYER", boundLayer);
  values.setInt("BLOCK_SEGMENTS", blockSegments);
  values.setString("END_CLOSE_LAYER", endCloseLayer);
  values.setString("INSUL_LAYER", insulLayer);
  values.setInt("END_CLOSE", endClose);
  values.setInt("LTYPE_INDEX", ltypeIndex);
  values.setInt("LTYPE_FLAGS", ltypeFlags);
  values.setInt("REPEAT", repeat);
  lists.setStringList("LTYPE_NAME_USED", ltypeNamesUsed);
}

void insulationDlg::settings::reverseBounds() {
  int newPathFlags = 1;
  if (boundFlags == 2)
    newPathFlags = 4;
  else if (boundFlags != 1)
    reportUnexpectedFlag(50);
  int newBoundFlags = 1;
  if (pathFlags == 4)
    newBoundFlags = 2;
  else if (pathFlags == 2)
    reportUnexpectedFlag(61);
  else if (pathFlags != 1)
    reportUnexpectedFlag(68);
  pathFlags = newPathFlags;
  boundFlags = newBoundFlags;

  std::swap(pathLayerName, boundLayerName);
  std::swap(pathLayer, boundLayer);
  if (endCloseLayer == kBoundLayer)
    endCloseLayer = kPathLayer;
  else if (endCloseLayer == kPathLayer)
    endCloseLayer = kBoundLayer;
  resolveEndCloseLayer();
}

bool insulationDlg::settings::resolveEndCloseLayer() {
  if (endCloseLayer == kPathLayer) {
    endCloseLayerName = pathLayerName;
    return true;
  }
  if (endCloseLayer == kBoundLayer) {
    endCloseLayerName = boundLayerName;
    return true;
  }
  return false;
}

namespace insulation {

const char* settingsSection(int mode) {
  switch (mode) {
    case 0:
      return kSectionBySelection;
    case 1:
      return kSectionByDirectInput;
    case 3:
    case 4:
    case 5:
      return kSectionModeEdit;
    default:
      return nullptr;
  }
}

bool openSettingsStores(int mode, prf_store& values, prf_store& lists, const Export2D* table) {
  values.close();
  lists.close();
  const char* section = settingsSection(mode);
  CString file = CVMXApp::getUserFile(kSettingsFile, table);
  if (!section || file.IsEmpty()) return false;
  return values.open(file, section) && lists.open(file, kSectionBySelection);
}

}  // namespace insulation
