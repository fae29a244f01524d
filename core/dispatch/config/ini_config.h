// The plug-in's configuration: config.ini beside the plug-in file (sections
// SETTINGS and ICAD_TBPOS), completed from the application-data folders and,
// for a host of the AutoCAD family, from the host's registry keys.
//
// The object is a settings store over config.ini; it reads everything once,
// when it is built, and never again. Building it does not throw: a reading
// that fails leaves the object invalid and says why (failure()); the
// process-wide instance (config_access.h) is only ever a valid one.
#pragma once

#include <string>
#include <vector>

#include "stores/wide_stores.h"

// Why the configuration could not be read.
struct configFailure {
  // CFileException::genericException: config.ini is missing or incomplete
  // (or the host's registry key lacks a required value);
  // CFileException::fileNotFound: the plug-in's own file is unknown, and so
  // is the place of config.ini.
  int cause = 0;
  // The path of config.ini; empty with fileNotFound.
  std::u16string file;
  // What was missing: a key of config.ini, a value of the host's registry
  // key, or an application-data folder.
  std::u16string missing;
};

// The report the plug-in shows when it refuses to load for this failure:
// one text naming the file (and what it lacks).
std::u16string configFailureReport(const configFailure& failure);

class ini_config : public prf_store {
 public:
  // Reads config.ini in the folder of `pluginFile` (the plug-in's full path).
  explicit ini_config(const std::u16string& pluginFile);
  ~ini_config() override;

  bool valid() const { return isValid; }
  const configFailure& failure() const { return failure_; }

  std::u16string acadRegPath;
  std::u16string acadRegPathUser;
  std::u16string acadLocation;
  std::u16string acadSupportPath;
  std::u16string varlekRegPath;
  std::u16string install;
  std::u16string userDataPath;
  std::u16string commonDataPath;
  std::u16string profileName;
  std::u16string profileNameToolbar;
  std::u16string acadDde;
  std::u16string acadWndName[4];
  std::u16string acadRoamableRoot;
  std::u16string acadAllUsersFolder;
  std::u16string acadLocalRoot;
  std::u16string pluginFolder;
  DWORD version2D = 0;
  DWORD versionKvz = 0;
  bool useUserProfiles = false;
  bool isValid = false;
  int acadKind = 0;
  int acadVersion = 2012;
  int loadAdtObjects = 0;
  REGSAM regHiveVarlek = 0;
  REGSAM regHiveAcad = 0;
  int ddeHack = 0;
  bool tbHack = false;
  bool menuHack = false;
  bool insertsUnitless = false;
  std::vector<std::u16string> topRows;
  std::vector<std::u16string> rightRows;
  std::vector<std::u16string> leftRows;

 private:
  bool read(const std::u16string& pluginFile);
  bool readHostKeys();
  void readToolbarRows();
  // A present value into `out`; false (and `out` unchanged) when absent.
  bool optional(const char16_t* key, std::u16string& out);
  bool required(const char16_t* key, std::u16string& out);
  bool fail(std::u16string missing);

  configFailure failure_;
};
