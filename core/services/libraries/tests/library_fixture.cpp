#include "library_fixture.h"

#include <stdlib.h>

#include <fstream>

#include "dispatch/config/app_data_folders.h"
#include "dispatch/config/config_access.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

bool appData(bool, std::u16string* folder) {
  *folder = u"C:\\Data";
  return true;
}

}  // namespace

void useProfileRoot(const fs::path& root) {
  setenv("VL_REGISTRY_FILE", (root / "registry.txt").c_str(), 1);
  vl::platform::setDriveRoot(u'C', root / "c");
  setAppDataFolderSource(appData);
  setConfigPluginFile(u"C:\\VARLEK\\vlcore.irx");
}

void writeConfig(const fs::path& root, const char* useUserProfiles) {
  fs::create_directories(root / "c" / "VARLEK");
  std::ofstream(root / "c" / "VARLEK" / "config.ini", std::ios::binary)
      << "[SETTINGS]\r\nAcadRegPath=Software\\ITC\\TORVANE\\ICAD\r\nAcadRegPathUser=U\r\n"
         "VarlekRegPath=V\r\nInstall=Z\r\nUseUserProfiles="
      << useUserProfiles << "\r\nVarlekDatPath=VL\r\n";
}

fs::path profileFolder(const fs::path& root) { return root / "c" / "Data" / "VL"; }

void writeLibraryIni(const fs::path& root, const std::string& lines) {
  fs::create_directories(profileFolder(root) / "Dat");
  std::ofstream(profileFolder(root) / "Dat" / "Library.ini", std::ios::binary)
      << "[LIBRARY_PATHS]\r\n" << lines;
}

void forgetProfile() {
  releaseConfig();
  setConfigPluginFile(u"");
  setAppDataFolderSource(nullptr);
  unsetenv("VL_REGISTRY_FILE");
}
