#include "testsupport/product_layout.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "testsupport/host_run.h"

namespace fs = std::filesystem;

namespace vl::testing {

namespace {

const fs::path runFolder = VL_RUN_DIR;

}  // namespace

std::vector<std::string> ProductLayout::coreModules() {
  return {"vlcore.irx", "VARLEK2D.ARX", "GATE.VMX", "LAUNCH.VMX"};
}

std::vector<std::string> ProductLayout::toolModules() {
  std::vector<std::string> modules = coreModules();
  modules.insert(modules.end(), {"vltools.vmx", "vltools.vlr"});
  return modules;
}

ProductLayout::ProductLayout(const std::vector<std::string>& modules) {
  const char* temp = getenv("TMPDIR");
  std::string pattern = (fs::path(temp && *temp ? temp : "/tmp") / "vlproduct-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  fs::create_directories(program());
  for (const std::string& module : modules) addModule(module);
  for (const char* file : {"config.ini", "VARLEK2D.RES"}) fs::copy_file(runFolder / file, program() / file);
  fs::copy(runFolder / "drives", folder_ / "drives", fs::copy_options::recursive);
  fs::remove(profileFolder() / "EVENTLOG.BIN");
  fs::copy_file(runFolder / "registry.txt", folder_ / "registry.txt");
}

ProductLayout::~ProductLayout() {
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

fs::path ProductLayout::profileFolder() const {
  return folder_ / "drives/c/Users/varlek/AppData/Roaming/QM House/VARLEK2D";
}

fs::path ProductLayout::commonFolder() const { return folder_ / "drives/c/ProgramData/QM House/VARLEK2D"; }

void ProductLayout::addModule(const std::string& name) const {
  std::error_code ignored;
  fs::remove(program() / name, ignored);
  fs::create_symlink(runFolder / name, program() / name);
}

bool ProductLayout::setCommandTable(const std::string& source, std::string& error) const {
  fs::path text = folder_ / "regCmds.txt";
  std::ofstream(text, std::ios::binary) << source;
  CommandRun signing = runCommand("'" + std::string(VL_SIGN_TOOL) + "' sign '" + VL_SIGN_KEY + "' '" +
                                  text.string() + "' '" + (commonFolder() / "regCmds.dat").string() + "'");
  error = signing.output;
  return signing.exitCode == 0;
}

ProductLayout::Run ProductLayout::run(const std::string& script, const std::string& arguments,
                                      const std::string& environment) const {
  std::ofstream(folder_ / "session.scr", std::ios::binary) << script;
  fs::remove(folder_ / "session.log");
  CommandRun ran = runHost("--plugin program/vlcore.irx " + arguments +
                               " --data-root drives --registry registry.txt --script session.scr"
                               " --log session.log --output drawing.dxf",
                           folder_,
                           "VL_REGISTRY_FILE='" + (folder_ / "registry.txt").string() + "' " + environment);
  Run r;
  r.exitCode = ran.exitCode;
  r.output = ran.output;
  r.log = readFile(folder_ / "session.log");
  return r;
}

}  // namespace vl::testing
