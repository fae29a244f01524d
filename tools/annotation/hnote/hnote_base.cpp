// The base height of the height notes: read from the drawing or the
// environment, and stored by the command hnoteSaveVarsDwg.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "annotation/hnote/hnote_data.h"
#include "annotation/hnote/hnote_strings.h"
#include "app/sibling_module.h"
#include "app/ucs_matrices.h"
#include "platform/modules.h"
#include "table/export_cast.h"

namespace {

constexpr const char* kStoredBase = "HEIGHT_NOTE_BASE";
constexpr const char* kEnvValue = "VYSKA_ZAKLADNY";
constexpr const char* kEnvPoint = "ZAKL_POINT";
constexpr int kStoredSize = 3 * sizeof(double);
constexpr int kAnswerSize = 512;
constexpr int kDone = 5100;
// The host kind whose base height another plug-in stores.
constexpr int kHandOffHost = 3;

// An environment value; the slot hands its buffer to the caller.
CString envText(const Export2D* table, const char* name) {
  char* text = table && table->GetEnvString ? table->GetEnvString(name) : nullptr;
  CString value = text ? text : "";
  delete[] text;
  return value;
}

double finiteOrZero(double value) { return std::fabs(value) >= HUGE_VAL ? 0.0 : value; }

}  // namespace

void readBaseHeight(const Export2D* table, GcGePoint2d& basePoint, double& baseHeight) {
  basePoint.set(0.0, 0.0);
  baseHeight = 0.0;
  void* data = nullptr;
  int size = 0;
  if (table && table->GetStoredSetting && table->GetStoredSetting(kStoredBase, &data, &size) && data &&
      size == kStoredSize) {
    double values[3];
    std::memcpy(values, data, sizeof values);
    baseHeight = values[0];
    basePoint.set(values[1], values[2]);
  } else {
    const CString value = envText(table, kEnvValue);
    const CString pointText = envText(table, kEnvPoint);
    baseHeight = std::strtod(value.GetString(), nullptr);
    const char* at = pointText.GetString();
    char* end = nullptr;
    double x = std::strtod(at, &end);
    double y = 0.0;
    if (end && *end) y = std::strtod(end + 1, nullptr);
    baseHeight = finiteOrZero(baseHeight);
    basePoint.set(finiteOrZero(x), finiteOrZero(y));
  }
  basePoint.transformBy(ucsToWcsMatrix());
}

int hnoteSaveBaseHeight(const Export2D* table) {
  if (!table) return 0;
  if (table->getHostKind && table->getHostKind() == kHandOffHost) {
    // That host's base height belongs to its own plug-in; without it
    // nothing is stored.
    HMODULE module = loadSiblingModule("vlsupp.irx");
    if (!module) return 0;
    using handOff = int (*)();
    auto entry = vl::exportAs<handOff>(GetProcAddress(module, "HnoteSaveVarsDwgICAD"));
    const int result = entry ? entry() : 0;
    FreeLibrary(module);
    return result;
  }
  if (!table->GetString || !table->GetPoint || !table->SetStoredSetting) return 0;
  const CString current = envText(table, kEnvValue);
  CString prompt;
  prompt.Format(hnoteStrings::load(hnoteStrings::kBaseValuePrompt).GetString(), current.GetString());
  char answer[kAnswerSize] = {};
  if (table->GetString(prompt.GetString(), "0", answer, kAnswerSize) != kDone) return 0;
  const double value = std::atof(answer);
  double point[3] = {0.0, 0.0, 0.0};
  if (table->GetPoint(nullptr, hnoteStrings::load(hnoteStrings::kBasePointPrompt).GetString(), point) != kDone)
    return 0;
  const double stored[3] = {finiteOrZero(value), finiteOrZero(point[0]), finiteOrZero(point[1])};
  table->SetStoredSetting(kStoredBase, stored, kStoredSize);
  if (table->WriteEnvString) table->WriteEnvString(kEnvValue, answer);
  return 1;
}
