#include "drafting/general/library_commands.h"

#include <charconv>
#include <string>

#include "platform/afx/afx.h"
#include "gcdb/gds.h"
#include "resbuf/resbuf16.h"
#include "table/result_codes.h"

namespace {

constexpr int kBlockLibraryKind = 9;
constexpr int kFolderSize = 1024;

// Three decimals with a point, whatever the locale of the thread.
std::string decimal3(double value) {
  char text[64];
  auto done = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
  return std::string(text, done.ptr);
}

void run(const Export2D* table, const std::string& command) {
  if (table->ExecCommand)
    table->ExecCommand(command.c_str());
}

}  // namespace

int purgeByBlockLibrary(const Export2D* table) {
  if (!table)
    return 1;
  double centre[3] = {0, 0, 0};
  if (const resbuf_16* v = table->GetVarRb ? table->GetVarRb("VIEWCTR", RT3DPOINT) : nullptr)
    if (v->restype == RT3DPOINT || v->restype == RTPOINT)
      for (int i = 0; i < 3; ++i)
        centre[i] = v->resval.rpoint[i];
  std::string root;
  if (table->GetEnvString)
    if (char* value = table->GetEnvString("vlroot_all")) {
      root = value;
      delete[] value;
    }
  if (root.empty())
    return 1;

  std::string file = root + "/DWG/vl_bloky.dwg";
  run(table, "_-insert " + file + "\n" + decimal3(centre[0]) + "," + decimal3(centre[1]) + "," +
                 decimal3(centre[2]) + "\n\n\n\n");
  run(table, "_purge ");
  run(table, "_ERASE\n_LAST\n\n_-purge\n_b\nvl_bloky\n_n\n");
  return 1;
}

int navigateDesignCenter(const Export2D* table, int argc, const char* const* argv) {
  if (!table || argc < 1 || !argv || !argv[0])
    return 0;
  char buffer[kFolderSize] = {};
  if (!table->GetLibraryPath || !table->GetLibraryPath(kBlockLibraryKind, buffer, kFolderSize))
    buffer[0] = '\0';
  std::string folder = buffer;
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
    folder.pop_back();
  folder += '/';
  folder += argv[0];
  for (char& c : folder)
    if (c == '\\')
      c = '/';

  const char* tab = table->GetVarString ? table->GetVarString("DCTMAIN") : nullptr;
  const char* sub = tab && CString(tab).CompareNoCase("csy") == 0 ? "bloky" : "blocks";
  std::string command = "_ADCENTER\n_ADCNAVIGATE\n" + folder + "/" + sub + "\n";
  if (argc > 1 && argv[1] && *argv[1])
    command += "_CLAYER\n" + std::string(argv[1]) + "\n";
  run(table, command);
  return 0;
}
