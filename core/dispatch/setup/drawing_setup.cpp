#include "dispatch/setup/drawing_setup.h"

#include <cstdlib>
#include <string>

#include "dispatch/dispatcher/command_values.h"
#include "dispatch/dispatcher/dispatcher_hooks.h"
#include "dispatch/dispatcher/dispatcher_messages.h"
#include "dispatch/modules/module_table.h"
#include "dispatch/runner/folders.h"
#include "dispatch/setup/drawing_variables.h"
#include "platform/modules.h"
#include "platform/profile.h"
#include "resbuf/resbuf16.h"
#include "services/scale_setup/scale_setup.h"
#include "dispatch/wrappers/database_variables.h"
#include "dispatch/wrappers/variable_wrappers.h"

namespace {

using launchStart = int (*)(HWND parent, int* units, double* scale);

constexpr double kOlderMarkers[] = {202.1997, 1311.1997, 1301.1998, 1204.2, 2702.2001, 3110.2001};
constexpr DWORD kSettingChars = 50;
constexpr std::size_t kProfileFolderChars = 260;

struct launchModule {
  int position = -1;
  launchStart start = nullptr;
};

launchModule& launch() {
  static launchModule module;
  return module;
}

// LAUNCH.VMX joins the module list once; a module without "Start" leaves
// it again.
launchStart launchEntry() {
  launchModule& m = launch();
  if (m.position != -1) return m.start;
  HMODULE module = theDispatcherHooks().loadCompanionModule(u"LAUNCH.VMX");
  m.position = moduleTable::append(module);
  if (m.position < 0) {
    if (module) FreeLibrary(module);
    m.position = -1;
    showDispatcherMessage(kCannotLoadModuleText);
    return nullptr;
  }
  m.start = reinterpret_cast<launchStart>(reinterpret_cast<void*>(GetProcAddress(module, "Start")));
  if (!m.start) {
    moduleTable::remove(m.position);
    m.position = -1;
    showDispatcherMessage(kCannotLoadFunctionText);
  }
  return m.start;
}

std::u16string withoutTrailingSeparator(std::u16string folder) {
  if (folder.size() > kProfileFolderChars - 1) folder.resize(kProfileFolderChars - 1);
  if (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
  return folder;
}

double settingValue(const std::u16string& file, const char16_t* key, const char16_t* fallback) {
  char16_t value[kSettingChars] = {};
  GetPrivateProfileStringW(u"STARTUP", key, fallback, value, kSettingChars, file.c_str());
  std::string digits(value, value + std::char_traits<char16_t>::length(value));
  return std::atof(digits.c_str());
}

bool drawingUntitled() {
  resbuf_16 rb{};
  if (util_acedGetVar("DWGTITLED", &rb) != RTNORM) return false;
  return (rb.restype == RTSHORT && rb.resval.rint == 0) ||
         (rb.restype == RTLONG && rb.resval.rlong == 0);
}

void setShortVariable(const char* name, short value) {
  resbuf_16 rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = value;
  util_acedSetVar(name, &rb);
}

void insertTemplateAndScale(double dimensionScale) {
  WCHAR path[1024] = {};
  if (getModuleFolder(u"TEMPLATE\\VARLEK2D.DWG", path, 1024)) insertTemplateDrawing(path);
  setupDrawingForScale(dimensionScale);
}

}  // namespace

bool isOlderSetupMarker(double marker) {
  for (double older : kOlderMarkers)
    if (marker == older) return true;
  return false;
}

startupSettings readStartupSettings(const std::u16string& profileFolder) {
  startupSettings s;
  std::u16string file = withoutTrailingSeparator(profileFolder) + u"\\DAT\\VARLEKLT.DAT";
  s.useCeltscale = settingValue(file, u"USE_CELTSCALE", u"0") != 0;
  s.dimScale = settingValue(file, u"DIMSCALE", u"50");
  s.textSize = settingValue(file, u"TEXTSIZE", u"100");
  s.ltScale = settingValue(file, u"LTSCALE", u"10");
  s.hpScale = settingValue(file, u"HPSCALE", u"500");
  s.hpSpace = settingValue(file, u"HPSPACE", u"100");
  return s;
}

double scaledSetting(double valueAt50, double scale, int units) {
  return valueAt50 / 50.0 * scale / (units == 1 ? 1000.0 : 1.0);
}

int setupDrawing() {
  launchStart start = launchEntry();
  if (!start) return 0;
  int* units = cachedDrawingUnitsPointer();
  double* scale = cachedDrawingScalePointer();
  if (!isOlderSetupMarker(cachedSetupMarker()) && start(cachedMainWindow(), units, scale) == 0)
    return 0;

  startupSettings s = readStartupSettings(theDispatcherHooks().profileFolder());
  if (drawingUntitled()) s.useCeltscale = false;
  const double dimScale = scaledSetting(s.dimScale, *scale, *units);
  const double textSize = scaledSetting(s.textSize, *scale, *units);
  const double ltScale = scaledSetting(s.ltScale, *scale, *units);
  const double hpScale = scaledSetting(s.hpScale, *scale, *units);
  const double hpSpace = scaledSetting(s.hpSpace, *scale, *units);

  setRealVariable(textSize, "TEXTSIZE");
  if (s.useCeltscale)
    setRealVariable(getRealVariable("LTSCALE") * ltScale, "CELTSCALE");
  else
    setRealVariable(ltScale, "LTSCALE");
  setRealVariable(hpScale, "HPSCALE");
  setRealVariable(hpSpace, "HPSPACE");

  util_setUserI1(static_cast<int>(*scale));
  util_setUserR5(*units);
  util_setUserR1(kSetupMarker);

  theDispatcherHooks().writeHostEnv("VYSKA_ZAKLADNY", "0");
  theDispatcherHooks().writeHostEnv("ZAKL_POINT", "0,0,0");

  const int commandEcho = getIntegerVariable("CMDECHO");
  if (commandEcho != 0) setShortVariable("CMDECHO", 0);
  insertTemplateAndScale(dimScale);
  if (commandEcho != 0) setShortVariable("CMDECHO", static_cast<short>(commandEcho));
  return 1;
}

void forgetLaunchModule() { launch() = launchModule(); }
