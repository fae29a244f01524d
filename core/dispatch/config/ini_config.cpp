#include "dispatch/config/ini_config.h"

#include <cstdlib>

#include "dispatch/config/app_data_folders.h"
#include "dispatch/config/host_version.h"
#include "platform/afx/cfile.h"
#include "platform/registry.h"

namespace {

std::u16string withoutTrailingSeparators(std::u16string path) {
  while (!path.empty() && (path.back() == u'\\' || path.back() == u'/'))
    path.pop_back();
  return path;
}

std::u16string upperAscii(std::u16string text) {
  for (auto& c : text)
    if (c >= u'a' && c <= u'z')
      c = char16_t(c - 32);
  return text;
}

bool readRegistryText(reg_store& key, const char16_t* name, std::u16string& out) {
  char16_t* value = nullptr;
  if (!key.getString(name, &value, nullptr))
    return false;
  out = value;
  std::free(value);
  return true;
}

int readSwitch(prf_store& store, const char16_t* key) {
  int value = 0;
  return store.getInt(key, &value) ? value : 0;
}

}  // namespace

std::u16string configFailureReport(const configFailure& failure) {
  if (failure.cause == CFileException::fileNotFound || failure.file.empty())
    return u"Konfiguraci nelze načíst: soubor modulu VLCORE.IRX ani jeho složku nelze zjistit.";
  std::u16string text = u"Konfiguraci nelze načíst ze souboru " + failure.file;
  if (!failure.missing.empty())
    text += u" (chybí " + failure.missing + u")";
  return text + u".";
}

ini_config::ini_config(const std::u16string& pluginFile) {
  setPreferredForm(vl::store_form::text);
  isValid = read(pluginFile);
}

ini_config::~ini_config() = default;

bool ini_config::fail(std::u16string missing) {
  failure_.cause = CFileException::genericException;
  failure_.missing = std::move(missing);
  return false;
}

bool ini_config::optional(const char16_t* key, std::u16string& out) {
  char16_t* value = nullptr;
  if (!getString(key, &value, nullptr))
    return false;
  out = value;
  std::free(value);
  return true;
}

bool ini_config::required(const char16_t* key, std::u16string& out) {
  return optional(key, out) || fail(key);
}

bool ini_config::read(const std::u16string& pluginFile) {
  auto separator = pluginFile.find_last_of(u"\\/");
  if (pluginFile.empty() || separator == std::u16string::npos) {
    failure_.cause = CFileException::fileNotFound;
    return false;
  }
  pluginFolder = pluginFile.substr(0, separator);
  failure_.file = pluginFolder + u"\\config.ini";
  open(failure_.file.c_str(), u"SETTINGS");

  optional(u"AcadDDE", acadDde);
  for (int i = 0; i < 4; ++i) {
    std::u16string key = u"AcadWndName_" + std::u16string(1, char16_t(u'1' + i));
    optional(key.c_str(), acadWndName[i]);
  }
  if (!required(u"AcadRegPath", acadRegPath))
    return false;
  std::u16string upperRegPath = upperAscii(acadRegPath);
  bool torvane = upperRegPath.find(u"TORVANE") != std::u16string::npos;
  if (torvane) {
    if (!required(u"AcadRegPathUser", acadRegPathUser))
      return false;
  } else {
    acadRegPathUser = acadRegPath;
  }

  if (!required(u"VarlekRegPath", varlekRegPath) || !required(u"Install", install))
    return false;
  int view = -1;
  regHiveVarlek = registryView(getInt(u"RegHiveVarlek", &view) ? view : -1);
  view = -1;
  regHiveAcad = registryView(getInt(u"RegHiveAutoCAD", &view) ? view : -1);
  ddeHack = readSwitch(*this, u"DDE_HACK") != 0;
  tbHack = readSwitch(*this, u"TB_HACK") != 0;
  menuHack = readSwitch(*this, u"MENU_HACK") != 0;
  insertsUnitless = readSwitch(*this, u"INSERTS_UNITLESS") != 0;
  double version = 0;
  version2D = getDouble(u"Version2D", &version) ? packVersion(version) : 0;
  version = 0;
  versionKvz = getDouble(u"VersionKVZ", &version) ? packVersion(version) : 0;

  int userProfiles = 0;
  if (!getInt(u"UseUserProfiles", &userProfiles))
    return fail(u"UseUserProfiles");
  useUserProfiles = userProfiles != 0;
  std::u16string datPath;
  if (!required(u"VarlekDatPath", datPath))
    return false;

  std::u16string folder;
  if (!appDataFolder(true, &folder))
    return fail(u"Common AppData");
  commonDataPath = withoutTrailingSeparators(withoutTrailingSeparators(folder) + u"\\" + datPath);
  if (!appDataFolder(false, &folder))
    return fail(u"AppData");
  userDataPath = withoutTrailingSeparators(withoutTrailingSeparators(folder) + u"\\" + datPath);

  optional(u"ProfileName", profileName);
  optional(u"ProfileNameToolbar", profileNameToolbar);
  loadAdtObjects = readSwitch(*this, u"LoadADTObjects");

  if (torvane) {
    acadKind = HOST_TORVANE;
    acadVersion = upperRegPath.find(u"2013") != std::u16string::npos ? 2013 : 2012;
    acadLocation.clear();
    acadSupportPath.clear();
    acadRoamableRoot.clear();
    acadAllUsersFolder.clear();
    acadLocalRoot.clear();
    acadDde.clear();
    for (auto& name : acadWndName)
      name.clear();
  } else if (!readHostKeys()) {
    return false;
  }

  isValid = true;
  if (torvane)
    readToolbarRows();
  return true;
}

bool ini_config::readHostKeys() {
  reg_store machine;
  machine.open(regHiveAcad, HKEY_LOCAL_MACHINE, acadRegPath.c_str());
  if (!readRegistryText(machine, u"AcadLocation", acadLocation) &&
      !readRegistryText(machine, u"Location", acadLocation))
    return fail(u"HKEY_LOCAL_MACHINE\\" + acadRegPath + u" AcadLocation");
  acadSupportPath = acadLocation + u"\\support";
  std::u16string product;
  if (!readRegistryText(machine, u"ProductName", product))
    return fail(u"HKEY_LOCAL_MACHINE\\" + acadRegPath + u" ProductName");
  acadKind = hostKindOfProduct(product);

  int major = 0, minor = 0;
  hostVersionOfPath(acadRegPath, &major, &minor);
  acadVersion = hostVersionYear(acadKind, major, minor);

  if (acadVersion <= 2002) {
    readRegistryText(machine, u"AcadLocation", acadRoamableRoot);
  } else {
    reg_store user;
    if (user.open(regHiveAcad, HKEY_CURRENT_USER, acadRegPath.c_str())) {
      readRegistryText(user, u"RoamableRootFolder", acadRoamableRoot);
      readRegistryText(user, u"LocalRootFolder", acadLocalRoot);
      if (acadRoamableRoot.empty())
        acadRoamableRoot = acadLocalRoot;
      readRegistryText(user, u"AllUsersFolder", acadAllUsersFolder);
    }
  }
  return true;
}

void ini_config::readToolbarRows() {
  open(failure_.file.c_str(), u"ICAD_TBPOS");
  bool topGoesOn = true, rightGoesOn = true;
  for (int i = 0; i < 8; ++i) {
    std::u16string digit(1, char16_t(u'0' + i));
    std::u16string row;
    if (topGoesOn) {
      topGoesOn = optional((u"TOP_ROW_" + digit).c_str(), row);
      if (topGoesOn)
        topRows.push_back(row);
    }
    if (rightGoesOn) {
      rightGoesOn = optional((u"RIGHT_ROW_" + digit).c_str(), row);
      if (rightGoesOn)
        rightRows.push_back(row);
    }
    if (optional((u"LEFT_ROW_" + digit).c_str(), row))
      leftRows.push_back(row);
  }
}
